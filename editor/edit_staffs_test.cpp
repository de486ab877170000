#include "editor/edit_staffs.h"

#include <gtest/gtest.h>

#include "testing/editor_run.h"

namespace {

TEST(EditStaffs, AMissingGameFileIsCreatedAsTheGameCreatesIt) {
  EditorRun sysop;
  sysop.scripted.draws = {0};
  sysop.scripted.script.keys("4").check([] {
    EXPECT_TRUE(screenShows("(Names are case sensitive)"));
    EXPECT_EQ(foregroundAt(28, 2), 13);
    EXPECT_EQ(screenText(4, 4, 25), "1. Staff of Thunder ... :");
    EXPECT_EQ(screenText(32, 7, 9), "VEK LORD ");
  });
  EXPECT_EQ(sysop.leaveAndRun().exitCode, 0);
  GameState created = gameFileState(sysop.game);
  EXPECT_EQ(created.startLife, 1800);
  EXPECT_EQ(created.triviaQuestionCount, 2);
  EXPECT_EQ(created.lastMaintenanceDay, 22);
}

TEST(EditStaffs, AHolderIsStoredTrimmedInItsOwnLetterCase) {
  const struct {
    const char* name;
    const char* typed;
    const char* stored;
  } cases[] = {
      {"an alias", "Bob\r", "Bob"},
      {"spaces at either end go", "  Mad Max  \r", "Mad Max"},
      {"spaces only give the staff to the overlord", "   \r", "VEK LORD"},
      {"an emptied field too", "\x1b[F\b\b\b\b\b\b\b\b\r", "VEK LORD"},
      {"letter case is kept", "vek lord\r", "vek lord"},
  };
  for (const auto& c : cases) {
    EditorRun sysop;
    GameState before = newGameState(22);
    before.heavenHolder = "Someone";
    before.heavenUsesToday = 2;
    before.thunderUsesToday = 1;
    sysop.game.write("Game.Vek", encodeGameState(before));
    sysop.scripted.script.keys("4").keys("3").keys(c.typed);
    EXPECT_EQ(sysop.leaveAndRun().exitCode, 0) << c.name;
    GameState after = before;
    after.heavenHolder = c.stored;
    EXPECT_EQ(gameFileState(sysop.game), after) << c.name << ": the use counters and the rest stay";
  }
}

}  // namespace
