// Leaving in the middle of the day's first entry: whatever way the call ends at whichever pause,
// the next call the same day finds the rest (and every other once-a-day grant) had, never again.
#include <gtest/gtest.h>

#include "data/climber_table.h"
#include "data/game_state.h"
#include "door/door_state.h"
#include "testing/climbers.h"
#include "testing/game_files.h"

namespace {

enum class Leave { hangUp, noInput, timeUp };

struct EntryLeft {
  const char* name;
  uint8_t iceBlocked, banished;
  bool giftTried;   // the entry gets as far as the staff gift before he leaves
  bool staffGiven;  // the overlord hands over the Staff of Thunder
  int dialPercent;
  const char* answered;  // the entry's waits answered before the caller leaves, a key each:
                         // Space for a pause, N for the question for mail
  const char* showing;   // on the screen at the pause he leaves at
  int16_t turnsAfter;
};

const EntryLeft leavingPoints[] = {
    {"at the rest's pause", 0, 0, false, false, 0, "", "night of sleep, you gained", 10},
    {"at the ice block's pause", 1, 0, false, false, 0, " ", "thawing the ice off of you.", 1},
    {"at the banishment's pause", 0, 1, false, false, 0, " ", " \"Now begone!\" screams The Vek-Lord.", 0},
    {"at the rest's pause, banished", 0, 1, false, false, 0, "", "night of sleep, you gained", 0},
    {"at the staff gift's pause", 0, 0, true, true, 0, " ", "He gives you the Staff of Thunder!", 10},
    {"at the question for mail", 0, 0, true, false, 0, " ", " Do you wish to search for new mail? ", 10},
    {"at the pause after the gifts and the mail", 0, 0, true, false, 0, " N", "Staff of Gold grants you", 10},
    {"at the notices' pause", 0, 0, true, false, 0, " N ", "  The following has happened since your last game.... ",
     10},
    {"at the dial's pause", 0, 0, true, false, 100, " N  ",
     "\"Perhaps next time you will be quicker to prevent this...\"", 35},
};

// The rest at height 0: life Random(100) + 500, magic Random(200) + 700, with the Staff of Gold.
constexpr int lifeGain = 37 + 500 + 25000, magicGain = 61 + 700 + 50000;

ScriptedCall firstEntry(const GameDirectory& game, const EntryLeft& point, Leave leave) {
  ScriptedCall call;
  call.gameDirectory = game.path;
  call.caller.userName = "Real Name";
  if (leave == Leave::timeUp) call.caller.minutesLeft = 2;
  // The rumour and the rest, then, where the entry gets that far, thunder, heaven and platinum
  // tried for the staff gift (Gold is the climber's), the tries ending with a staff given.
  call.draws = {0, 37, 61};
  if (point.staffGiven) call.draws.push_back(95);
  else if (point.giftTried) call.draws.insert(call.draws.end(), {0, 0, 0});
  call.script.keys(" ").keys("P");
  for (const char* key = point.answered; *key; ++key) call.script.keys(std::string(1, *key));
  call.script.check([&point] { EXPECT_TRUE(screenShows(point.showing)) << point.name << "\n" << screenDump(); });
  switch (leave) {
    case Leave::hangUp: call.script.hangUp(); break;
    case Leave::noInput: call.script.wait(151); break;
    case Leave::timeUp: call.script.wait(130); break;
  }
  return call;
}

void prepare(const GameDirectory& game, const EntryLeft& point) {
  createDataFiles(game);
  changeTables(game, [&] {
    door->gameState.goldHolder = "Climber";
    door->gameState.dialPercent = static_cast<uint8_t>(point.dialPercent);
    seat(4, {.alias = "Climber", .realName = "Real Name", .magic = 800, .life = 1800, .iceBlocked = point.iceBlocked,
             .banished = point.banished, .daysAway = 1});
  });
}

ClimberRecord savedClimber(const GameDirectory& game) {
  return decodeClimber(game.read("Scores.Vek").substr(3 * 328, 328));
}

TEST(SessionEntry, LeavingAtAnyPauseOfTheFirstEntryNeverGivesTheDayTwice) {
  for (const EntryLeft& point : leavingPoints) {
    for (Leave leave : {Leave::hangUp, Leave::noInput, Leave::timeUp}) {
      std::string label = std::string(point.name) + ", leaving by " +
                          (leave == Leave::hangUp ? "hang-up" : leave == Leave::noInput ? "no input" : "time up");
      GameDirectory game;
      prepare(game, point);
      RunResult first = runScriptedCall(firstEntry(game, point, leave));
      EXPECT_EQ(first.exitCode, leave == Leave::timeUp ? 0 : 1) << label;
      EXPECT_FALSE(game.exists("InUse.Vek")) << label;
      ClimberRecord left = savedClimber(game);
      bool reset = point.dialPercent >= 100;
      EXPECT_EQ(left.life, reset ? 1800 : 1800 + lifeGain) << label;
      EXPECT_EQ(left.magic, reset ? 800 : 800 + magicGain) << label;
      EXPECT_EQ(left.daysAway, 0) << label;
      EXPECT_EQ(left.turns, point.turnsAfter) << label;
      EXPECT_EQ(left.banished, 0) << label;
      EXPECT_EQ(left.iceBlocked, 0) << label;

      // An hour later the same day: welcomed back, nothing granted, nothing drawn for a gift.
      ScriptedCall again;
      again.gameDirectory = game.path;
      again.caller.userName = "Real Name";
      again.start = {2026, 12, 22, 11, 0, 0, 0};
      again.draws = {0};  // the rumour; any further draw would be the generator's
      again.script.keys(" ").keys("P").check([&] {
        EXPECT_TRUE(screenShows("                Welcome back, you have " + std::to_string(point.turnsAfter) +
                                " turns left for today. "))
            << label << "\n" << screenDump();
        EXPECT_FALSE(screenShows("night of sleep")) << label;
      });
      again.script.keys(" ").keys("N").keys(" ").keys(" ");
      if (point.turnsAfter > 0) again.script.keys("exY");
      else again.script.keys(" ");  // out of turns
      again.script.keys("E");
      EXPECT_EQ(runScriptedCall(again).exitCode, 0) << label;
      ClimberRecord after = savedClimber(game);
      EXPECT_EQ(after.life, left.life) << label;
      EXPECT_EQ(after.magic, left.magic) << label;
      EXPECT_EQ(after.turns, point.turnsAfter) << label;
      GameState state = decodeGameState(game.read("Game.Vek"));
      if (point.staffGiven) {
        EXPECT_EQ(state.thunderHolder, "Climber") << label;
        EXPECT_EQ(state.staffGivenToday, 1) << label;
      }
      if (reset) {
        EXPECT_EQ(state.dialPercent, 0) << label;
      }
    }
  }
}

}  // namespace
