#include "door/initiations/create.h"

#include <gtest/gtest.h>

#include <array>

#include "console/colours.h"
#include "console/console.h"
#include "console/text.h"
#include "data/climber_table.h"
#include "data/elementals.h"
#include "data/items.h"
#include "data/questions.h"
#include "door/door_state.h"
#include "door/session/status_panel.h"
#include "host/random.h"
#include "testing/game_files.h"

namespace {

bool upperPanelShows(int column, int row, const std::string& text) {
  return screenText(column, row, static_cast<int>(text.size())) == text;
}

struct Asker {
  int32_t height = 16000;
  int32_t life = 10000;
  int32_t magic = 1000;
  uint8_t elemental = elemental::none;
  std::array<uint8_t, 5> pack = {};
};

constexpr int nobodyVisits = 100;  // the Riddle Master's draw that brings nothing

std::string questionFile(std::initializer_list<std::pair<const char*, const char*>> questions) {
  std::string bytes;
  for (const auto& [question, answer] : questions) bytes += encodeQuestion(scrambledQuestion(question, answer));
  return bytes;
}

// "Asker" in slot 1 at the command prompt; runs CR with the draws and the script.
class Create : public ::testing::Test {
 protected:
  GameDirectory game;
  ClimberRecord after;

  void SetUp() override {
    createDataFiles(game);
    game.write("Question.dat", questionFile({{"Which city is nicknamed the Big Apple?", "New York"}}));
  }
  void run(const Asker& a, std::vector<int> draws, const Script& script = {},
           ClockReading start = {2026, 12, 22, 10, 0, 0, 0}) {
    inGame(game, [&] {
      ClimberRecord& c = playAsNewClimber("Asker");
      c.height = a.height;
      c.life = a.life;
      c.magic = a.magic;
      c.elemental = a.elemental;
      for (size_t k = 0; k < a.pack.size(); ++k) c.pack[k] = a.pack[k];
      c.turns = 10;
      drawStatusPanel();
      gotoXY(60, 1);
      for (int d : draws) forceRandomDraws({d});
      createCommand();
      after = door->climbers[1];
    }, script, start);
  }
  // A right answer to the one question, typed after `seconds`.
  void answerRight(const Asker& a, double seconds, std::vector<int> draws) {
    run(a, draws, Script().wait(seconds).line("new york"));
  }
};

TEST(CreateBase, GrowsWithTheHeightAndIsAtLeast100) {
  const struct {
    int32_t height, base;
  } cases[] = {{0, 100}, {800, 100}, {1600, 100}, {1616, 101}, {16000, 1000},
               {200000, 12500}, {200001, 10000}, {241000, 12050}};
  for (const auto& c : cases) EXPECT_EQ(createBase(c.height), c.base) << c.height;
}

TEST_F(Create, TheWorthsRandomPartIsSmallerInTheLowRegions) {
  const struct {
    int32_t height;
    int worthDraw;
    int32_t gain;
  } cases[] = {{800, 99, 199}, {15000, 99, 1036}, {15001, 499, 1436}, {16000, 499, 1499}, {200000, 0, 12500},
               {200001, 0, 10000}};
  for (const auto& c : cases) {
    answerRight({c.height}, 11, {0, c.worthDraw, nobodyVisits});
    EXPECT_EQ(after.life, 10000 + c.gain) << c.height;
    EXPECT_TRUE(screenShows(" You are correct!  You gain " + formatThousands(c.gain) + " life points.")) << c.height;
  }
  EXPECT_THROW(answerRight({15000}, 11, {0, 100, nobodyVisits}), std::logic_error) << "Random(100) at 15,000 feet";
}

TEST_F(Create, ARightAnswersBonusByTheSecondsItTook) {
  // Worth 1,000 at 16,000 feet; the bonus's random part at its top.
  const struct {
    double seconds;
    std::vector<int> bonusDraws;  // the bonus's random part, the extra magic's chance and amount
    int32_t lifeGained, magicGained;
    const char* line;
  } cases[] = {
      {0, {119, 10}, 1000 + 500 + 119, 0, " You receive a quick answer bonus of 619 life points!"},
      {1, {119, 10}, 1000 + 500 + 119, 0, " You receive a quick answer bonus of 619 life points!"},
      {2, {89, 9, 421}, 1000 + 333 + 89, 140 + 76, " Trying to help you out some more, he gives you an extra 216 magic."},
      {5, {0, 19}, 1000 + 333, 0, " You receive a quick answer bonus of 333 life points!"},
      {6, {59, 10}, 1000 + 250 + 59, 0, " You receive a quick answer bonus of 309 life points!"},
      {10, {0, 0, 0}, 1000 + 250, 76, " Trying to help you out some more, he gives you an extra 76 magic."},
      {11, {}, 1000, 0, " You didn't answer fast enough for a bonus ..."},
      {30, {}, 1000, 0, " You didn't answer fast enough for a bonus ..."},
  };
  for (const auto& c : cases) {
    std::vector<int> draws = {0, 0};
    draws.insert(draws.end(), c.bonusDraws.begin(), c.bonusDraws.end());
    draws.push_back(nobodyVisits);
    answerRight({}, c.seconds, draws);
    EXPECT_EQ(after.life, 10000 + c.lifeGained) << c.seconds << " s";
    EXPECT_EQ(after.magic, 1000 - 10 + c.magicGained) << c.seconds << " s";
    EXPECT_EQ(after.turns, 10) << c.seconds << " s";
    EXPECT_TRUE(screenShows(" You are correct!  You gain 1,000 life points.")) << c.seconds << " s\n" << screenDump();
    EXPECT_TRUE(screenShows(c.line)) << c.seconds << " s\n" << screenDump();
  }
}

TEST_F(Create, AnAnswerAcrossMidnightIsTimedFromTheQuestion) {
  run({}, {0, 0, 0, 10, nobodyVisits}, Script().wait(3).line("NEW YORK"), {2026, 12, 22, 23, 59, 58, 0});
  EXPECT_TRUE(screenShows(" You receive a quick answer bonus of 333 life points!")) << "3 seconds\n" << screenDump();
}

TEST_F(Create, SlowAndWrongAnswersCostLifeButNeverBelowZero) {
  const struct {
    const char* name;
    int32_t life;
    double seconds;
    const char* typed;
    std::vector<int> lossDraws;
    int32_t lifeAfter;
    std::vector<std::string> lines;
  } cases[] = {
      {"right after 31 s", 10000, 31, "NEW YORK", {}, 10000 - 500,
       {" You are correct!  You gain 0 life points.", " You took too long to answer, you lose 500 life points. "}},
      {"right after 31 s with less left", 300, 31, "NEW YORK", {}, 0,
       {" You took too long to answer, you lose 300 life points. "}},
      {"wrong", 10000, 3, "BOSTON", {99}, 10000 - 599,
       {" \"Sorry, WRONG answer.\" buzzes The Vek Lord.  You lose 599 life points!"}},
      {"wrong with less left", 300, 3, "", {99}, 0,
       {" \"Sorry, WRONG answer.\" buzzes The Vek Lord.  You lose 300 life points!"}},
      {"wrong and slow", 10000, 31, "BOSTON", {99, 1241}, 10000 - 599 - 1840,
       {" You took too long to answer, you lose an extra 1,840 life points. "}},
      {"wrong and slow, the second loss capped by the first", 1000, 45, "BOSTON", {99, 1241}, 0,
       {" \"Sorry, WRONG answer.\" buzzes The Vek Lord.  You lose 599 life points!",
        " You took too long to answer, you lose an extra 401 life points. "}},
      {"wrong below zero already", -50, 31, "BOSTON", {0, 0}, -50,
       {" \"Sorry, WRONG answer.\" buzzes The Vek Lord.  You lose 0 life points!",
        " You took too long to answer, you lose an extra 0 life points. "}},
  };
  for (const auto& c : cases) {
    std::vector<int> draws = {0, 0};
    draws.insert(draws.end(), c.lossDraws.begin(), c.lossDraws.end());
    draws.push_back(nobodyVisits);
    run({16000, c.life}, draws, Script().wait(c.seconds).line(c.typed));
    EXPECT_EQ(after.life, c.lifeAfter) << c.name;
    for (const std::string& line : c.lines) EXPECT_TRUE(screenShows(line)) << c.name << "\n" << screenDump();
  }
}

TEST_F(Create, TheQuestionItsMaskAndAnAnswerFieldAsLongAsTheAnswer) {
  const struct {
    const char* question;
    const char* answer;
    const char* mask;
    const char* typed;
    bool right;
  } cases[] = {
      {"Which city is nicknamed the Big Apple?", "NEW YORK", "     ___ ____", "new yorkers", true},
      {"What is pi to two decimal places", "3.14", "     _.__", "3.141", true},
      {"Absolute zero in degrees Celsius?", "-273", "     -___", "27315", false},
      {"Who painted the Mona Lisa?", "Leonardo da Vinci", "     ________ __ _____", "LEONARDO DA VINCI", true},
  };
  for (const auto& c : cases) {
    game.write("Question.dat", questionFile({{"Unasked?", "X"}, {c.question, c.answer}}));
    std::vector<int> draws = c.right ? std::vector<int>{1, 0, 119, 10, nobodyVisits} : std::vector<int>{1, 0, 0, nobodyVisits};
    run({}, draws, Script().line(c.typed));
    std::string question = c.question;
    if (question.back() != '?') question += '?';
    EXPECT_TRUE(screenShows(" Here's The Vek-Lords trivia question ...")) << c.answer;
    EXPECT_EQ(rowShowing(" " + question), rowShowing(" Here's The Vek-Lords trivia question ...") + 1) << c.answer;
    EXPECT_FALSE(screenShows(question + "?")) << c.answer << ": one question mark";
    int maskRow = rowShowing(c.mask);
    ASSERT_NE(maskRow, 0) << c.answer << "\n" << screenDump();
    EXPECT_EQ(screenRowTrimmed(maskRow), c.mask) << c.answer;
    int length = static_cast<int>(std::string(c.answer).size());
    EXPECT_EQ(screenText(1, maskRow + 1, 5 + length), " ->  " + std::string(c.typed).substr(0, length)) << c.answer
        << ": the field takes no more characters than the answer has";
    EXPECT_EQ(backgroundAt(5 + length + 1, maskRow + 1), colour::blue) << c.answer;
    EXPECT_EQ(backgroundAt(5 + length + 2, maskRow + 1), colour::black) << c.answer;
    EXPECT_EQ(screenShows(" You are correct!  You gain 1,000 life points."), c.right) << c.answer;
  }
}

TEST_F(Create, TheKnowledgeElementalAnswersElevenTimesInTwenty) {
  Asker knowing{16000, 10000, 1000, elemental::knowledge};
  run(knowing, {0, 0, 10, 119, 10, nobodyVisits});
  EXPECT_TRUE(screenShows(" ->  NEW YORK")) << screenDump();
  EXPECT_TRUE(screenShows(" Your elemental answers the question for you ..."));
  EXPECT_EQ(after.life, 10000 + 1000 + 619) << "counted right, and at once";

  run(knowing, {0, 0, 11, 99, nobodyVisits}, Script().check([] {
    EXPECT_TRUE(screenShows(" Your elemental decides to let you try this one yourself.")) << screenDump();
    EXPECT_EQ(whereX(), 6) << "the field behind the arrow";
  }).line("Boston"));
  EXPECT_EQ(after.life, 10000 - 599);
}

TEST_F(Create, WithoutMagicOrQuestionsTheTurnIsGivenBack) {
  const struct {
    const char* name;
    int32_t magic;
    std::function<void(GameDirectory&)> questions;
    int32_t magicAfter;
    const char* line;
    const char* logged;
  } cases[] = {
      {"9 magic", 9, [](GameDirectory&) {}, 9, " \"Still short on magic I see...\" speaks The Vek-Lord.", nullptr},
      {"no Question.dat", 10, [](GameDirectory& g) { g.remove("Question.dat"); }, 0, "Error opening QUESTION file.",
       " Unable to find/open: Question.Dat -- Program continued."},
      {"a Question.dat without a question", 500, [](GameDirectory& g) { g.write("Question.dat", std::string(201, 'x')); },
       490, "Error opening QUESTION file.", " No questions in: Question.Dat -- Program continued."},
  };
  for (const auto& c : cases) {
    c.questions(game);
    game.remove("Error.log");
    run({16000, 10000, c.magic}, {nobodyVisits});
    EXPECT_EQ(after.turns, 11) << c.name;
    EXPECT_EQ(after.magic, c.magicAfter) << c.name;
    EXPECT_EQ(after.life, 10000) << c.name;
    EXPECT_TRUE(screenShows(c.line)) << c.name << "\n" << screenDump();
    if (c.logged) {
      EXPECT_TRUE(screenShows(" An error has occured.  Please inform the sysop to read ERROR.LOG")) << c.name;
      EXPECT_NE(game.read("Error.log").find(c.logged), std::string::npos) << c.name << "\n" << game.read("Error.log");
    }
  }
}

TEST_F(Create, TheRiddleMasterGiggles) {
  for (int r : {0, 18}) {
    run({}, {0, 0, 0, 10, r, 4}, Script().line("NEW YORK"));
    EXPECT_TRUE(upperPanelShows(5, 8, " \"Teeeeeee-he! A riddle a day, helps keep The Vek-Lord at bay!\"")) << r;
    EXPECT_EQ(foregroundAt(6, 8), colour::lightRed);
  }
  for (int r : {19, 44, 47, 449}) {
    run({}, {0, 0, 0, 10, r}, Script().line("NEW YORK"));
    EXPECT_EQ(screenRowTrimmed(8).find("Tee"), std::string::npos) << r;
  }
}

TEST_F(Create, TheRiddleMastersRiddlesAndTheirPrizes) {
  using namespace itemCode;
  constexpr std::array<uint8_t, 5> full = {goldKey, lantern, smallRock, kerosene, magicRope};
  const struct {
    const char* name;
    int32_t magic;  // 9: the riddle comes after a refusal
    std::array<uint8_t, 5> pack;
    int riddle;
    const char* typed;
    std::vector<int> prizeDraw;
    std::array<uint8_t, 5> packAfter;
    const char* shown;
    const char* line;
  } cases[] = {
      {"the bullets", 1000, {}, 0, "1", {0}, {crimsonGem}, "  2. Aluminum bullet", "\"Oh look, tee-hee!  A nice Crimson Gem.\""},
      {"the flies", 1000, {goldKey}, 1, "3", {1}, {goldKey, mahoganyCane},
       "  3. Neither, the weight is always the same", "You drop the item in your pack, certain that it must be very valuable."},
      {"the ice", 9, {}, 2, "3", {1}, {mahoganyCane}, "  1. Go down a little", "\"Oh look, tee-hee!  A nice Mahogany Cane.\""},
      {"the tunnel", 9, {goldKey, 0, smallRock}, 3, "1125", {0}, {goldKey, crimsonGem, smallRock},
       "How long in meters is the tunnel? ", "\"Oh look, tee-hee!  A nice Crimson Gem.\""},
      {"the race", 1000, full, 4, "1", {1}, full, "  3. It was a tie",
       "\"Tee-Hee.  A tee-hee I say.  It doesn't look like you have room for my prize!\""},
      {"a wrong answer", 1000, {}, 4, "2", {}, {}, "  2. John", "\"That's not the right answer. Tee-hee... tee-heeeeeee!\""},
      {"a short tunnel", 9, {}, 3, "112\r", {}, {}, "How long in meters is the tunnel? ",
       "\"That's not the right answer. Tee-hee... tee-heeeeeee!\""},
  };
  for (const auto& c : cases) {
    std::vector<int> draws;
    if (c.magic >= 10) draws = {0, 0, 0, 10};
    draws.push_back(45 + c.riddle % 2);
    draws.push_back(c.riddle);
    draws.insert(draws.end(), c.prizeDraw.begin(), c.prizeDraw.end());
    Script script;
    if (c.magic >= 10) script.line("NEW YORK");
    script.keys(" ").check([&] {
      EXPECT_TRUE(screenShows(" \"I think its about time for a riddle, howsa 'bout you?\"")) << c.name << "\n" << screenDump();
    });
    script.keys(" ").check([&] { EXPECT_TRUE(screenShows(c.shown)) << c.name << "\n" << screenDump(); }).keys(c.typed);
    run({16000, 10000, c.magic, elemental::none, c.pack}, draws, script);
    EXPECT_TRUE(screenShows(c.line)) << c.name << "\n" << screenDump();
    for (size_t k = 0; k < 5; ++k) EXPECT_EQ(after.pack[k], c.packAfter[k]) << c.name << ", compartment " << k + 1;
    EXPECT_TRUE(upperPanelShows(5, 8, "\"Tee-hee, I say, Tee-hee!!\" he shouts as he runs off.")) << c.name;
    EXPECT_TRUE(upperPanelShows(6, 9, "You have just experienced the Riddle Master.")) << c.name;
  }
}

}  // namespace
