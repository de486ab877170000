#include "editor/editor.h"

#include <strings.h>

#include "console/colours.h"
#include "console/console.h"
#include "console/input.h"
#include "console/program_run.h"
#include "data/door_config.h"
#include "data/error_log.h"
#include "data/game_dir.h"
#include "data/in_use_lock.h"
#include "editor/editor_pause.h"
#include "editor/editor_state.h"
#include "editor/main_menu.h"
#include "editor/system_configuration.h"
#include "host/connection.h"
#include "host/host.h"
#include "host/program_end.h"
#include "host/random.h"


namespace {

// The sysop's own terminal: UTF-8 unless the setting asks for CP437.
Charset chooseCharset(const HostSetup& setup) {
  auto wanted = setup.environment.find("VEKHOLD_CHARSET");
  bool cp437 = wanted != setup.environment.end() && strcasecmp(wanted->second.c_str(), "cp437") == 0;
  return cp437 ? Charset::cp437 : Charset::utf8;
}

// Nobody is there to answer any more: the lock must not keep callers out after the editor.
void terminalGone() {
  releaseInUseLock(editor->lock);
  endProgram(1);
}

const WaitHooks editorHooks{.everyEightSeconds = [] {}, .noInput = terminalGone, .carrierLost = terminalGone};

void reportFatal(const std::string& message) {
  textColor(colour::lightRed);
  writeLine();
  writeLine(" VH Edit has stopped: " + message);
  flushOutput();
  appendErrorLogEntry("Error: " + message + " -- VH Edit halted.");
}

void openConsole(const EditorSetup& setup) {
  if (setup.realTransport) {
    TransportSetup terminal;
    terminal.sysopConsole = true;
    openRealConnection(terminal);
  }
  configureOutput(true, chooseCharset(setup.host));
  setWindow(1, 1, 80, 25);
  textBackground(colour::black);
  reseedRandomFromClock();
}

void refuseGameInUse() {
  clearScreen();
  textColor(colour::lightCyan);
  writeLine("  The INUSE flag is set.  This indicates that someone on your system is");
  writeLine("currently in Vekhold.  Editing of ANY of Vekholds data files while");
  writeLine("someone is using it will result in coruption.");
  writeLine();
  textColor(colour::lightBlue);
  writeLine("  If no one is in the door, kindly delete the file INUSE.VEK");
  writeLine();
  editorPause();
  endProgram(1);
}

void refuseWithoutHostData() {
  textColor(colour::lightCyan);
  writeLine(" VH Edit was not able to open the BBS's node directory.  Please verify that");
  writeLine(" SLBBS names this node's directory, or leave it unset; it names none:");
  writeLine("   " + hostState().dropPlace);
  writeLine();
  textColor(colour::lightBlue);
  writeLine(" Example - Environment Variable: SLBBS=/bbs/node1 ");
  writeLine();
  writeLine("  Where '/bbs/node1' is the directory the BBS writes this node's drop file in");
  writeLine();
  writeLine(" This variable should be different for each node, and should be set in");
  writeLine(" the script the BBS runs for this node.");
  writeLine();
  editorPause();
  releaseInUseLock(editor->lock);
  endProgram(2);
}

void firstRun() {
  textColor(colour::lightBlue);
  writeLine();
  writeLine(" ** Config file not found, this must be a new installation ... **");
  writeLine();
  textColor(colour::lightCyan);
  editorPause();
  createConfig();
  systemConfiguration(true);
}

}  // namespace

void vhedit(const EditorSetup& setup) {
  openConsole(setup);
  if (takeInUseLock(editor->lock, editorHolderName, ForeignLockRule::blocks) == LockOutcome::inUse) refuseGameInUse();
  // Before the sysop edits a file, a change a killed door left half made is made whole.
  finishInterruptedCommit();
  HostSetup hostSetup = setup.host;
  hostSetup.withoutCall = true;
  if (openHostData(hostSetup) != HostOpenResult::ok) refuseWithoutHostData();
  clearScreen();
  if (!gameFileExists(configFileName)) firstRun();
  mainMenu();
  releaseInUseLock(editor->lock);
  textColor(colour::lightGrey);
  clearScreen();
  endProgram(0);
}

int runEditor(const EditorSetup& setup) {
  EditorState run;
  setGameDirectory(setup.host.gameDirectory);
  installWaitHooks(&editorHooks);
  installFatalReporter(reportFatal);
  return runToEnd({.body = [&] { vhedit(setup); },
                   .reportFatal = reportFatal,
                   .realTransport = setup.realTransport,
                   .atTheSysopsTerminal = [] { return true; },
                   .giveBack = [] { abandonInUseLock(editor->lock); }});
}
