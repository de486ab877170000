#include "door/shell/startup.h"

#include "console/console.h"
#include "console/input.h"
#include "console/pause_prompt.h"
#include "data/error_log.h"
#include "data/in_use_lock.h"
#include "door/shell/door_state.h"
#include "host/host.h"
#include "host/program_end.h"

namespace {

void refuseWithoutAnsi() {
  writeLine();
  textColor(10);
  writeLine(" The Vek-Lords voice booms from the heavens above...:");
  writeLine();
  textColor(11);
  writeLine(" \"To play on my mountain one must have minimum ANSI compatibility, if you ");
  writeLine(" can support at least Monochrome then change your settings on the BBS... \"");
  writeLine();
  pausePrompt();
  endProgram(5);
}

void refuseWithoutConfiguration() {
  textColor(12);
  writeLine(" File VEKHOLD.CFG not found -- please run VHEDIT.EXE to setup your game.");
  writeLine();
  delayMilliseconds(600);
  endProgram(6);
}

void refuseGameInUse() {
  clearScreen();
  writeLine();
  textColor(10);
  writeLine(" Vekhold is currently in use by another climber.  If you are the only");
  writeLine("user on-line - then please advise the SySop to delete the INUSE.VEK file.");
  writeLine();
  writeLine("  Thank you for playing... ");
  writeLine();
  pausePrompt();
  endProgram(0);
}

}  // namespace

void startUp(const std::vector<std::string>& arguments) {
  CallerRecord caller = readCallerRecord();
  door.me = caller.userName;
  if (caller.ansi != 1) refuseWithoutAnsi();
  if (!checkFile("VEKHOLD.CFG", 1)) refuseWithoutConfiguration();
  if (takeInUseLock(door.me) == LockOutcome::inUse) refuseGameInUse();
  door.startupComplete = true;
}
