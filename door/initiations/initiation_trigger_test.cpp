#include "door/initiations/initiations.h"

#include <gtest/gtest.h>

#include "data/elementals.h"
#include "door/door_state.h"
#include "host/random.h"
#include "testing/climbers.h"
#include "testing/game_files.h"
#include "testing/initiation_run.h"

namespace {

// Which initiation the screen shows the opening of.
std::string initiationShown() {
  if (screenShows("  Fortunately, they can't breathe fire when they are this young... ")) return "dragon";
  if (screenShows("  A voice bellows down at you from the misty clouds ...")) return "trivia";
  if (screenShows(" You might want to sketch a copy on paper... ")) return "squares";
  if (screenShows(" \"In order to pass this initiation, you must select a punishment!\"")) return "punishment";
  return "something else:\n" + screenDump();
}

class Trigger : public InitiationTest {};

TEST_F(Trigger, TheLowestInitiationNotPassedStartsOnOneTurnInFiveOnceHighEnough) {
  const struct {
    const char* name;
    int32_t height;
    const char* passed;  // initiations 1..4
    std::vector<int> draws;
    const char* starts;  // null: nothing starts
    size_t drawsTaken;
  } cases[] = {
      {"below the first band", 45677, "NNNN", {80}, nullptr, 0},
      {"at the first band, the draw misses", 45678, "NNNN", {79}, nullptr, 1},
      {"at the first band", 45678, "NNNN", {80}, "dragon", 1},
      {"the dragon far above its band", 241000, "NNNN", {99}, "dragon", 1},
      {"the dragon lost before, whatever came later", 170000, "NYYN", {80}, "dragon", 1},
      {"the second's band is above 95,000", 95000, "YNNN", {80}, nullptr, 0},
      {"above 95,000, the draw misses", 95001, "YNNN", {79}, nullptr, 1},
      {"above 95,000", 95001, "YNNN", {80, 0, 1, 2}, "trivia", 4},
      {"the second failed before", 170000, "YNYN", {80, 0, 1, 2}, "trivia", 4},
      {"the third's band is above 160,000", 160000, "YYNN", {80}, nullptr, 0},
      {"above 160,000", 160001, "YYNN", {80}, "squares", 1},
      {"the fourth's band is above 230,000", 230000, "YYYN", {80}, nullptr, 0},
      {"above 230,000", 230001, "YYYN", {80}, "punishment", 1},
      {"all four passed", 241000, "YYYY", {80}, nullptr, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string shown;
    size_t left = 0;
    Script script;
    if (c.drawsTaken < c.draws.size()) script.drawsMaySpare("no band is open to the climber: no draw is made");
    if (c.starts) script.check([&] {
      shown = initiationShown();
      left = forcedRandomDrawsLeft();
    }).hangUp();
    int exitCode = inGameToItsEnd(game, [&] {
      ClimberRecord& climber = playAsNewClimber("Hero");
      climber.height = c.height;
      std::copy_n(c.passed, 4, climber.initiationPassed);
      for (int draw : c.draws) forceRandomDraws({draw});
      checkInitiation();
      left = forcedRandomDrawsLeft();
    }, script);
    if (c.starts) {
      EXPECT_EQ(shown, c.starts);
      EXPECT_NE(exitCode, 0);
    } else {
      EXPECT_EQ(exitCode, 0) << "an initiation started:\n" << screenDump();
    }
    EXPECT_EQ(c.draws.size() - left, c.drawsTaken);
  }
}

TEST_F(Trigger, NoneOnADayOneWasTriedNorWithTheFormingElemental) {
  const struct {
    const char* name;
    uint8_t triedToday;
    uint8_t elemental;
  } cases[] = {{"tried today", 1, elemental::none}, {"forming", 0, elemental::forming}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    meet([&](ClimberRecord& climber) {
      climber.height = 100000;
      climber.initiationTriedToday = c.triedToday;
      climber.elemental = c.elemental;
    }, {initiationStarts}, Script().drawsMaySpare("the draw that would start the dragon is never made"));
    EXPECT_EQ(drawsLeft, 1u);
    EXPECT_EQ(after.initiationPassed[0], 'N') << c.name;
  }
}

// Whole calls: the turn loop meets the trigger at the start of a turn, before the prompt, and a
// caller who hangs up in the middle of an initiation has used the day's try.
TEST(TriggerInTheTurnLoop, AnInitiationLeftHalfWayCountsAsTodaysTry) {
  GameDirectory game;
  createDataFiles(game);
  seat(game, 4, {.alias = "Climber", .realName = "Real Name", .height = 45678});
  auto saved = [&] { return decodeClimber(game.read("Scores.Vek").substr(3 * 328, 328)); };
  ScriptedCall call;
  call.gameDirectory = game.path;
  call.caller.userName = "Real Name";
  // The title's pause, Play, the entry's pauses and its question for new mail.
  call.script.keys(" ").keys("P").keys(" ").keys("N").keys(" ").keys(" ");
  ScriptedCall again = call;
  call.draws = {/* rumour */ 0, /* the first turn */ 80};
  call.script.check([] {
    EXPECT_TRUE(screenShows("  Fortunately, they can't breathe fire when they are this young... ")) << screenDump();
  }).hangUp();
  EXPECT_EQ(runScriptedCall(call).exitCode, 1);
  EXPECT_EQ(saved().initiationTriedToday, 1);
  EXPECT_EQ(saved().initiationPassed[0], 'N');
  EXPECT_EQ(saved().height, 45678);

  // Later that day no initiation is drawn for: the turn's first draw is the weather's. The 7 is
  // for the weather had the trigger wrongly taken the 3, and must be left.
  again.draws = {/* rumour */ 0, /* weather stays */ 3, 7};
  again.script.drawsMaySpare("the 7 is taken only if an initiation is wrongly drawn for");
  again.script.check([] {
    EXPECT_TRUE(screenShows("(?=Help\\[Enter]=Status): ")) << screenDump();
    EXPECT_EQ(forcedRandomDrawsLeft(), 1u);
  }).keys("exY").keys("E");
  EXPECT_EQ(runScriptedCall(again).exitCode, 0);
}

}  // namespace
