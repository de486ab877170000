#include "editor/edit_climbers.h"

#include <gtest/gtest.h>

#include "console/console.h"
#include "door/door_state.h"
#include "editor/editor_state.h"
#include "testing/climbers.h"
#include "testing/editor_run.h"
#include "testing/game_files.h"

namespace {

struct Named {
  const char* alias;
  const char* realName;
};

struct Search {
  const char* name;
  std::vector<Named> slots;  // from slot 1; the others are free
  int lastEdited;
  const char* answers;  // one per question asked
  int found;
};

size_t count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(SearchClimber, TheEntryBoFindsOrOffersClimbers) {
  const Search cases[] = {
      {"an alias that begins with it is offered", {{"Bob", "ROBERT"}}, 0, "y", 1},
      {"an exact alias in any letter case is found at once", {{"bO", "JANE DOE"}}, 0, "", 1},
      {"a longer real name that begins with it is offered", {{"Zed", "bORIS"}}, 0, "y", 1},
      {"an exact alias with such a real name is offered too", {{"Bo", "BORIS"}}, 0, "y", 1},
      {"an exact real name is found at once", {{"Zed", "BO"}}, 0, "", 1},
      {"No goes on to the next climber", {{"Bob", "ROBERT"}, {"Bo", "JANE"}}, 0, "n", 2},
      {"Quit stops the search", {{"Bob", "ROBERT"}, {"Bo", "JANE"}}, 0, "q", 0},
      {"No to every offer finds nobody", {{"Bob", "ROBERT"}, {"Bobby", "JANE"}}, 0, "nn", 0},
      {"the climber edited last is not offered again", {{"Bob", "ROBERT"}, {"Bo", "JANE"}}, 1, "", 2},
      {"but it is still found by an exact entry", {{"Bo", "BORIS"}}, 1, "", 1},
      {"a shorter name matches nothing", {{"B", "B"}}, 0, "", 0},
  };
  for (const Search& c : cases) {
    SCOPED_TRACE(c.name);  // a key never reached: fewer questions than answers
    EditorState sysopRun;
    for (int slot = 1; slot <= climberSlots; ++slot) clearClimberSlot(editor->climbers, slot);
    for (size_t i = 0; i < c.slots.size(); ++i) {
      editor->climbers[static_cast<int>(i) + 1].alias = c.slots[i].alias;
      editor->climbers[static_cast<int>(i) + 1].realName = c.slots[i].realName;
    }
    editor->lastClimberEdited = c.lastEdited;
    int found = -1;
    Script script;
    for (const char* answer = c.answers; *answer; ++answer) script.keys(std::string(1, *answer));
    RunResult run = runOnConsole(script, [&] { found = searchClimber("BO"); });
    EXPECT_EQ(found, c.found) << c.name;
    EXPECT_EQ(run.exitCode, 0) << c.name << ": more questions than answers";
  }
}

TEST(SearchClimber, AsksWithTheAliasAndTheRealName) {
  EditorState sysopRun;
  for (int slot = 1; slot <= climberSlots; ++slot) clearClimberSlot(editor->climbers, slot);
  editor->climbers[1].alias = "Bob";
  editor->climbers[1].realName = "ROBERT SMITH";
  Script script;
  script.check([] {
    EXPECT_EQ(screenText(1, 22, 45), " Do you mean Bob (ROBERT SMITH)?  Yes  No  Qu");
    EXPECT_EQ(foregroundAt(2, 22), 3);
  });
  script.keys("n");
  runOnConsole(script, [] {
    gotoXY(1, 22);
    writeText("something left on the row");
    searchClimber("BO");
  });
}

class EditClimbers : public ::testing::Test {
 protected:
  EditorRun sysop;
  void SetUp() override {
    changeScores([](ClimberTable& table) {
      seat(table, 4, {.alias = "Bob", .realName = "BOB SMITH", .height = 1200, .magic = 800, .daysAway = 3});
      seat(table, 9, {.alias = "Bo", .realName = "JANE DOE"});
    });
  }
  template <class Change>
  void changeScores(Change change) {
    ClimberTable table;
    for (int slot = 1; slot <= climberSlots; ++slot) clearClimberSlot(table, slot);
    change(table);
    std::string bytes;
    for (int slot = 1; slot <= climberSlots; ++slot) bytes += encodeClimber(table[slot]);
    sysop.game.write("Scores.Vek", bytes);
  }
  Script& script() { return sysop.scripted.script; }
};

TEST_F(EditClimbers, TheFormStoresEachFieldAsItsRowSays) {
  script().keys("3").check([] {
    EXPECT_EQ(screenText(1, 20, 32), " Enter a climber's name/alias : ");
    EXPECT_EQ(foregroundAt(2, 20), 3);
    EXPECT_EQ(backgroundAt(33, 20), 1);
  });
  script().line("bob smith").check([] {
    EXPECT_EQ(screenRowTrimmed(1), std::string(28, ' ') + "Edit/View Climbers Stats");
    EXPECT_EQ(screenText(32, 4, 10), "BOB SMITH ");
    EXPECT_EQ(screenText(32, 6, 4), "800 ");
    EXPECT_EQ(screenText(4, 9, 25), "6. Amount of turns .... :");
  });
  script().keys("1").line("bob smithers").keys("2").line("bob the Brave");
  script().keys("3").keys("\x1b[F\b\b\b\r").keys("4").line("12345678").keys("5").line("300000").keys("6").line("999");
  EXPECT_EQ(sysop.leaveAndRun().exitCode, 0);
  ClimberRecord c = climberInFile(sysop.game, 4);
  EXPECT_EQ(c.realName, "BOB SMITHERS") << "real names in upper case";
  EXPECT_EQ(c.alias, "bob the Brave") << "aliases as typed";
  EXPECT_EQ(c.magic, 0) << "an empty number";
  EXPECT_EQ(c.life, 12345678);
  EXPECT_EQ(c.height, 241000) << "no higher than the peak";
  EXPECT_EQ(c.turns, 999);
  EXPECT_EQ(c.daysAway, 3) << "nothing else changes";
  EXPECT_EQ(c.position, 1);
}

TEST_F(EditClimbers, ANameThatFindsNobodyLeavesTheFileAsItWas) {
  std::string before = sysop.game.read("Scores.Vek");
  script().keys("3").line("nobody").check([] {
    EXPECT_EQ(screenRowTrimmed(22), " Invalid name / Climber not found");
    EXPECT_EQ(foregroundAt(2, 22), 12);
    EXPECT_EQ(screenText(1, 23, 11), " \xAF>Paused<\xAE");
  });
  script().keys(" ").check([] { EXPECT_TRUE(screenShows("1. System Configuration")); });
  script().keys("3").enter().keys(" ").esc();
  EXPECT_EQ(sysop.run().exitCode, 0);
  EXPECT_EQ(sysop.game.read("Scores.Vek"), before);
}

TEST_F(EditClimbers, AMissingScoresFileIsCreatedWithFiftyFreeSlots) {
  sysop.game.remove("Scores.Vek");
  script().keys("3").line("bo").keys(" ").esc();
  EXPECT_EQ(sysop.run().exitCode, 0);
  ASSERT_EQ(sysop.game.read("Scores.Vek").size(), 50 * climberRecordSize);
  EXPECT_EQ(climberInFile(sysop.game, 50).alias, "<UNUSED RECORD>");
  EXPECT_EQ(climberInFile(sysop.game, 50).slot, 50);
}

TEST_F(EditClimbers, TheClimberEditedLastIsNotOfferedAgainInTheSameRun) {
  script().keys("3").line("bo").keys("y").keys("4").line("111").esc();
  script().keys("3").line("bo").keys("4").line("222").esc().esc();
  RunResult result = sysop.run();
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(count(result.sent, "Do you mean"), 1u);
  EXPECT_EQ(climberInFile(sysop.game, 4).life, 111);
  EXPECT_EQ(climberInFile(sysop.game, 9).life, 222) << "Bo found at once";
}

// The editor stores real names upper-cased, even when the sysop only passes over the field; the
// caller's drop file keeps his name as he spelled it, and he must still find his climber.
TEST(EditedClimber, IsStillHisCallersAfterTheEditorUpperCasedTheRealName) {
  EditorRun sysop;
  createDataFiles(sysop.game);
  seat(sysop.game, 4, {.alias = "Rocky", .realName = "Tester"});
  sysop.scripted.script.keys("3").line("rocky").keys("1").enter();
  EXPECT_EQ(sysop.leaveAndRun().exitCode, 0);
  ASSERT_EQ(climberInFile(sysop.game, 4).realName, "TESTER");

  ScriptedCall call;
  call.gameDirectory = sysop.game.path;
  call.caller.userName = "Tester";
  call.draws = {0, 0};
  call.script.keys(" ").keys("P").check([] {
    EXPECT_TRUE(screenShows("                Welcome back, you have 10 turns left for today. ")) << screenDump();
  });
  call.script.keys(" ").keys("N").keys(" ").keys(" ").keys("exY").keys("E");
  EXPECT_EQ(runScriptedCall(call).exitCode, 0);
  EXPECT_EQ(climberInFile(sysop.game, 4).turns, 10);
  EXPECT_EQ(climberInFile(sysop.game, 1).alias, "<UNUSED RECORD>") << "no second climber for him";
}

}  // namespace
