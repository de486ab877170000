// Start-up's data files: what a first start creates, what a new day's first start does, and what
// a damaged file does to a start.
#include <gtest/gtest.h>

#include "data/climber_table.h"
#include "data/event_notice.h"
#include "data/game_state.h"
#include "door/door_state.h"
#include "testing/climbers.h"
#include "testing/game_files.h"

namespace {

RunResult callOn(const GameDirectory& game, ClockReading date, const Script& script) {
  ScriptedCall call;
  call.gameDirectory = game.path;
  call.start = date;
  call.script = script;
  return runScriptedCall(call);
}

RunResult enterAndLeave(const GameDirectory& game, ClockReading date = {2026, 12, 22, 10, 0, 0, 0}) {
  return callOn(game, date, Script().keys(" ").keys("E"));
}

TEST(StartUp, AFirstStartCreatesEveryDataFile) {
  GameDirectory game;
  EXPECT_EQ(enterAndLeave(game).exitCode, 0);
  EXPECT_EQ(game.read("Error.log"),
            " Vekhold error log initialized on 12-22-26.\r\n\r\n"
            " 12-22-26 Unable to find/open: Items.Vek -- Creating file.\r\n"
            " 12-22-26 Unable to find/open: Scores.Vek -- Creating file.\r\n"
            " 12-22-26 Unable to find/open: Messages.Vek -- Creating file.\r\n"
            " 12-22-26 Unable to find/open: Game.Vek -- Creating file.\r\n");
  EXPECT_EQ(game.read("Scores.Vek").size(), 16400u);
  EXPECT_EQ(game.read("Game.Vek").size(), 239u);
  EXPECT_EQ(game.read("Items.Vek").size(), 840u);
  EXPECT_EQ(game.read("Messages.Vek"), "+++\r\n");
  EXPECT_TRUE(game.exists("Events.Vek"));
  EXPECT_EQ(game.read("Events.Vek"), "");
  EXPECT_FALSE(game.exists("Work.Vek")) << "the exit removes the scratch file";
  EXPECT_EQ(game.read("TodayNew.Vek").rfind("\r\n   \\lbVekhold\\lc v\\lb1.10 climbing log for :", 0), 0u);
  EXPECT_EQ(game.read("YestNew.Vek"), game.read("TodayNew.Vek"));
  EXPECT_EQ(decodeGameState(game.read("Game.Vek")).gameDays, 1) << "no maintenance on the first day";
}

TEST(StartUp, OnlyTheFirstStartOfADayRunsTheMaintenance) {
  GameDirectory game;
  enterAndLeave(game);
  std::string log = game.read("Error.log");
  enterAndLeave(game, {2026, 12, 22, 23, 0, 0, 0});
  EXPECT_EQ(decodeGameState(game.read("Game.Vek")).gameDays, 1);
  EXPECT_EQ(game.read("Error.log"), log) << "nothing was missing the second time";

  ScriptedCall nextDayCall;
  nextDayCall.gameDirectory = game.path;
  nextDayCall.start = {2026, 12, 23, 0, 5, 0, 0};
  // The title screen has cleared it by the time the caller is asked anything: look at what was sent.
  nextDayCall.script.check([] {
    EXPECT_NE(bytesSentSoFar().find("\xFE The Vek-Lord walks down among the lands ..."), std::string::npos);
    EXPECT_EQ(bytesSentSoFar().find("Verifying"), std::string::npos) << "the progress lines are the sysop's";
  });
  nextDayCall.script.keys(" ").keys("E");
  EXPECT_EQ(runScriptedCall(nextDayCall).exitCode, 0);
  GameState g = decodeGameState(game.read("Game.Vek"));
  EXPECT_EQ(g.gameDays, 2);
  EXPECT_EQ(g.lastMaintenanceDay, 23);
  EXPECT_NE(game.read("TodayNew.Vek").find("12-23-26"), std::string::npos);
  EXPECT_NE(game.read("YestNew.Vek").find("12-22-26"), std::string::npos);

  enterAndLeave(game, {2026, 12, 23, 8, 0, 0, 0});
  EXPECT_EQ(decodeGameState(game.read("Game.Vek")).gameDays, 2);
}

TEST(StartUp, ADamagedFileStopsTheGameAndIsLeftForTheSysop) {
  const struct {
    const char* file;
    size_t size;
  } cases[] = {{"Scores.Vek", 16399}, {"Scores.Vek", 16728}, {"Game.Vek", 238}, {"Items.Vek", 841}};
  for (const auto& c : cases) {
    GameDirectory game;
    enterAndLeave(game);
    std::string damaged = game.read(c.file);
    damaged.resize(c.size, 'x');
    game.write(c.file, damaged);
    std::string scores = game.read("Scores.Vek"), state = game.read("Game.Vek");
    // A maintenance would be due; the start stops before the title's pause.
    RunResult result = callOn(game, {2026, 12, 24, 10, 0, 0, 0}, Script());
    EXPECT_EQ(result.exitCode, 3) << c.file << " " << c.size;
    EXPECT_TRUE(screenShows(std::string(c.file) + " is damaged")) << screenDump();
    EXPECT_EQ(game.read(c.file), damaged) << c.file;
    EXPECT_EQ(game.read("Scores.Vek"), scores) << "nothing saved over the tables: " << c.file;
    EXPECT_EQ(game.read("Game.Vek"), state) << c.file;
    EXPECT_NE(game.read("Error.log").find(std::string(c.file) + " is damaged"), std::string::npos) << c.file;
  }
}

// A notice being posted when the door was killed is the one damage start-up mends: the part of it
// is cut off, every whole notice stays, and Error.log says so.
TEST(StartUp, ANoticeCutShortIsCutOffAndTheOthersKept) {
  const size_t parts[] = {1, 118, 236};
  for (size_t part : parts) {
    GameDirectory game;
    enterAndLeave(game);
    const std::string whole = encodeEventNotice({"12-22-26", "Rocky", "first", ""}) +
                              encodeEventNotice({"12-22-26", "Other", "second", "more"});
    game.write("Events.Vek", whole + encodeEventNotice({"12-22-26", "Rocky", "third", ""}).substr(0, part));
    EXPECT_EQ(enterAndLeave(game).exitCode, 0) << part;
    EXPECT_EQ(game.read("Events.Vek"), whole) << part;
    EXPECT_NE(game.read("Error.log").find(" 12-22-26 Events.Vek ended in " + std::to_string(part) +
                                          " bytes of a notice cut short, which were removed -- Program continued.\r\n"),
              std::string::npos)
        << part << ": " << game.read("Error.log");
    std::string log = game.read("Error.log");
    enterAndLeave(game);
    EXPECT_EQ(game.read("Error.log"), log) << part << ": a whole file is not mended again";
  }
}

TEST(StartUp, CopiesLeftByACutShortSaveAreRemoved) {
  GameDirectory game;
  enterAndLeave(game);
  game.write(".Scores.Vek.4242.new", "half a table");
  game.write(".Game.Vek.77.new", "");
  enterAndLeave(game);
  EXPECT_FALSE(game.exists(".Scores.Vek.4242.new"));
  EXPECT_FALSE(game.exists(".Game.Vek.77.new"));
  EXPECT_EQ(game.read("Scores.Vek").size(), 16400u);
}

TEST(StartUp, TheFarewellGivesTheClimbersTurns) {
  GameDirectory game;
  enterAndLeave(game);
  EXPECT_TRUE(screenShows("Come again, you have 42 turns left today.")) << "a newcomer's first day: 35 + 7";
  seat(game, 6, {.alias = "Test Caller", .turns = 9});
  enterAndLeave(game);
  EXPECT_TRUE(screenShows("Come again, you have 9 turns left today.")) << screenDump();
}

}  // namespace
