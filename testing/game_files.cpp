#include "testing/game_files.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "data/climber_table.h"
#include "data/game_dir.h"
#include "data/game_state.h"
#include "door/door_state.h"
#include "door/program_exits.h"

int inGameToItsEnd(const GameDirectory& game, const std::function<void()>& body, const Script& script,
                   ClockReading date) {
  setGameDirectory(game.path);
  DoorState run;
  run.host.gameDirectory = game.path;
  installFatalReporter(reportFatal);
  return runOnConsole(script, [&] {
    run.host.logonTime = clockNow();
    run.host.logonCentis = clockCentis();
    run.host.caller.minutesLeft = 60;
    body();
  }, date).exitCode;
}

int inGame(const GameDirectory& game, const std::function<void()>& body, const Script& script, ClockReading date) {
  bool returned = false;
  int exitCode = inGameToItsEnd(game, [&] {
    body();
    returned = true;
  }, script, date);
  if (!returned) ADD_FAILURE() << "the program ended inside the test's body, exit code " << exitCode << ":\n" << screenDump();
  return exitCode;
}

ClimberRecord& playAsNewClimber(const std::string& name, int slot) {
  door->gameState = loadGameState();
  door->climbers = loadClimberTable();
  initNewClimber(door->climbers, slot, name, door->gameState);
  door->current = slot;
  return door->climbers[slot];
}

void createDataFiles(const GameDirectory& game, ClockReading date) {
  ScriptedCall call;
  call.gameDirectory = game.path;
  call.start = date;
  call.script.keys(" ").keys("E");
  runScriptedCall(call);
}

void changeTables(const GameDirectory& game, const std::function<void()>& change) {
  inGame(game, [&] {
    door->gameState = loadGameState();
    door->climbers = loadClimberTable();
    change();
    saveGameState(door->gameState);
    saveClimberTable(door->climbers);
  });
}

ClimberRecord climberInFile(const GameDirectory& game, int slot) {
  std::string bytes = game.read("Scores.Vek");
  if (bytes.size() != climberSlots * climberRecordSize) throw std::runtime_error("Scores.Vek is not 50 records");
  return decodeClimber(std::string_view(bytes).substr((slot - 1) * climberRecordSize, climberRecordSize));
}
