#include "testing/game_files.h"

#include "data/climber_table.h"
#include "data/game_dir.h"
#include "data/game_state.h"
#include "door/program_exits.h"
#include "host/host.h"

int inGame(const GameDirectory& game, const std::function<void()>& body, const Script& script, ClockReading date) {
  setGameDirectory(game.path);
  host = HostSession{};
  host.gameDirectory = game.path;
  installDoorExits();
  return runOnConsole(script, [&] {
    host.logonTime = clockNow();
    host.caller.minutesLeft = 60;
    body();
  }, date).exitCode;
}

void createDataFiles(const GameDirectory& game, ClockReading date) {
  Session session;
  session.gameDirectory = game.path;
  session.start = date;
  session.script.keys(" ").keys("E");
  runSession(session);
}

void changeTables(const GameDirectory& game, const std::function<void()>& change) {
  inGame(game, [&] {
    loadGameState();
    loadClimberTable();
    change();
    saveGameState();
    saveClimberTable();
  });
}
