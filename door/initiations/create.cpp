#include "door/initiations/create.h"

#include <algorithm>
#include <optional>
#include <string>

#include "base/letter_case.h"
#include "console/colours.h"
#include "console/console.h"
#include "console/input.h"
#include "console/line_editor.h"
#include "console/text.h"
#include "data/clamped.h"
#include "data/climber_table.h"
#include "data/elementals.h"
#include "data/error_log.h"
#include "data/file_names.h"
#include "data/questions.h"
#include "door/check_file.h"
#include "door/door_state.h"
#include "door/initiations/riddle_master.h"
#include "door/session/panels.h"
#include "host/clock.h"
#include "host/random.h"

namespace {

constexpr int32_t createCost = 10;  // magic
constexpr int slowAnswer = 30;      // seconds; a right answer after this many gains nothing
constexpr int32_t lowRegions = 15000;
// Error.log names a missing file as its checker spells it.
constexpr const char* questionFileAsChecked = "Question.Dat";

// The quick-answer bonus: worth / divisor + Random(spread) for an answer within `within` seconds.
struct BonusStep {
  int within;
  int divisor;
  int spread;
};
constexpr BonusStep bonusSteps[] = {{.within = 1, .divisor = 2, .spread = 120},
                                    {.within = 5, .divisor = 3, .spread = 90},
                                    {.within = 10, .divisor = 4, .spread = 60}};

// Takes up to `amount` life, never more than is left (nor anything from life already below 0);
// returns what was taken.
int32_t takeLife(ClimberRecord& c, int32_t amount) {
  int32_t taken = std::clamp(amount, 0, std::max(c.life, 0));
  c.life -= taken;
  return taken;
}

void newRow() {
  writeLine();
  clearToEndOfLine();
}

void writeAmount(int colour, int32_t amount) {
  textColor(colour);
  writeText(formatThousands(amount));
}

// What the caller sees of the expected answer: letters, digits and what lies among them as "_",
// spaces and punctuation below "0" as they are.
std::string answerMask(const std::string& answer) {
  std::string mask = answer;
  for (char& ch : mask)
    if (static_cast<uint8_t>(ch) >= 48 && static_cast<uint8_t>(ch) <= 127) ch = '_';
  return mask;
}

std::optional<QuestionRecord> drawQuestion() {
  if (!checkFile(questionFileAsChecked, CheckMode::carryOn)) return std::nullopt;
  std::optional<size_t> count = questionFileCount(sysopQuestionsFileName);
  if (!count) return std::nullopt;
  if (*count == 0) {
    // The editor makes an empty file before the sysop has added a question: there is nothing to
    // ask, and the sysop learns of it as of a missing file.
    tellCallerToAskTheSysop();
    appendErrorLogEntry(std::string("No questions in: ") + questionFileAsChecked + " -- Program continued.");
    return std::nullopt;
  }
  int records = static_cast<int>(std::min<size_t>(*count, INT32_MAX));
  return readQuestion(sysopQuestionsFileName, static_cast<size_t>(randomNumber(records)));
}

int32_t questionWorth(int32_t height) {
  return createBase(height) + randomNumber(height <= lowRegions ? 100 : 500);
}

// The Knowledge elemental answers 11 times in 20; otherwise the climber types the answer.
std::string answerOf(const ClimberRecord& c, const std::string& expected) {
  if (c.elemental == elemental::knowledge) {
    if (randomNumber(20) <= 10) {
      writeLine(" " + expected);
      textColor(colour::yellow);
      writeLine(" Your elemental answers the question for you ...");
      return expected;
    }
    writeLine();
    textColor(colour::yellow);
    writeLine(" Your elemental decides to let you try this one yourself.");
    gotoXY(5, whereY() - 2);
    textColor(colour::lightGreen);
  }
  return readLine(static_cast<int>(expected.size()), 31, 128, false, true);
}

void quickAnswerBonus(ClimberRecord& c, int32_t worth, int elapsed) {
  const BonusStep* step = std::find_if(std::begin(bonusSteps), std::end(bonusSteps),
                                       [&](const BonusStep& s) { return elapsed <= s.within; });
  if (step == std::end(bonusSteps)) {
    textColor(colour::lightCyan);
    newRow();
    writeText(" You didn't answer fast enough for a bonus ...");
    return;
  }
  int32_t bonus = worth / step->divisor + randomNumber(step->spread);
  textColor(colour::lightBlue);
  newRow();
  writeText(" You receive a quick answer bonus of ");
  writeAmount(colour::lightCyan, bonus);
  textColor(colour::lightBlue);
  writeText(" life points!");
  addClamped(c.life, bonus);
  if (randomNumber(20) >= 10) return;
  int32_t extra = randomNumber(bonus) / 3 + 76;
  newRow();
  writeText(" Trying to help you out some more, he gives you an extra ");
  writeAmount(colour::lightCyan, extra);
  textColor(colour::lightBlue);
  writeText(" magic.");
  addClamped(c.magic, extra);
}

void rightAnswer(ClimberRecord& c, int32_t worth, int elapsed) {
  int32_t gained = elapsed > slowAnswer ? 0 : worth;
  addClamped(c.life, gained);
  textColor(colour::lightGreen);
  newRow();
  writeText(" You are correct!  You gain ");
  writeAmount(colour::yellow + colour::blink, gained);
  textColor(colour::lightGreen);
  writeText(" life points.");
  if (elapsed <= slowAnswer) {
    quickAnswerBonus(c, worth, elapsed);
    return;
  }
  int32_t loss = takeLife(c, worth / 2);
  textColor(colour::lightRed);
  newRow();
  writeText(" You took too long to answer, you lose ");
  writeAmount(colour::red + colour::blink, loss);
  textColor(colour::lightRed);
  writeText(" life points. ");
}

void wrongAnswer(ClimberRecord& c, int32_t worth, int elapsed) {
  int32_t loss = takeLife(c, worth / 2 + randomNumber(100));
  textColor(colour::lightRed);
  newRow();
  writeText(" \"Sorry, WRONG answer.\" buzzes The Vek Lord.  You lose ");
  writeAmount(colour::red + colour::blink, loss);
  textColor(colour::lightRed);
  writeText(" life points!");
  if (elapsed <= slowAnswer) return;
  int32_t extra = takeLife(c, static_cast<int32_t>(std::min<int64_t>(int64_t{loss} + randomNumber(1242), INT32_MAX)));
  newRow();
  writeText(" You took too long to answer, you lose an extra ");
  writeAmount(colour::red + colour::blink, extra);
  textColor(colour::lightRed);
  writeText(" life points. ");
}

void askQuestion(ClimberRecord& c, const QuestionRecord& q) {
  int32_t worth = questionWorth(c.height);
  textColor(colour::cyan);
  writeLine(" Here's The Vek-Lords trivia question ...");
  textColor(colour::green);
  writeLine(" " + q.question + "?");
  std::string expected = upperCopy(q.answer);
  textColor(colour::yellow);
  writeLine("     " + answerMask(expected));
  textColor(colour::lightGreen);
  writeText(" -> ");
  int t0 = secondsOfDay(clockNow());
  std::string answer = upperCopy(answerOf(c, expected));
  int elapsed = secondsSince(t0);
  if (answer == expected) rightAnswer(c, worth, elapsed);
  else wrongAnswer(c, worth, elapsed);
}

void create(ClimberRecord& c) {
  if (c.magic < createCost) {
    showMessage(colour::lightRed, " \"Still short on magic I see...\" speaks The Vek-Lord.");
    giveTurnBack();
    return;
  }
  writeLine("Create");
  c.magic -= createCost;
  std::optional<QuestionRecord> question = drawQuestion();
  if (!question) {
    giveTurnBack();
    if (whereX() > 1) writeLine();
    textColor(colour::lightGreen + colour::blink);
    writeLine("Error opening QUESTION file.");
    delayMilliseconds(75);
    return;
  }
  askQuestion(c, *question);
}

}  // namespace

int32_t createBase(int32_t height) { return std::max(height > 200000 ? height / 20 : height / 16, 100); }

void createCommand() {
  create(door->callersClimber());
  riddleMasterVisit();
}
