#include <gtest/gtest.h>

#include <map>
#include <span>
#include <stdexcept>

#include "data/game_state.h"
#include "data/questions.h"
#include "door/door_state.h"
#include "testing/game_files.h"
#include "testing/initiation_run.h"

namespace {

struct Plain {
  const char* question;
  const char* answer;
};

// Records 1..4 of the test's Trivia.Dat.
constexpr Plain testQuestions[] = {
    {"Which planet is red?", "Mars"},
    {"How many legs has a spider?", "8"},
    {"What is the capital of France?", "Paris"},
    {"Name a primary colour?", "Red"},
};

class Trivia : public InitiationTest {
 protected:
  void SetUp() override {
    InitiationTest::SetUp();
    questions(3, testQuestions);
  }
  void questions(int asked, std::span<const Plain> records) {
    changeTables(game, [&] { door->gameState.triviaQuestionCount = static_cast<uint8_t>(asked); });
    std::string file;
    for (const Plain& p : records) file += encodeQuestion(scrambledQuestion(p.question, p.answer));
    game.write("Trivia.Dat", file);
  }
  // A climber who passed the dragon meets the second initiation: the question draws, the keys.
  void trivia(const std::vector<int>& draws, const Script& script, char gender = 'M',
              ClockReading clock = {2026, 12, 22, 10, 0, 0, 0}) {
    std::vector<int> all = {initiationStarts};
    all.insert(all.end(), draws.begin(), draws.end());
    meet([&](ClimberRecord& c) {
      c.height = 100000;
      c.initiationPassed[0] = 'Y';
      c.life = 1000;
      c.magic = 1001;
      c.gender = gender;
    }, all, script, clock);
    EXPECT_EQ(after.initiationTriedToday, 1);
  }
};

TEST_F(Trivia, ThreeRightAnswersPassTheSecondInitiation) {
  // q1 = 3; q2 drawn again until it differs: 1; q3 until it differs from both: 4.
  std::vector<int> draws = {2, 2, 0, 2, 0, 3, /* news */ 0};
  Script script;
  script.keys(" ").check([] {
    EXPECT_EQ(screenText(5, 2, 18), "[ First Question ]") << screenDump();
    EXPECT_EQ(foregroundAt(5, 2), 12);
    EXPECT_EQ(screenCell(3, 2).glyph, 0xDA);
    EXPECT_EQ(screenCell(77, 4).glyph, 0xD9);
    EXPECT_EQ(foregroundAt(3, 2), 4);
    EXPECT_EQ(screenText(5, 10, 19), "[ Second Question ]");
    EXPECT_EQ(screenText(5, 18, 18), "[ Third Question ]");
    EXPECT_EQ(screenText(3, 22, 2), "->");
    EXPECT_EQ(foregroundAt(3, 22), 1);
    EXPECT_EQ(screenText(4, 3, 31), "What is the capital of France? ");
    EXPECT_EQ(foregroundAt(4, 3), 15);
    EXPECT_EQ(backgroundAt(6, 6), 1) << "the answer field, Paris's 5 characters and a column either side";
    EXPECT_EQ(backgroundAt(12, 6), 1);
    EXPECT_EQ(backgroundAt(13, 6), 0);
  });
  script.line("parisss").line("MaRs").check([] {
    EXPECT_EQ(screenText(4, 19, 23), "Name a primary colour? ") << "the file's \"?\" was cut when it was made";
  });
  script.line("red").check([] {
    for (int row : {7, 15, 23}) {
      EXPECT_EQ(screenRowTrimmed(row), "   \"Your answer is correct ... lucky guess.\"") << row;
      EXPECT_EQ(foregroundAt(4, row), 10);
    }
    EXPECT_EQ(screenText(7, 6, 6), "paris ") << "the field took no more than the answer's length";
  });
  script.keys(" ").check([] {
    EXPECT_TRUE(screenShows(" \"I reward you with 25,000 magic, and 50,000 life, continue your journey ")) << screenDump();
  });
  script.keys(" ");
  trivia(draws, script);
  EXPECT_EQ(after.magic, 1001 + 25000);
  EXPECT_EQ(after.life, 1000 + 50000);
  EXPECT_EQ(after.height, 100000);
  EXPECT_EQ(after.initiationPassed[1], 'Y');
  EXPECT_EQ(news(), newsItem(R"(   \rdHero\lc successfully passed his second Initiation today. \lc The \lrVek-Lord\lc )"
                             R"(granted him \wh25,000\lc Magic and \wh50,000\lc Life!)"));
}

TEST_F(Trivia, EveryQuestionIsAskedAndJudgedOnTimeAndText) {
  const struct {
    const char* name;
    int asked;
    ClockReading clock;
    std::vector<double> waits;  // before each answer
    std::vector<const char*> typed;
    std::vector<const char*> verdicts;
    bool passes;
  } cases[] = {
      {"two questions", 2, {2026, 12, 22, 10, 0, 0, 0}, {0, 0}, {"paris", "mars"}, {"correct", "correct"}, true},
      {"a wrong first answer", 3, {2026, 12, 22, 10, 0, 0, 0}, {0, 0, 0}, {"rome", "mars", "red"},
       {"wrong", "correct", "correct"}, false},
      {"right after 99 seconds", 2, {2026, 12, 22, 10, 0, 0, 0}, {99, 0}, {"paris", "mars"}, {"correct", "correct"}, true},
      {"right after 100 seconds", 2, {2026, 12, 22, 10, 0, 0, 0}, {0, 100}, {"paris", "mars"}, {"correct", "late"}, false},
      {"99 seconds across midnight", 2, {2026, 12, 22, 23, 59, 0, 0}, {99, 0}, {"paris", "mars"},
       {"correct", "correct"}, true},
      {"100 seconds across midnight", 2, {2026, 12, 22, 23, 59, 0, 0}, {100, 0}, {"paris", "mars"}, {"late", "correct"},
       false},
      {"a space too many", 2, {2026, 12, 22, 10, 0, 0, 0}, {0, 0}, {"pari ", "mars"}, {"wrong", "correct"}, false},
  };
  const std::map<std::string, std::string> verdictLines = {
      {"correct", "   \"Your answer is correct ... lucky guess.\""},
      {"wrong", "   \"Nice guess, but wrong!\""},
      {"late", "   \"You took too long to answer, your answer is irrelevant.\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    questions(c.asked, testQuestions);
    Script script;
    script.keys(" ");
    for (size_t k = 0; k < c.typed.size(); ++k) script.wait(c.waits[k]).line(c.typed[k]);
    script.check([&] {
      for (size_t k = 0; k < c.verdicts.size(); ++k)
        EXPECT_EQ(screenRowTrimmed(7 + 8 * static_cast<int>(k)), verdictLines.at(c.verdicts[k])) << k;
      EXPECT_EQ(screenShows("[ Third Question ]"), c.asked == 3);
      EXPECT_EQ(screenText(3, 22, 2) == "->", c.asked == 3);
    });
    script.keys(" ").keys(" ");
    // q1 = 3 (Paris), q2 = 1 (Mars), q3 = 4 (Red): three numbers whatever the count asked.
    trivia({2, 0, 3, /* news */ 0}, script, 'M', c.clock);
    EXPECT_EQ(after.initiationPassed[1], c.passes ? 'Y' : 'N');
    EXPECT_EQ(after.height, c.passes ? 100000 : 70000);
    EXPECT_EQ(after.magic, c.passes ? 1001 + 25000 : 500);
    EXPECT_EQ(after.life, c.passes ? 1000 + 50000 : 1000);
    news();
  }
}

TEST_F(Trivia, TheNewsOfTheOutcome) {
  const struct {
    bool right;
    char gender;
    int draw;
    const char* line;
  } cases[] = {
      {false, 'M', 4, R"(   \lgHero\ye miserably failed his second Initiation. \ye With a laugh the \grVek-Lord\ye )"
                      R"(demoted him to \lg70,000\ye feet!)"},
      {false, 'F', 0, R"(   \lgHero\ye miserably failed her second Initiation. \ye With a laugh the \grVek-Lord\ye )"
                      R"(demoted her to \lg70,000\ye feet!)"},
      {false, 'M', 5, R"(   \lbAfter failing his second initiation, \whHero\lb was demoted to \lc70,000\lb feet by )"
                      "the Vek-Lord."},
      {false, 'F', 9, R"(   \lbAfter failing her second initiation, \whHero\lb was demoted to \lc70,000\lb feet by )"
                      "the Vek-Lord."},
      {true, 'F', 4, R"(   \rdHero\lc successfully passed her second Initiation today. \lc The \lrVek-Lord\lc )"
                     R"(granted her \wh25,000\lc Magic and \wh50,000\lc Life!)"},
      {true, 'M', 5, R"(   \lbSuprising the \lcVek-Lord, Hero \lbpassed his \lbsecond initiation.  In return he )"
                     "was rewarded immensely."},
      {true, 'F', 9, R"(   \lbSuprising the \lcVek-Lord, Hero \lbpassed her \lbsecond initiation.  In return she )"
                     "was rewarded immensely."},
  };
  questions(2, testQuestions);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    trivia({0, 1, 2, c.draw}, Script().keys(" ").line(c.right ? "mars" : "venus").line("8").keys(" ").keys(" "),
           c.gender);
    EXPECT_EQ(news(), newsItem(c.line));
  }
}

// Three different numbers need three questions: with fewer the file counts as missing. Nothing is
// lost but the day's try.
TEST_F(Trivia, AFileOfFewerThanThreeQuestionsIsTakenAsMissing) {
  for (size_t records : {0, 1, 2}) {
    SCOPED_TRACE(records);
    if (records == 0) game.remove("Trivia.Dat");
    else questions(2, std::span(testQuestions).first(records));
    trivia({}, Script().check([] {
      EXPECT_TRUE(screenShows(" Please notify the Sysop that the file TRIVIA.DAT is missing!")) << screenDump();
      EXPECT_EQ(foregroundAt(2, rowShowing(" Please notify")), 12);
    }).keys(" "));
    EXPECT_EQ(after.height, 100000);
    EXPECT_EQ(after.magic, 1001);
    EXPECT_EQ(after.initiationPassed[1], 'N');
    EXPECT_EQ(news(), "");
  }
  questions(2, std::span(testQuestions).first(3));
  trivia({0, 0, 1, 0, 1, 2, /* news */ 0}, Script().keys(" ").line("mars").line("8").keys(" ").keys(" "));
  EXPECT_EQ(after.initiationPassed[1], 'Y') << "three are enough";
}

// The question numbers are bytes: of a longer file only the first 255 questions are asked.
TEST_F(Trivia, OfALongFileTheFirst255QuestionsAreDrawnFrom) {
  std::vector<Plain> many(300, Plain{"Filler?", "no"});
  many[254] = {"The 255th?", "yes"};
  questions(2, many);
  trivia({254, 0, 1, /* news */ 0}, Script().keys(" ").check([] {
    EXPECT_EQ(screenText(4, 3, 11), "The 255th? ");
  }).line("yes").line("no").keys(" ").keys(" "));
  EXPECT_EQ(after.initiationPassed[1], 'Y');
  EXPECT_THROW(trivia({255}, Script()), std::logic_error) << "Random(255) cannot draw 255";
}

}  // namespace
