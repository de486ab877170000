#include "testing/session_harness.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "console/console.h"
#include "console/terminal.h"
#include "console/input.h"
#include "door/shell/door.h"
#include "editor/editor.h"
#include "host/program_end.h"
#include "host/connection.h"
#include "host/random.h"

namespace {

// ---- the scripted connection ----

struct ScriptedConnection {
  const Script* script = nullptr;
  size_t next = 0;
  Centis waitEnds = -1;
  bool hungUp = false;
  std::string sent;
  std::vector<size_t> sendEnds;
  long looksWithoutTime = 0;
};

ScriptedConnection running;  // the call the script is playing

// The console model as the last call left it, for the checks made once it is over.
ConsoleState finishedConsole;

void advanceTo(Centis when) {
  Centis now = clockCentis();
  if (when > now) advanceVirtualClock(when - now);
}

void scriptedWaitForInput(Centis deadline, std::string& received) {
  Centis now = clockCentis();
  if (running.hungUp) return;
  const std::vector<ScriptStep>& steps = running.script->steps;
  if (running.next < steps.size() && steps[running.next].kind == ScriptStep::Kind::typeAhead &&
      (running.sent.size() >= steps[running.next].afterSent || deadline > now)) {
    received += steps[running.next++].bytes;
    return;
  }
  if (deadline <= now) {
    // A program that only ever looks would never let virtual time move: that is a hang.
    if (++running.looksWithoutTime > 50000000) throw std::runtime_error("the door looks for keys without ever waiting");
    return;
  }
  running.looksWithoutTime = 0;
  for (;;) {
    if (running.next >= steps.size()) {
      running.hungUp = true;
      return;
    }
    const ScriptStep& step = steps[running.next];
    switch (step.kind) {
      case ScriptStep::Kind::keys:
      case ScriptStep::Kind::typeAhead:
        received += step.bytes;
        ++running.next;
        return;
      case ScriptStep::Kind::check:
        ++running.next;
        step.check();
        continue;
      case ScriptStep::Kind::hangUp:
        ++running.next;
        running.hungUp = true;
        return;
      case ScriptStep::Kind::mayEndHere:
        ++running.next;
        continue;
      case ScriptStep::Kind::wait:
        if (running.waitEnds < 0) running.waitEnds = clockCentis() + step.duration;
        if (deadline < running.waitEnds) {
          advanceTo(deadline);
          return;
        }
        advanceTo(running.waitEnds);
        running.waitEnds = -1;
        ++running.next;
        continue;
    }
  }
}

void scriptedSleepUntil(Centis deadline) { advanceTo(deadline); }
void scriptedSend(std::string_view bytes) {
  running.sent.append(bytes);
  running.sendEnds.push_back(running.sent.size());
}
bool scriptedOnline() { return !running.hungUp; }

const ConnectionOps scriptedConnection{scriptedWaitForInput, scriptedSleepUntil, scriptedSend, scriptedOnline, nullptr};

const ScreenGrid& callerGrid() { return consoleShown().callerScreen; }

// The script becomes the caller (or the sysop at the keyboard) until endScriptedCall.
void beginScriptedCall(const Script& script, ClockReading start, const std::vector<int>& draws) {
  running = ScriptedConnection{};
  running.script = &script;
  startVirtualClock(start);
  clearForcedRandomDraws();
  for (int draw : draws) forceRandomDraws({draw});
  installConnection(&scriptedConnection);
}

const char* stepName(ScriptStep::Kind kind) {
  switch (kind) {
    case ScriptStep::Kind::keys: return "keys";
    case ScriptStep::Kind::typeAhead: return "type-ahead";
    case ScriptStep::Kind::wait: return "wait";
    case ScriptStep::Kind::check: return "check";
    case ScriptStep::Kind::hangUp: return "hang-up";
    case ScriptStep::Kind::mayEndHere: return "may-end-here";
  }
  return "step";
}

std::string printable(std::string_view bytes) {
  std::string text;
  for (unsigned char c : bytes) {
    if (c >= ' ' && c < 0x7F && c != '\\') {
      text += static_cast<char>(c);
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
      text += escaped;
    }
  }
  return text;
}

// The steps up to the first `mayEndHere` must all be reached, and every check wherever it is; a
// wait counts once it has begun, since the door may end during it (the no-input exit does).
void failOnUnreachedSteps(int exitCode) {
  const std::vector<ScriptStep>& steps = running.script->steps;
  bool spare = false;
  size_t unreached = running.next + (running.waitEnds >= 0 ? 1 : 0);
  for (size_t at = 0; at < unreached && at < steps.size(); ++at)
    if (steps[at].kind == ScriptStep::Kind::mayEndHere) spare = true;
  for (; unreached < steps.size(); ++unreached) {
    if (steps[unreached].kind == ScriptStep::Kind::mayEndHere) spare = true;
    else if (!spare || steps[unreached].kind == ScriptStep::Kind::check) break;
  }
  if (unreached >= steps.size()) return;
  const ScriptStep& first = steps[unreached];
  std::string what = stepName(first.kind);
  if (!first.bytes.empty()) what += " \"" + printable(first.bytes) + "\"";
  ADD_FAILURE_AT(first.where.file_name(), static_cast<int>(first.where.line()))
      << "the " << what << " step (" << unreached + 1 << " of " << steps.size()
      << ") was never reached: the run ended first, exit code " << exitCode << ", screen:\n"
      << screenDump();
}

// A forced draw left over means the run took another path than the one its draws were for.
void failOnSpareDraws(int exitCode) {
  size_t left = forcedRandomDrawsLeft();
  clearForcedRandomDraws();
  if (left == 0 || !running.script->whyDrawsMaySpare.empty()) return;
  ADD_FAILURE() << left << " forced draw" << (left == 1 ? " was" : "s were")
                << " never taken: the run ended first, exit code " << exitCode
                << " (a script whose draws may be spare says why with drawsMaySpare), screen:\n"
                << screenDump();
}

RunResult endScriptedCall(int exitCode) {
  finishedConsole = terminal().console;
  installConnection(nullptr);
  installClock(nullptr);
  failOnUnreachedSteps(exitCode);
  failOnSpareDraws(exitCode);
  RunResult result;
  result.exitCode = exitCode;
  result.sent = running.sent;
  result.sendEnds = running.sendEnds;
  return result;
}

}  // namespace

