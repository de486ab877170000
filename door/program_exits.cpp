#include "door/program_exits.h"

#include "console/colours.h"
#include "console/console.h"
#include "console/input.h"
#include "console/layout.h"
#include "data/climber_table.h"
#include "data/error_log.h"
#include "data/file_names.h"
#include "data/game_dir.h"
#include "data/game_state.h"
#include "data/in_use_lock.h"
#include "data/saved_tables.h"
#include "door/door_state.h"
#include "host/host.h"
#include "host/program_end.h"

namespace {

void everyEightSeconds() {
  refreshTimeLeft(whereX(), whereY());
  checkTimeUp();
}
void noInput() { forcedExit(ForcedExitReason::noInput); }
void carrierLost() { forcedExit(ForcedExitReason::carrierLost); }

const WaitHooks doorHooks{everyEightSeconds, noInput, carrierLost};

}  // namespace

void reportFatal(const std::string& message) {
  // The caller must see it whatever was being drawn: the day's maintenance draws for the sysop
  // alone while it writes the files.
  setLocalOnly(false);
  textColor(colour::lightRed);
  writeLine();
  writeLine(" Vekhold has stopped: " + message);
  flushOutput();
  appendErrorLogEntry("Error: " + message + " -- Program halted.");
}

void forcedExit(ForcedExitReason reason) {
  textColor(colour::lightRed + colour::blink);
  gotoXY(1, 24);
  clearToEndOfLine();
  writeText(reason == ForcedExitReason::noInput
                ? " \"No input for 2 minutes - Guess your more than mentally slow... bye!\""
                : " Error - Carrier Dropped ");
  if (door->startupComplete) {
    leaveNodeRegistry();
    // Saved before the lock goes: once it is gone another node may load the files.
    saveTablesTogether(door->climbers, door->gameState);
    removeGameFile(workFileName);
    releaseInUseLock(door->lock);
  }
  delayMilliseconds(200);
  endProgram(1);
}

void checkTimeUp() {
  if (minutesLeft() > 0) return;
  gotoXY(1, 24);
  clearToEndOfLine();
  textColor(colour::lightRed);
  writeText(" \"I've grown tired of you... come again tomorrow.\"");
  if (door->startupComplete) {
    leaveNodeRegistry();
    // Both tables, as the other forced ends save them: the game state holds the other half of what
    // the call paid for (the magic given to the Trading Post, the staffs' uses of the day).
    saveTablesTogether(door->climbers, door->gameState);
    releaseInUseLock(door->lock);
  }
  endProgram(0);
}

void installDoorExits() {
  installWaitHooks(&doorHooks);
  installFatalReporter(reportFatal);
}
