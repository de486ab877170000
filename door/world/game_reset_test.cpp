#include "door/world/game_reset.h"

#include <gtest/gtest.h>

#include "data/climber_table.h"
#include "data/event_notice.h"
#include "data/game_state.h"
#include "door/door_state.h"
#include "testing/climbers.h"
#include "testing/game_files.h"

namespace {

void aGameInProgress(GameDirectory& game) {
  createDataFiles(game);
  changeTables(game, [] {
    ClimberRecord& c = seat(3, {.alias = "Veteran", .height = 200000, .magic = 5, .life = 6, .gender = 'F',
                                .shielded = 'Y', .iceBlocked = 1, .cold = 1, .banished = 1, .esteem = 3,
                                .elemental = 5, .turns = 1, .daysAway = 2, .position = 4, .pack = {20},
                                .bankMagic = 100});
    c.stoppedTime = c.drankWater = 'Y';
    c.initiationPassed[1] = 'Y';
    c.reserved317 = 9;
    door->gameState.dialPercent = 64;
    door->gameState.goldHolder = "Veteran";
    door->gameState.startTurns = 40;
    door->gameState.gameDays = 77;
  });
  inGame(game, [] { postEventNotice("Veteran", "a notice", ""); });
}

void expectReset(GameDirectory& game) {
  ClimberRecord c = decodeClimber(game.read("Scores.Vek").substr(2 * 328, 328));
  EXPECT_EQ(c.alias, "Veteran");
  EXPECT_EQ(c.daysAway, 2);
  EXPECT_EQ(c.gender, 'F');
  EXPECT_EQ(c.reserved317, 9);
  EXPECT_EQ(c.height, 0);
  EXPECT_EQ(c.magic, 800);
  EXPECT_EQ(c.life, 1800);
  EXPECT_EQ(c.turns, 40);
  EXPECT_EQ(std::string({c.stoppedTime, c.drankWater, c.shielded}), "NNN");
  EXPECT_EQ(c.elemental, 0);
  EXPECT_EQ(c.iceBlocked + c.cold + c.banished, 0);
  EXPECT_EQ(std::string(c.initiationPassed, 4), "NNNN");
  EXPECT_EQ(c.bankMagic, 0);
  EXPECT_EQ(c.esteem, 100);
  EXPECT_EQ(c.position, 1);
  EXPECT_EQ(c.pack[0], 0);
  EXPECT_EQ(c.reserved325, 100);
  ClimberRecord freeSlot = decodeClimber(game.read("Scores.Vek").substr(0, 328));
  EXPECT_EQ(freeSlot.alias, "<UNUSED RECORD>") << "free slots stay free";
  EXPECT_EQ(freeSlot.magic, 800);
  GameState g = decodeGameState(game.read("Game.Vek"));
  EXPECT_EQ(g.dialPercent, 0);
  EXPECT_EQ(g.goldHolder, "VEK LORD");
  EXPECT_EQ(g.gameDays, 77) << "the rest of the game state stays";
  EXPECT_EQ(game.read("Events.Vek"), "");
  EXPECT_FALSE(game.exists("Messages.Vek"));
}

TEST(GameReset, TheSysopsResetEndsWithExitCode4InAnyLetterCase) {
  for (const char* argument : {"RESET", "reset", "ReSeT"}) {
    GameDirectory game;
    aGameInProgress(game);
    ScriptedCall call;
    call.gameDirectory = game.path;
    call.arguments = {argument};
    RunResult result = runScriptedCall(call);
    EXPECT_EQ(result.exitCode, 4) << argument;
    EXPECT_TRUE(screenShows(" Vekhold is now reset and awaiting new victims.")) << screenDump();
    EXPECT_FALSE(screenShows("The Vek-Lord waits at the summit.")) << "before the title screen";
    EXPECT_FALSE(game.exists("InUse.Vek")) << argument;
    expectReset(game);
    EXPECT_NE(game.read("TodayNew.Vek").find(
                  "  \\lgThe mighty power of your \\lcSysop\\lg convinced the Vek Lord to reset this fine mountain."),
              std::string::npos);
  }
}

TEST(GameReset, OtherArgumentsAreIgnored) {
  GameDirectory game;
  aGameInProgress(game);
  ScriptedCall call;
  call.gameDirectory = game.path;
  call.arguments = {"RESETX"};
  call.script.keys(" ").keys("E");
  EXPECT_EQ(runScriptedCall(call).exitCode, 0);
  EXPECT_EQ(decodeGameState(game.read("Game.Vek")).dialPercent, 64);
}

TEST(GameReset, TheDialsResetReturnsToThePlay) {
  GameDirectory game;
  aGameInProgress(game);
  EXPECT_EQ(inGame(game, [] {
    // As start-up left them.
    door->gameState = loadGameState();
    door->climbers = loadClimberTable();
    resetGame(ResetCause::dialReset);
    EXPECT_EQ(door->climbers[3].height, 0) << "the table in memory is the reset one";
  }), 0);
  expectReset(game);
  EXPECT_NE(game.read("TodayNew.Vek").find("  \\lcThe Mystic Dial reached 100% percent today."), std::string::npos);
}

}  // namespace
