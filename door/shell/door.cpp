#include "door/shell/door.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include <strings.h>

#include "console/colours.h"
#include "console/console.h"
#include "console/input.h"
#include "console/pause_prompt.h"
#include "console/program_run.h"
#include "data/error_log.h"
#include "data/game_dir.h"
#include "data/in_use_lock.h"
#include "door/door_state.h"
#include "door/program_exits.h"
#include "door/shell/exit_screen.h"
#include "door/shell/opening_menu.h"
#include "door/shell/startup.h"
#include "door/status_bar.h"
#include "door/shell/title_screen.h"
#include "host/program_end.h"
#include "host/random.h"


namespace {

Charset chooseCharset(const HostSetup& setup) {
  auto wanted = setup.environment.find("VEKHOLD_CHARSET");
  if (wanted != setup.environment.end()) {
    if (strcasecmp(wanted->second.c_str(), "cp437") == 0) return Charset::cp437;
    if (strcasecmp(wanted->second.c_str(), "utf8") == 0) return Charset::utf8;
  }
  return door->host.local ? Charset::utf8 : Charset::cp437;
}

// A caller's terminal may also be the door's stderr; nothing but the game's screen may reach
// it, so stray library output goes nowhere.
void silenceStandardError() {
  int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (null < 0) return;
  dup2(null, 2);
  close(null);
}

// The BBS named no node directory or drop file the door can use, or no drop file is in the
// directory: what is missing, for the sysop, in the layout of every refusal.
void refuseWithoutHostData(HostOpenResult opened) {
  const std::string& by = door->host.dropPlaceNamedBy;
  textColor(colour::lightCyan);
  writeLine(" Vekhold was not able to open the BBS's drop file for this call.  Please verify");
  if (opened == HostOpenResult::noDropFile)
    writeLine(" that the BBS writes DOOR32.SYS, DOOR.SYS or DORINFOx.DEF " + std::string(door->host.dropPlaceIsFile ? "as" : "in"));
  else if (by == "-D")
    writeLine(" that -D names this node's drop file or its directory; it names neither:");
  else
    writeLine(" that SLBBS names this node's directory; it names none:");
  writeLine("   " + door->host.dropPlace);
  writeLine();
  textColor(colour::lightBlue);
  writeLine(" Example - Command Line: vekhold -D /bbs/node1/door32.sys ");
  writeLine();
  writeLine("  Where '/bbs/node1' is the directory the BBS writes this node's drop file in");
  writeLine();
  endProgram(0);
}

// A node number no BBS has: the caller hears it and can read it before the BBS clears the screen.
void refuseNodeOutOfRange(bool givenWithN) {
  const HostState& host = door->host;
  textColor(colour::lightCyan);
  writeLine(" Vekhold cannot run on node " + std::to_string(host.caller.node) + ": a node's number is 1 to " +
            std::to_string(highestNode) + ".");
  if (givenWithN) {
    writeLine(" Please verify the node number given with -N on the door's command line.");
  } else {
    writeLine(" Please verify the node number the BBS writes in the drop file for this call" +
              std::string(host.dropPlace.empty() ? "." : ":"));
    if (!host.dropPlace.empty()) writeLine("   " + host.dropPlace);
  }
  writeLine();
  pausePrompt();
  endProgram(1);
}

// The node list is the door's own: whatever keeps the node's entry out of it is the sysop's to
// mend, reported like any file the door cannot use.
[[noreturn]] void refuseBrokenNodeList(const RegistryFault& fault) {
  if (!fault.problem.empty()) fatalDamagedFile(fault.file, fault.problem);
  errno = fault.error;
  fatalFileError(fault.file, fault.failed);
}

// Step 1 to 3 of the main sequence: who is calling, over what, and the host's files.
void openHost(const DoorSetup& setup) {
  HostOpenResult opened = openHostData(setup.host);
  if (setup.realTransport) {
    if (!door->host.local) silenceStandardError();
    openRealConnection(door->host.transport);
  }
  configureOutput(door->host.local, chooseCharset(setup.host));
  setPlainTextOutput(true);  // until the caller is known to take ANSI
  reseedRandomFromClock();
  textBackground(colour::black);
  clearScreen();
  if (opened == HostOpenResult::noNodeDirectory || opened == HostOpenResult::noDropFile) refuseWithoutHostData(opened);
  if (opened == HostOpenResult::unsupportedVersion) {
    writeLine("Version mismatch -- Please run CONFIG program");
    endProgram(1);
  }
  if (opened == HostOpenResult::nodeOutOfRange) refuseNodeOutOfRange(door->host.caller.node == setup.host.node);
  if (!enterNodeRegistry()) refuseBrokenNodeList(door->host.registry.fault);
}

void mainSequence(const DoorSetup& setup) {
  openHost(setup);
  startUp(setup.arguments);
  drawStatusBar(whereX(), whereY());
  titleScreen();
  openingMenu();
  exitScreen();
  leaveNodeRegistry();
  textColor(colour::darkGrey);
  writeText(" ");
}

}  // namespace

int runDoor(const DoorSetup& setup) {
  DoorState run;
  setGameDirectory(setup.host.gameDirectory);
  installDoorExits();
  return runToEnd({.body = [&] { mainSequence(setup); },
                   .reportFatal = reportFatal,
                   .realTransport = setup.realTransport,
                   .atTheSysopsTerminal = [] { return door->host.local; },
                   .giveBack = [] { abandonInUseLock(door->lock); }});
}
