// The second initiation: two or three questions of Trivia.Dat (as many as the game drew when it
// was made), each to be answered right and within 100 seconds on the door's clock.
#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "base/letter_case.h"
#include "console/colours.h"
#include "console/console.h"
#include "console/layout.h"
#include "console/line_editor.h"
#include "console/pause_prompt.h"
#include "data/clamped.h"
#include "data/climber_table.h"
#include "data/file_names.h"
#include "data/game_state.h"
#include "data/news_log.h"
#include "data/questions.h"
#include "door/door_state.h"
#include "door/initiations/initiation_screen.h"
#include "door/initiations/initiations.h"
#include "door/session/dialogue.h"
#include "host/clock.h"
#include "host/random.h"

namespace {

constexpr int answerSeconds = 100;  // though the Vek-Lord speaks of a minute
// Three different question numbers need three questions; the numbers are drawn from the first 255.
constexpr size_t fewestQuestions = 3;
constexpr size_t mostQuestions = 255;
constexpr int32_t triviaFailedHeight = 70000;
constexpr int32_t triviaPassedMagic = 25000;
constexpr int32_t passedLife = 50000;

struct QuestionPlace {
  const char* label;
  int frameTop;  // the question stands on the row below, the answer three rows lower still
};
constexpr QuestionPlace questionPlaces[] = {
    {"[ First Question ]", 2}, {"[ Second Question ]", 10}, {"[ Third Question ]", 18}};

// The three question numbers, all different, from 1 to `count`.
std::array<size_t, 3> drawQuestionNumbers(size_t count) {
  std::array<size_t, 3> numbers{};
  for (size_t k = 0; k < numbers.size(); ++k) {
    do numbers[k] = static_cast<size_t>(randomNumber(static_cast<int>(count))) + 1;
    while (std::find(numbers.begin(), numbers.begin() + k, numbers[k]) != numbers.begin() + k);
  }
  return numbers;
}

void reportMissingFile() {
  textColor(colour::lightRed);
  writeLine();
  writeLine(" Please notify the Sysop that the file TRIVIA.DAT is missing!");
  writeLine();
  endInitiation();
}

void announceTrivia() {
  writeLine();
  writeLines(colour::lightBlue, {"  A voice bellows down at you from the misty clouds ..."});
  writeLine();
  writeLines(colour::lightGreen, {" \"This is your second initiation, climber: a test of your mental level. I shall",
                                  " ask you some questions, and every one of them must be answered correctly if",
                                  " you are to climb any higher.\""});
  writeLine();
  writeLines(colour::lightBlue, {" \"I will give you, what your mortals call, one minute to answer each one.\""});
  writeLine();
  pausePrompt();
  clearScreen();
}

void drawQuestionScreen(int questions) {
  for (int k = 0; k < questions; ++k) {
    const QuestionPlace& place = questionPlaces[k];
    textColor(colour::red);
    drawFrame(3, place.frameTop, 77, place.frameTop + 2);
    gotoXY(5, place.frameTop);
    textColor(colour::lightRed);
    writeText(place.label);
    gotoXY(3, place.frameTop + 4);
    textColor(colour::blue);
    writeText("->");
  }
}

// Asks one question in its place; true when it was answered right in time.
bool askQuestion(const QuestionPlace& place, const QuestionRecord& question) {
  gotoXY(4, place.frameTop + 1);
  textColor(colour::white);
  writeText(question.question + "?");
  gotoXY(6, place.frameTop + 4);
  textColor(colour::cyan);
  int start = secondsOfDay(clockNow());
  std::string expected = upperCopy(question.answer);
  std::string typed = upperCopy(readLine(static_cast<int>(expected.size()), 31, 128, false, true));
  int elapsed = secondsSince(start);
  gotoXY(1, place.frameTop + 5);
  if (elapsed >= answerSeconds) {
    textColor(colour::lightRed);
    writeText("   \"You took too long to answer, your answer is irrelevant.\"");
    return false;
  }
  if (typed == expected) {
    textColor(colour::lightGreen);
    writeText("   \"Your answer is correct ... lucky guess.\"");
    return true;
  }
  textColor(colour::lightRed);
  writeText("   \"Nice guess, but wrong!\"");
  return false;
}

void failTrivia(ClimberRecord& c) {
  writeLine();
  writeLines(colour::lightCyan, {" \"I told you this would not take long.  For failing your second initiation,",
                                 "I demote you to 70,000 feet and remove half your magic.\" cheers The Vek-Lord."});
  writeLine();
  writeLines(colour::lightBlue, {" \"Research the answers to these questions before trying again!\""});
  writeLine();
  c.height = triviaFailedHeight;
  c.magic /= 2;
  c.initiationPassed[1] = 'N';
  std::string his = hisOrHer(c.gender);
  if (randomNumber(10) <= 4)
    appendNews({R"(   \lg)" + c.alias + R"(\ye miserably failed )" + his + R"( second Initiation. \ye With a laugh )" +
                R"(the \grVek-Lord\ye demoted )" + himOrHer(c.gender) + R"( to \lg70,000\ye feet!)"});
  else
    appendNews({R"(   \lbAfter failing )" + his + R"( second initiation, \wh)" + c.alias +
                R"(\lb was demoted to \lc70,000\lb feet by the Vek-Lord.)"});
}

void passTrivia(ClimberRecord& c) {
  writeLine();
  writeLines(colour::lightGreen, {" \"Well, well... maybe your just a little bit more intelligent that I gave you",
                                  "credit for.  Maybe earth slugs aren't smarter than you.\""});
  writeLine();
  writeLines(colour::magenta, {" \"I reward you with 25,000 magic, and 50,000 life, continue your journey ",
                               "upwards.\" Speaks The Vek-Lord."});
  writeLine();
  addClamped(c.magic, triviaPassedMagic);
  addClamped(c.life, passedLife);
  c.initiationPassed[1] = 'Y';
  std::string his = hisOrHer(c.gender);
  if (randomNumber(10) <= 4)
    appendNews({R"(   \rd)" + c.alias + R"(\lc successfully passed )" + his + R"( second Initiation today. \lc The )" +
                R"(\lrVek-Lord\lc granted )" + himOrHer(c.gender) + R"( \wh25,000\lc Magic and \wh50,000\lc Life!)"});
  else
    appendNews({R"(   \lbSuprising the \lcVek-Lord, )" + c.alias + R"( \lbpassed )" + his +
                R"( \lbsecond initiation.  In return )" + (c.gender == 'M' ? "he" : "she") +
                " was rewarded immensely."});
}

}  // namespace

void triviaInitiation() {
  ClimberRecord& c = door->callersClimber();
  beginInitiation(c);
  // A damaged count is taken as the nearer of 2 and 3.
  int questions = std::clamp<int>(door->gameState.triviaQuestionCount, 2, 3);
  std::optional<size_t> count = questionFileCount(triviaFileName);
  if (!count || *count < fewestQuestions) return reportMissingFile();
  std::array<size_t, 3> numbers = drawQuestionNumbers(std::min(*count, mostQuestions));
  announceTrivia();
  drawQuestionScreen(questions);
  bool allRight = true;
  for (int k = 0; k < questions; ++k)
    allRight = askQuestion(questionPlaces[k], readQuestion(triviaFileName, numbers[k] - 1)) && allRight;
  gotoXY(1, 24);
  pausePrompt();
  clearScreen();
  if (allRight) passTrivia(c);
  else failTrivia(c);
  endInitiation();
}
