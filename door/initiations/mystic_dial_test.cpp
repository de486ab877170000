#include "door/initiations/mystic_dial.h"

#include <gtest/gtest.h>

#include "console/colours.h"
#include "console/text.h"
#include "data/climber_table.h"
#include "data/game_state.h"
#include "door/door_state.h"
#include "door/session/status_panel.h"
#include "testing/climbers.h"
#include "testing/game_files.h"

namespace {

struct Turner {
  int32_t height = 175000;
  int32_t life = 1000000;
};

// The caller's climber "Turner" in slot 1, a veteran "Other" in slot 2 in the file, the dial at
// `percent` in Game.Vek and in memory. `script` answers the command; its last key the pause.
class MysticDial : public ::testing::Test {
 protected:
  GameDirectory game;
  ClimberRecord after;
  GameState stateAfter;

  void SetUp() override { createDataFiles(game); }

  void setDial(int percent) {
    changeTables(game, [&] {
      door->gameState.dialPercent = static_cast<int8_t>(percent);
      seat(2, {.alias = "Other", .height = 230000});
    });
  }
  void run(const Turner& t, const Script& script, int memoryDial = -1) {
    inGame(game, [&] {
      ClimberRecord& c = playAsNewClimber("Turner");
      c.height = t.height;
      c.life = t.life;
      c.turns = 10;
      c.daysAway = 0;
      if (memoryDial >= 0) door->gameState.dialPercent = static_cast<int8_t>(memoryDial);
      drawStatusPanel();
      mysticDialCommand();
      after = door->climbers[1];
      stateAfter = door->gameState;
    }, script);
  }
  int fileDial() const { return decodeGameState(game.read("Game.Vek")).dialPercent; }
  ClimberRecord fileClimber(int slot) const { return decodeClimber(game.read("Scores.Vek").substr((slot - 1) * 328, 328)); }
};

// The options row: what chooseWord offers, in order.
std::string optionsShown() {
  int row = rowShowing("Leave");
  return row == 0 ? "" : screenRowTrimmed(row);
}

TEST_F(MysticDial, RefusalsGiveTheTurnBackAndTouchNothing) {
  const struct {
    const char* name;
    int dial;
    Turner turner;
    const char* line;
  } cases[] = {
      {"174,999 feet", 50, {174999, 1000000},
       " \" The Mystic Dial is further up the mountain mortal.\" Speaks the Vek-Lord."},
      {"less than half of 25,000", 0, {175000, 12499}, "\"You lack life to move the dial my friend!\" smirks the Vek Lord."},
      {"less than half of 300,000", 96, {241000, 149999},
       "\"You lack life to move the dial my friend!\" smirks the Vek Lord."},
  };
  for (const auto& c : cases) {
    setDial(c.dial);
    std::string gameFile = game.read("Game.Vek");
    run(c.turner, Script().check([&] {
      EXPECT_TRUE(screenShows(c.line)) << c.name << "\n" << screenDump();
      EXPECT_FALSE(screenShows("Move Dial")) << c.name;
    }).keys(" "));
    EXPECT_EQ(after.turns, 11) << c.name;
    EXPECT_EQ(after.life, c.turner.life) << c.name;
    EXPECT_EQ(game.read("Game.Vek"), gameFile) << c.name;
  }
}

TEST_F(MysticDial, PricesByTheDialsValue) {
  const struct {
    int percent;
    int32_t forward;
  } steps[] = {{0, 25000},   {15, 25000},  {16, 50000},  {30, 50000},  {31, 75000},  {40, 75000},
               {41, 100000}, {50, 100000}, {51, 125000}, {60, 125000}, {61, 150000}, {70, 150000},
               {71, 175000}, {80, 175000}, {81, 200000}, {85, 200000}, {86, 225000}, {90, 225000},
               {91, 250000}, {95, 250000}, {96, 300000}, {100, 300000}};
  for (const auto& s : steps) EXPECT_EQ(dialForwardPrice(s.percent), s.forward) << s.percent << " %";
}

TEST_F(MysticDial, TheScreenShowsTheDialThePricesAndTheOptionsTheLifeAllows) {
  const struct {
    const char* name;
    int dial;
    int32_t life;
    const char* costs;
    const char* options;  // the first one highlighted, one column further right
    const char* keysNotOffered;
  } cases[] = {
      {"at 0 %", 0, 25000, " It currently costs 12,500 to turn the dial backwards, and 25,000 to",
       "   Forward  Leave", "B"},
      {"at 0 % with life for the backward price only", 0, 24999,
       " It currently costs 12,500 to turn the dial backwards, and 25,000 to", "   Leave", "FB"},
      {"at 15 %", 15, 24999, " It currently costs 12,500 to turn the dial backwards, and 25,000 to",
       "   Backwards  Leave", "F"},
      {"at 16 %", 16, 50000, " It currently costs 25,000 to turn the dial backwards, and 50,000 to",
       "   Forward  Backwards  Leave", ""},
      {"at 96 %", 96, 299999, " It currently costs 150,000 to turn the dial backwards, and 300,000 to",
       "   Backwards  Leave", "f"},
  };
  for (const auto& c : cases) {
    setDial(c.dial);
    run({241000, c.life}, Script().check([&] {
      EXPECT_TRUE(screenShows("Move Dial")) << c.name << "\n" << screenDump();
      EXPECT_TRUE(screenShows("  The Mystic Dial is currently at " + std::to_string(c.dial) + " %")) << c.name;
      EXPECT_TRUE(screenShows(" You currently have : " + formatThousands(c.life) + " life points.")) << c.name;
      EXPECT_TRUE(screenShows(c.costs)) << c.name;
      EXPECT_TRUE(screenShows(" turn the dial forwards.")) << c.name;
      EXPECT_EQ(screenShows(" Since the Mystic dial is at 0% you cannot turn it backwards."), c.dial == 0) << c.name;
      EXPECT_EQ(optionsShown(), c.options) << c.name;
    }).keys(c.keysNotOffered).keys("L").check([&] {
      EXPECT_TRUE(screenShows(" You leave the majestic site of the Mystic Dial...")) << c.name;
    }).keys(" "));
    EXPECT_EQ(after.life, c.life) << c.name << ": keys of options not offered do nothing";
    EXPECT_EQ(after.turns, 11) << c.name << ": leaving costs no turn";
    EXPECT_EQ(fileDial(), c.dial) << c.name;
  }
}

TEST_F(MysticDial, TurnsAreWrittenToTheGameAtOnceAndCostTheTurn) {
  const struct {
    const char* name;
    int dial;
    int32_t life;
    const char* key;
    int dialAfter;
    int32_t lifeAfter;
    const char* line;
  } cases[] = {
      {"forward with exactly the price", 15, 25000, "F", 16, 0, " trembles as the dial moves forward 1 percent. "},
      {"forward at 96 %", 96, 400000, "F", 97, 100000, " trembles as the dial moves forward 1 percent. "},
      {"backward at 16 %", 16, 25000, "B", 15, 0, " backwards 1 percent."},
      {"backward to 0 %", 1, 13000, "B", 0, 500, " backwards 1 percent."},
  };
  for (const auto& c : cases) {
    setDial(c.dial);
    run({175000, c.life}, Script().keys(c.key).check([&] {
      EXPECT_TRUE(screenShows(c.line)) << c.name << "\n" << screenDump();
      EXPECT_TRUE(screenShows(" The Mystic Dial is now at " + std::to_string(c.dialAfter) + " % ")) << c.name;
    }).keys(" "));
    EXPECT_EQ(after.life, c.lifeAfter) << c.name;
    EXPECT_EQ(after.turns, 10) << c.name;
    EXPECT_EQ(fileDial(), c.dialAfter) << c.name;
    EXPECT_EQ(stateAfter.dialPercent, c.dialAfter) << c.name;
  }
}

TEST_F(MysticDial, FromNinetyPercentTheValueBlinks) {
  const struct {
    int dial;
    const char* key;
    bool blinksBefore, blinksAfter;
  } cases[] = {{89, "F", false, true}, {90, "B", true, false}, {91, "F", true, true}};
  for (const auto& c : cases) {
    setDial(c.dial);
    run({200000, 1000000}, Script().check([&] {
      int row = rowShowing("  The Mystic Dial is currently at ");
      ASSERT_NE(row, 0) << screenDump();
      EXPECT_EQ(blinkAt(35, row), c.blinksBefore) << c.dial;
      EXPECT_EQ(foregroundAt(35, row), c.blinksBefore ? colour::lightRed : colour::lightGreen) << c.dial;
      EXPECT_EQ(foregroundAt(38, row), colour::lightGreen) << c.dial << ": the % sign";
    }).keys(c.key).check([&] {
      int row = rowShowing(" The Mystic Dial is now at ");
      ASSERT_NE(row, 0) << screenDump();
      EXPECT_EQ(blinkAt(28, row), c.blinksAfter) << c.dial;
      EXPECT_EQ(foregroundAt(28, row), colour::lightRed) << c.dial;
    }).keys(" "));
  }
}

// The call's copy of the game is the one the dial turns: a file that says otherwise (as no file
// can while the call holds the game) is written over.
TEST_F(MysticDial, ThePricesAndTheTurnAreOfTheDialAsTheCallHoldsIt) {
  setDial(40);
  run({175000, 100000}, Script().check([] {
    EXPECT_TRUE(screenShows(" It currently costs 12,500 to turn the dial backwards, and 25,000 to")) << screenDump();
    EXPECT_TRUE(screenShows("  The Mystic Dial is currently at 15 %"));
  }).keys("F").keys(" "), 15);
  EXPECT_EQ(after.life, 75000);
  EXPECT_EQ(fileDial(), 16);
  EXPECT_EQ(stateAfter.dialPercent, 16);
}

TEST_F(MysticDial, ForwardFrom99ResetsTheGameAndTheClimberStartsAgain) {
  setDial(99);
  run({241000, 300000}, Script().keys("F").check([] {
    EXPECT_TRUE(screenShows(" The Mystic Dial is now at 100 % ")) << screenDump();
    EXPECT_TRUE(screenShows(" \"Maybe next time you will not be so foolish!\" notes the Vek-Lord..")) << screenDump();
  }).keys(" "));
  EXPECT_EQ(fileDial(), 0);
  EXPECT_EQ(stateAfter.dialPercent, 0);
  EXPECT_EQ(after.alias, "Turner") << "the session's climber stays the caller's";
  EXPECT_EQ(after.height, 0);
  EXPECT_EQ(after.life, stateAfter.startLife);
  EXPECT_EQ(after.turns, stateAfter.startTurns);
  ClimberRecord saved = fileClimber(1);
  EXPECT_EQ(saved.alias, "Turner") << "a climber new this session is in the file the reset starts from";
  EXPECT_EQ(saved.daysAway, 0) << "and so is what his entry used up";
  EXPECT_EQ(saved.height, 0);
  EXPECT_EQ(fileClimber(2).height, 0) << "every climber";
  EXPECT_NE(game.read("TodayNew.Vek").find("  \\lcThe Mystic Dial reached 100% percent today."), std::string::npos);
}

}  // namespace