Script& Script::keys(std::string_view bytes, std::source_location where) {
  if (bytes.empty()) return *this;  // nothing to give, so nothing to be reached
  steps.push_back({ScriptStep::Kind::keys, std::string(bytes), 0, {}, where});
  return *this;
}
Script& Script::typeAhead(std::string_view bytes, std::source_location where) {
  steps.push_back({ScriptStep::Kind::typeAhead, std::string(bytes), 0, {}, where});
  return *this;
}
Script& Script::typeAheadOnceSent(size_t sent, std::string_view bytes, std::source_location where) {
  steps.push_back({ScriptStep::Kind::typeAhead, std::string(bytes), 0, {}, where, sent});
  return *this;
}
Script& Script::line(std::string_view text, std::source_location where) { return keys(std::string(text) + "\r", where); }
Script& Script::esc(std::source_location where) { return keys("\x1b", where).wait(1, where); }
Script& Script::wait(double seconds, std::source_location where) {
  steps.push_back({ScriptStep::Kind::wait, {}, static_cast<Centis>(seconds * 100 + 0.5), {}, where});
  return *this;
}
Script& Script::check(std::function<void()> action, std::source_location where) {
  steps.push_back({ScriptStep::Kind::check, {}, 0, std::move(action), where});
  return *this;
}
Script& Script::hangUp(std::source_location where) {
  steps.push_back({ScriptStep::Kind::hangUp, {}, 0, {}, where});
  return *this;
}
Script& Script::mayEndHere(std::source_location where) {
  steps.push_back({ScriptStep::Kind::mayEndHere, {}, 0, {}, where});
  return *this;
}
Script& Script::drawsMaySpare(std::string_view why) {
  if (why.empty()) throw std::invalid_argument("drawsMaySpare without a reason");
  whyDrawsMaySpare = why;
  return *this;
}

