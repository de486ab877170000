#include "editor/general_setup.h"

#include <gtest/gtest.h>

#include "testing/editor_run.h"

namespace {

const char* const clear = "\x1b[F\b\b\b\b\b";  // End, then Backspace over the whole value

TEST(GeneralSetup, AMissingGameFileIsCreatedWithAStartingLifeOf700) {
  EditorRun sysop;
  sysop.scripted.draws = {1};  // the second initiation's question count: Random(2) + 2
  sysop.scripted.script.keys("2").check([] {
    EXPECT_EQ(screenRowTrimmed(1), std::string(34, ' ') + "General Setup");
    EXPECT_EQ(screenText(32, 7, 4), "700 ");
  });
  EXPECT_EQ(sysop.leaveAndRun().exitCode, 0);
  GameState created = gameFileState(sysop.game);
  GameState game = newGameState(22);
  EXPECT_EQ(created.startLife, 700);
  EXPECT_EQ(created.triviaQuestionCount, 3);
  EXPECT_EQ(created.lastMaintenanceDay, 22);
  EXPECT_EQ(created.startMagic, game.startMagic);
  EXPECT_EQ(created.startTurns, game.startTurns);
  EXPECT_EQ(created.dialPercent, game.dialPercent);
  EXPECT_EQ(created.thunderHolder, "VEK LORD");
}

TEST(GeneralSetup, StoresWhatWasTypedWithinEachFieldsRange) {
  const struct {
    const char* name;
    const char* keys;
    int16_t GameState::*field;
    int expected;
  } cases[] = {
      {"starting magic", "3901\r", &GameState::startMagic, 901},
      {"starting magic above 32,767 is limited", "340000\r", &GameState::startMagic, 32767},
      {"starting life above 32,767 is limited", "499999\r", &GameState::startLife, 32767},
      {"starting turns take two digits", "5123\r", &GameState::startTurns, 12},
      {"an emptied field stores 0", "3\x1b[F\b\b\b\r", &GameState::startMagic, 0},
  };
  for (const auto& c : cases) {
    EditorRun sysop;
    sysop.scripted.script.keys("2").keys(c.keys);
    EXPECT_EQ(sysop.leaveAndRun().exitCode, 0) << c.name;
    EXPECT_EQ(gameFileState(sysop.game).*c.field, c.expected) << c.name;
  }
}

TEST(GeneralSetup, ChangesOnlyItsFiveFields) {
  EditorRun sysop;
  GameState before = newGameState(3);
  before.gameDays = 41;
  before.goldHolder = "Bob";
  before.tradingPostFunds = 12345;
  sysop.game.write("Game.Vek", encodeGameState(before));
  sysop.scripted.script.keys("2").keys("199\r").keys("205\r").keys("5").keys(clear).keys("\r");
  sysop.scripted.script.check([] { EXPECT_EQ(screenText(32, 8, 3), "0  ") << "the value shown as stored"; });
  EXPECT_EQ(sysop.leaveAndRun().exitCode, 0);
  GameState after = before;
  after.dialPercent = 99;
  after.daysTillDeletion = 5;
  after.startTurns = 0;
  EXPECT_EQ(gameFileState(sysop.game), after);
}

}  // namespace
