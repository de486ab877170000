#include "door/social/lottery.h"

#include <gtest/gtest.h>

#include "data/climber_table.h"
#include "door/door_state.h"
#include "host/random.h"
#include "testing/climbers.h"
#include "testing/game_files.h"

namespace {

// Forced draws for the Vek-Lord's six letters (A..Y).
std::vector<int> drawing(const std::string& letters) {
  std::vector<int> draws;
  for (char letter : letters) draws.push_back(letter - 'A');
  return draws;
}

class Lottery : public ::testing::Test {
 protected:
  GameDirectory game;
  int32_t magicAfter = 0;
  void SetUp() override { createDataFiles(game); }

  void play(int32_t magic, const std::vector<int>& draws, const Script& script) {
    inGame(game, [&] {
      ClimberRecord& c = playAsNewClimber("Lucky");
      c.magic = magic;
      for (int d : draws) forceRandomDraws({d});
      lottery();
      magicAfter = c.magic;
    }, script);
  }
  bool newsTellsOfAWin() { return game.read("TodayNew.Vek").find("won pretty big") != std::string::npos; }
};

TEST_F(Lottery, ThePrizeGoesByTheMatches) {
  const struct {
    const char* name;
    const char* drawn;
    const char* picks;
    int32_t prize;
    const char* line;
    bool news;
  } cases[] = {
      {"no match", "ABCDEF", "ZZZZZZ", 0, " \"Ha,ha,ha,ha... I win again!\" Chants The Vek-Lord.", false},
      {"a drawn letter matches once", "AABCDE", "AAAAAA", 35000, " \"Damn, you matched 2 letters, heres the 35,000", false},
      {"one", "ABCDEF", "FXXXXX", 25000, " \"Damn, you matched 1 letters, heres the 25,000", false},
      {"three", "ABCDEF", "AXBXCX", 60000, " \"Damn, you matched 3 letters, heres the 60,000", false},
      {"four", "ABCDEF", "DCBAXX", 110000,
       " \"You must be cheating, I thought I had this fixed..\" mumbles the Vek Lord.", true},
      {"five", "ABCDEF", "EDCBAX", 250000, " \"Damn, you matched 5 letters, heres the 250,000", true},
      {"six", "YYAAQQ", "QAYQAY", 500000, " \"Damn, you matched 6 letters, heres the 500,000", true},
  };
  for (const auto& c : cases) {
    game.write("TodayNew.Vek", "");
    play(30000, drawing(c.drawn),
         Script().keys(std::string("Y") + c.picks).check([&c] {
           EXPECT_TRUE(screenShows(c.line)) << c.name << "\n" << screenDump();
           EXPECT_TRUE(screenShows(std::string("  The Vek Lord picks: ") + c.drawn)) << c.name;
         }).keys(" "));
    EXPECT_EQ(magicAfter, 30000 - 10000 + c.prize) << c.name;
    EXPECT_EQ(newsTellsOfAWin(), c.news) << c.name;
  }
  EXPECT_NE(game.read("TodayNew.Vek").find("   \\lbLucky\\wh won pretty big in The Vek-Lords lotto!.\r\n@\r\n"),
            std::string::npos);
}

TEST_F(Lottery, MatchedPicksBlink) {
  play(30000, drawing("AABCDE"), Script().keys("YAAAAAA").check([] {
    int row = rowShowing(" You matched the following: AAAAAA");
    ASSERT_NE(row, 0) << screenDump();
    for (int column = 29; column <= 34; ++column)
      EXPECT_EQ(blinkAt(column, row), column <= 30) << "column " << column;
  }).keys(" "));
}

TEST_F(Lottery, TheTwoSecretSpellingsNeedAMatch) {
  play(30000, drawing("QBBBBB"), Script().keys("YQUVSNE").check([] {
    EXPECT_TRUE(screenShows(" \"I'm sure that he loves you more!\"")) << screenDump();
  }).keys(" "));
  play(30000, drawing("BBBBBB"), Script().keys("YQUVMSE").check([] {
    EXPECT_TRUE(screenShows(" \"Ha,ha,ha,ha... I win again!\" Chants The Vek-Lord.")) << screenDump();
    EXPECT_FALSE(screenShows("loves you more"));
  }).keys(" "));
}

TEST_F(Lottery, EnterPicksALetterAndOtherKeysAreIgnored) {
  std::vector<int> draws = drawing("ABCDEF");
  for (int pick : {25, 0, 25, 25, 1, 25}) draws.push_back(pick);  // Z A Z Z B Z
  play(30000, draws, Script().keys("Y\r1\r-\r\r\x1b[A\r\r").check([] {
    EXPECT_TRUE(screenShows(" Pick your 6 letters: ZAZZBZ")) << screenDump();
  }).keys(" "));
  EXPECT_EQ(magicAfter, 30000 - 10000 + 35000);
}

TEST_F(Lottery, NoTicketCostsNothing) {
  play(30000, {}, Script().keys("N"));
  EXPECT_EQ(magicAfter, 30000);
}

// ---- offered at the day's first entry ----

class LotteryAtEntry : public ::testing::Test {
 protected:
  GameDirectory game;
  ScriptedCall call;
  void SetUp() override {
    createDataFiles(game);
    call.gameDirectory = game.path;
    call.caller.userName = "Real Name";
  }
  // A climber who last played yesterday (or today already), at the foot of the mountain.
  void climber(int32_t magic, uint8_t daysAway) {
    seat(game, 1, {.alias = "Lucky", .realName = "Real Name", .magic = magic, .daysAway = daysAway});
  }
  // Title pause, Play, the entry's pause, no mail, its pause and the notices'.
  void enter() { call.script.keys(" ").keys("P").keys(" ").keys("N").keys(" ").keys(" "); }
  void leave() { call.script.keys("ex").keys("Y").keys("E"); }
  ClimberRecord saved() { return decodeClimber(game.read("Scores.Vek").substr(0, 328)); }
};

// No rumour at the opening menu, the night's rest at height 0 (Random(100) + 500 life,
// Random(200) + 700 magic), then no staff.
const std::vector<int> restAndNoStaff = {0, 0, 0, 0, 0, 0, 0};

TEST_F(LotteryAtEntry, TheFirstEntryOfTheDayOffersATicketOnce) {
  climber(19300, 1);  // 20,000 after the night's 700
  call.draws = restAndNoStaff;
  for (char letter : std::string("ABCDEF")) call.draws.push_back(letter - 'A');
  enter();
  call.script.check([] { EXPECT_TRUE(screenShows(" Purchase a lottery ticket for 10,000 magic ")) << screenDump(); });
  call.script.keys("Y").keys("ABXXXX").keys(" ");
  leave();
  runScriptedCall(call);
  EXPECT_EQ(saved().magic, 20000 - 10000 + 35000);
  // The same day again: no ticket.
  ScriptedCall again;
  again.gameDirectory = game.path;
  again.caller.userName = "Real Name";
  again.script.keys(" ").keys("P").keys(" ").keys("N").keys(" ").keys(" ");
  again.script.check([] {
    EXPECT_FALSE(screenShows("lottery ticket")) << screenDump();
    EXPECT_TRUE(screenShows("(?=Help\\[Enter]=Status): "));
  });
  again.script.keys("ex").keys("Y").keys("E");
  runScriptedCall(again);
  EXPECT_EQ(saved().magic, 45000);
}

TEST_F(LotteryAtEntry, LessThanTwentyThousandIsNoCustomer) {
  climber(19299, 1);
  call.draws = restAndNoStaff;
  enter();
  call.script.check([] {
    EXPECT_FALSE(screenShows("lottery ticket")) << screenDump();
    EXPECT_TRUE(screenShows("(?=Help\\[Enter]=Status): "));
  });
  leave();
  runScriptedCall(call);
  EXPECT_EQ(saved().magic, 19999);
}

TEST_F(LotteryAtEntry, HangingUpWhilePickingCostsNothingAndUsesTheDaysChance) {
  climber(50000, 1);
  call.draws = restAndNoStaff;
  for (char letter : std::string("ABCDEF")) call.draws.push_back(letter - 'A');
  enter();
  call.script.keys("Y").keys("ABC").hangUp();
  runScriptedCall(call);
  ClimberRecord c = saved();
  EXPECT_EQ(c.magic, 50700);
  EXPECT_EQ(c.daysAway, 0);
}

}  // namespace
