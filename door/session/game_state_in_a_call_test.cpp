// The game-wide record a call changes in memory (the staffs' uses of the day, the Trading Post's
// funds, the dial a prayer moved) lasts through every later command of the call and reaches
// Game.Vek however the call ends, together with what the climber paid for it.
#include <gtest/gtest.h>

#include "data/game_state.h"
#include "door/door_state.h"
#include "host/random.h"
#include "testing/game_files.h"
#include "testing/session_harness.h"
#include "testing/spell_cast.h"

namespace {

const char* const recharged = " \"The Staff of Thunder must be recharged before being used again.\"";

class GameStateInACall : public ::testing::Test, public SpellCastGame {
 protected:
  // The caster holds the Staff of Thunder and stands where every command below is open to him,
  // beside a weak target; the dial is at 20 and the post's funds at 500.
  void seatThem() {
    seatForCalls({.alias = "Caster", .height = 200000, .magic = 300000, .life = 400000, .turns = 60},
         {{.alias = "Target", .height = 200000, .magic = 0, .life = 1000}});
    changeTables(game, [] {
      door->gameState.thunderHolder = "Caster";
      door->gameState.dialPercent = 20;
    });
  }
  GameState saved() const { return decodeGameState(game.read("Game.Vek")); }
  int32_t casterMagic() const {
    return decodeClimber(game.read("Scores.Vek").substr(0, climberRecordSize)).magic;
  }
};

// Two bolts, a donation of 1,000 and a prayer that turns the dial 3 up; each turn draws the
// weather first (0 keeps it).
Script beforeTheCommand() {
  return Script()
      .keys("US").line("Target")
      .keys("US").line("Target")
      .keys("TP").keys("L").line("1000").keys("E")
      .keys("PY");
}
const std::vector<int> beforeTheCommandDraws = {0, 0, 0, 0, /* the prayer's roll */ 100};

TEST_F(GameStateInACall, TheCommandsThatActOnTheGameKeepWhatTheCallChangedBefore) {
  const struct {
    const char* name;
    std::vector<std::string> keys;  // each sent at a wait of its own
    int8_t dialAfter;
  } cases[] = {
      {"a fight", {"FI", "Target\r"}, 23},
      {"a banishment", {"BA", "Target\r"}, 23},
      {"a turn of the Mystic Dial", {"MD", "B", " "}, 22},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    seatThem();
    Script script = beforeTheCommand();
    for (const std::string& keys : c.keys) script.keys(keys);
    script.keys("US")
        .check([] { EXPECT_TRUE(screenShows(recharged)) << "a third bolt today\n" << screenDump(); })
        .check([] { EXPECT_EQ(forcedRandomDrawsLeft(), 0u); });
    std::vector<int> draws = beforeTheCommandDraws;
    draws.insert(draws.end(), {0, 0, /* the turn that quits */ 0});
    EXPECT_EQ(play("Caster", script, draws).exitCode, 0);
    GameState state = saved();
    EXPECT_EQ(state.thunderUsesToday, 2);
    EXPECT_EQ(state.tradingPostFunds, 1500) << "the donation";
    EXPECT_EQ(state.dialPercent, c.dialAfter) << "the prayer's turn of the dial";
  }
}

TEST_F(GameStateInACall, TheDialsResetKeepsTheTradingPostsFunds) {
  seatThem();
  changeTables(game, [] { door->gameState.dialPercent = 99; });
  Script script;
  script.keys("TP").keys("L").line("1000").keys("E");
  script.keys("MD").keys("F").check([] {
    EXPECT_TRUE(screenShows("The Mystic Dial has reached 100%")) << screenDump();
  });
  script.keys(" ");
  EXPECT_EQ(play("Caster", script, {0, 0, 0}).exitCode, 0);
  GameState state = saved();
  EXPECT_EQ(state.dialPercent, 0);
  EXPECT_EQ(state.thunderHolder, overlordHolder);
  EXPECT_EQ(state.tradingPostFunds, 1500) << "given before the world ended";
}

// The call ends on the caller's time: the magic he gave and the bolts he threw are had as much as
// the climber's own changes.
TEST_F(GameStateInACall, TimeRunningOutKeepsTheGameAsTheClimber) {
  seatThem();
  ScriptedCall call;
  call.gameDirectory = game.path;
  call.caller.userName = "Caster";
  call.caller.minutesLeft = 2;
  call.draws = {/* no rumour */ 0, /* the bolt's turn */ 0, /* the donation's */ 0, /* the turn left waiting */ 0};
  call.script.keys(" ").keys("P").keys(" ").keys("N").keys(" ").keys(" ");
  call.script.keys("US").line("Target").keys("TP").keys("L").line("1000").keys("E").wait(130);
  EXPECT_EQ(runScriptedCall(call).exitCode, 0);
  EXPECT_TRUE(screenShows("\"I've grown tired of you... come again tomorrow.\"")) << screenDump();
  EXPECT_EQ(casterMagic(), 300000 - 1000);
  GameState state = saved();
  EXPECT_EQ(state.tradingPostFunds, 1500) << "the magic the climber no longer has";
  EXPECT_EQ(state.thunderUsesToday, 1);
}

}  // namespace