DropFileInfo ScriptedCall::defaultCaller() {
  DropFileInfo caller;
  caller.userName = "Test Caller";
  caller.ansi = true;
  caller.minutesLeft = 60;
  caller.node = 1;
  return caller;
}

RunResult runScriptedCall(const ScriptedCall& scripted) {
  Terminal terminal;
  beginScriptedCall(scripted.script, scripted.start, scripted.draws);
  DoorSetup setup;
  setup.arguments = scripted.arguments;
  setup.host.environment = scripted.environment;
  setup.host.gameDirectory = scripted.gameDirectory;
  setup.host.dropPath = scripted.dropPath;
  setup.host.node = scripted.node;
  setup.host.caller = scripted.useCaller ? &scripted.caller : nullptr;
  setup.realTransport = false;
  return endScriptedCall(runDoor(setup));
}

RunResult runScriptedEditor(const ScriptedEditor& scripted) {
  Terminal terminal;
  beginScriptedCall(scripted.script, scripted.start, scripted.draws);
  EditorSetup setup;
  setup.host.environment = scripted.environment;
  setup.host.gameDirectory = scripted.gameDirectory;
  setup.realTransport = false;
  return endScriptedCall(runEditor(setup));
}

RunResult runOnConsole(const Script& script, const std::function<void()>& body, ClockReading start) {
  Terminal terminal;
  beginScriptedCall(script, start, {});
  int exitCode = 0;
  try {
    body();
  } catch (const ProgramEnd& end) {
    exitCode = end.exitCode;
  }
  flushOutput();
  return endScriptedCall(exitCode);
}

const std::string& bytesSentSoFar() { return running.sent; }

const ConsoleState& consoleShown() { return terminalInUse() ? terminal().console : finishedConsole; }

std::string screenRow(int row) {
  if (row < 1 || row > screenRows) throw std::out_of_range("no screen row " + std::to_string(row));
  const ScreenGrid& grid = callerGrid();
  std::string text;
  for (int column = 1; column <= screenColumns; ++column) text += static_cast<char>(cellAt(grid, column, row).glyph);
  return text;
}

std::string screenText(int column, int row, int length) { return screenRow(row).substr(column - 1, length); }

std::string screenRowTrimmed(int row) {
  std::string text = screenRow(row);
  while (!text.empty() && (text.back() == ' ' || text.back() == 0)) text.pop_back();
  return text;
}

int rowShowing(std::string_view text) {
  for (int row = 1; row <= screenRows; ++row)
    if (screenRow(row).find(text) != std::string::npos) return row;
  return 0;
}

bool screenShows(std::string_view text) { return rowShowing(text) != 0; }

Cell screenCell(int column, int row) {
  if (row < 1 || row > screenRows || column < 1 || column > screenColumns)
    throw std::out_of_range("no screen cell " + std::to_string(column) + "," + std::to_string(row));
  return cellAt(callerGrid(), column, row);
}
int foregroundAt(int column, int row) { return attrForeground(screenCell(column, row).attr); }
int backgroundAt(int column, int row) { return attrBackground(screenCell(column, row).attr); }
bool blinkAt(int column, int row) { return attrBlink(screenCell(column, row).attr); }

Cell localCell(int column, int row) { return cellAt(consoleShown().localScreen, column, row); }

std::string localRow(int row) {
  std::string text;
  for (int column = 1; column <= screenColumns; ++column)
    text += static_cast<char>(cellAt(consoleShown().localScreen, column, row).glyph);
  return text;
}

std::string screenDump() {
  std::string dump;
  for (int row = 1; row <= screenRows; ++row) {
    char label[8];
    std::snprintf(label, sizeof label, "%2d|", row);
    dump += label + screenRowTrimmed(row) + "\n";
  }
  return dump;
}
