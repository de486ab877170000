// The scripted-call harness: runs the door's real code in-process for one call, with a fake
// caller, a game directory of real files, a script of keys and pauses, and forced random draws,
// then lets the test look at the screen, the files and the exit code. The editor runs the same
// way, the script standing for the sysop at the keyboard.
//
// Time is virtual: it moves only while the door waits, as the script says. A `wait` step lets
// that much time pass before the next keys arrive, so "wait 151 s" reaches the no-input exit at
// once. Keys arrive when the door next blocks waiting for input (never on a mere look), as if
// typed at the prompt that is showing; a `check` step runs at that moment, with the screen
// brought up to date. When the script runs out the caller hangs up.
//
// Every step must be reached: a run that ends with steps still to come fails the test there and
// then, naming the first step left (a check that never ran would otherwise pass in silence). A
// script whose end the door may legitimately not reach says so with `mayEndHere`.
//
// Every forced draw must be taken too: a run (of the door, the editor or a body on the console)
// that ends with draws still queued fails, as a draw nobody took means the path the test meant
// was not the one run. A test whose spare draws are intended (a draw that only a wrong path
// would take) says why with `drawsMaySpare`.
#pragma once
#include <functional>
#include <map>
#include <source_location>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/screen.h"
#include "host/clock.h"
#include "host/drop_file.h"

struct ScriptStep {
  enum class Kind { keys, typeAhead, wait, check, hangUp, mayEndHere } kind;
  std::string bytes;
  Centis duration = 0;
  std::function<void()> check;
  std::source_location where = {};  // the test line that wrote the step, for the failure
  size_t afterSent = 0;  // typeAhead: typed once the caller has received this many bytes
};

struct Script {
  std::vector<ScriptStep> steps;
  std::string whyDrawsMaySpare;  // empty: every forced draw must be taken by the run's end
  Script& keys(std::string_view bytes, std::source_location where = std::source_location::current());  // no bytes: no step
  // Keys already typed: there for the door's very next look, even one that does not wait.
  Script& typeAhead(std::string_view bytes, std::source_location where = std::source_location::current());
  // Keys typed while output comes in, once `sent` bytes of it have reached the caller: there for
  // the door's first look after that (or its next wait).
  Script& typeAheadOnceSent(size_t sent, std::string_view bytes, std::source_location where = std::source_location::current());
  Script& enter(std::source_location where = std::source_location::current()) { return keys("\r", where); }
  Script& line(std::string_view text, std::source_location where = std::source_location::current());  // the text, then Enter
  // A lone Esc: the key, then the pause that tells it from the start of an escape sequence.
  Script& esc(std::source_location where = std::source_location::current());
  Script& wait(double seconds, std::source_location where = std::source_location::current());
  Script& check(std::function<void()> action, std::source_location where = std::source_location::current());
  Script& hangUp(std::source_location where = std::source_location::current());
  // The door may end at this point: the keys and waits after it are used only if it goes on.
  // A check after it must still run.
  Script& mayEndHere(std::source_location where = std::source_location::current());
  // The run may end with forced draws not taken, for the reason given (it is no step).
  Script& drawsMaySpare(std::string_view why);
};

struct ScriptedCall {
  std::string gameDirectory;
  // The caller, given to the door directly; a test of the drop files sets SLBBS in
  // `environment` and clears `useCaller` instead.
  DropFileInfo caller = defaultCaller();
  bool useCaller = true;
  std::vector<std::string> arguments;  // the command line's words (RESET)
  std::string dropPath;                 // the command line's -D
  int node = 0;                         // the command line's -N; 0 for none
  std::map<std::string, std::string> environment;
  ClockReading start{2026, 12, 22, 10, 0, 0, 0};
  std::vector<int> draws;
  Script script;

  static DropFileInfo defaultCaller();
};

struct RunResult {
  int exitCode = -1;
  std::string sent;              // every byte that went to the caller
  std::vector<size_t> sendEnds;  // where in `sent` each of the door's sends ended
};

RunResult runScriptedCall(const ScriptedCall& call);

// One run of the editor in the game directory; when the script runs out the sysop's terminal
// goes away.
struct ScriptedEditor {
  std::string gameDirectory;
  std::map<std::string, std::string> environment;
  ClockReading start{2026, 12, 22, 10, 0, 0, 0};
  std::vector<int> draws;
  Script script;
};

RunResult runScriptedEditor(const ScriptedEditor& call);

// Runs `body` (console primitives, say) alone on a fresh console with the script as the caller:
// no door around it, so the waits end the run with exit code 1 instead of the door's exits.
RunResult runOnConsole(const Script& script, const std::function<void()>& body,
                           ClockReading start = {2026, 12, 22, 10, 0, 0, 0});

// The bytes sent so far in the session that is running (for checks inside a script).
const std::string& bytesSentSoFar();

// The console model the checks below look at: the terminal in use, or once a call is over and
// its terminal gone, the model as that call left it.
const ConsoleState& consoleShown();

// ---- the screen, as the caller sees it ----

std::string screenRow(int row);                        // 80 CP437 bytes
std::string screenText(int column, int row, int length);
std::string screenRowTrimmed(int row);                 // trailing blanks taken off
bool screenShows(std::string_view text);               // anywhere on rows 1..25
int rowShowing(std::string_view text);                 // the first row that shows it, or 0
Cell screenCell(int column, int row);
int foregroundAt(int column, int row);
int backgroundAt(int column, int row);
bool blinkAt(int column, int row);
// The sysop's local view, local-only output (the status bar in row 25) included.
std::string localRow(int row);
Cell localCell(int column, int row);
std::string screenDump();                              // the caller's screen, for failure messages
