// The bytes a scripted call sends a CP437 caller, against a cheapest-step count the bench works
// out from the same screens: for every send, the cells that changed on the caller's terminal,
// each drawn with its glyph, the cheapest single cursor step to it when the cursor is elsewhere
// (an absolute position, or relative steps with CR, LF and BS among them) and the cheapest SGR
// to its colours when the pen holds others, or the blank end of a row as one erase when that is
// cheaper; the first send also clears the screen. The door may do better still (a clear of the
// whole screen, rewriting a few glyphs rather than moving); it must not do worse. Held against:
// at most 1.0 times the count.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "console/console.h"
#include "console/terminal.h"
#include "testing/game_directory.h"
#include "testing/session_harness.h"

namespace {

constexpr double mostTimesTheCount = 1.0;

size_t digits(int n) { return n >= 10 ? 2 : 1; }
size_t relative(int count) { return 3 + (count != 1 ? digits(count) : 0); }
size_t absolute(int column, int row) {
  return 3 + (row != 1 || column != 1 ? digits(row) : 0) + (column != 1 ? 1 + digits(column) : 0);
}

// From (c0, r0), 0 when unknown, to (c, r).
size_t cheapestStep(int c0, int r0, int c, int r) {
  if (c0 == c && r0 == r) return 0;
  size_t best = absolute(c, r);
  if (c0 == 0) return best;
  size_t vertical = r < r0 ? relative(r0 - r) : r > r0 ? std::min<size_t>(relative(r - r0), r - r0) : 0;
  size_t horizontal = c > c0 ? relative(c - c0) : c < c0 ? std::min<size_t>(relative(c0 - c), c0 - c) : 0;
  size_t fromColumnOne = 1 + (c > 1 ? relative(c - 1) : 0);
  return std::min({best, vertical + horizontal, vertical + fromColumnOne});
}

// The cheapest SGR from the pen `from` to `to` on a CP437 client: a reset and what differs from
// grey on black, or the changes alone when no bright or blink has to go.
size_t cheapestSgr(uint8_t from, uint8_t to) {
  if (from == to) return 0;
  int fg = attrForeground(to), bg = attrBackground(to), oldFg = attrForeground(from);
  auto bytesOf = [](int params, int twoDigit) { return static_cast<size_t>(3 + params + twoDigit + (params > 0 ? params - 1 : 0)); };
  int params = 1 + (fg >= 8) + attrBlink(to) + ((fg & 7) != 7) + (bg != 0);
  size_t reset = bytesOf(params, ((fg & 7) != 7) + (bg != 0));
  if ((oldFg >= 8 && fg < 8) || (attrBlink(from) && !attrBlink(to))) return reset;
  int colourParams = ((fg & 7) != (oldFg & 7)) + (bg != attrBackground(from));
  int changes = (fg >= 8 && oldFg < 8) + (attrBlink(to) && !attrBlink(from)) + colourParams;
  return std::min(reset, bytesOf(changes, colourParams));
}

struct Count {
  size_t bytes = 0;
  int cells = 0;
};

// The changed cells from (c, r) to the row's end when all of it is blank on one background (an
// erase can draw it), else 0.
int blankEnd(const ScreenGrid& before, const ScreenGrid& after, int c, int r) {
  int bg = attrBackground(cellAt(after, c, r).attr), changed = 0;
  for (int x = c; x <= screenColumns; ++x) {
    const Cell& cell = cellAt(after, x, r);
    if (!glyphIsBlank(cell.glyph) || attrBackground(cell.attr) != bg) return 0;
    changed += !cellsLookAlike(cellAt(before, x, r), cell);
  }
  return changed;
}

// The count for one send, from what the terminal showed before it to what it shows after.
Count cheapestSteps(const ScreenGrid& before, const ScreenGrid& after, int column, int row, uint8_t pen,
                    bool penKnown, int toColumn, int toRow) {
  Count count;
  for (int r = 1; r <= screenRows; ++r)
    for (int c = 1; c <= screenColumns; ++c) {
      const Cell& want = cellAt(after, c, r);
      if (cellsLookAlike(cellAt(before, c, r), want)) continue;
      ++count.cells;
      count.bytes += cheapestStep(column, row, c, r);
      uint8_t attr = glyphIsBlank(want.glyph) && penKnown ? static_cast<uint8_t>((pen & 0x8F) | (want.attr & 0x70))
                                                          : want.attr;
      size_t sgr = penKnown ? cheapestSgr(pen, attr) : 4 + cheapestSgr(0x07, attr);
      int erasable = glyphIsBlank(want.glyph) ? blankEnd(before, after, c, r) : 0;
      if (erasable > 3 + static_cast<int>(sgr) || (c == screenColumns && r == screenRows)) {
        count.cells += erasable - 1;
        count.bytes += sgr + 3;  // one erase for the rest of the row; the last cell takes no glyph
        pen = attr;
        penKnown = true;
        column = c;
        row = r;
        break;
      }
      count.bytes += sgr;
      pen = attr;
      penKnown = true;
      count.bytes += 1;
      column = c == screenColumns ? 0 : c + 1;
      row = r;
    }
  count.bytes += cheapestStep(column, row, toColumn, toRow);
  return count;
}

// A call a caller might make: the logs, the rankings and the guide, then a newcomer's first
// session with a climb, a move, the game's info and the help, and out again.
Script aCall() {
  Script s;
  s.mayEndHere().keys(" ").keys("Y").keys(" ").keys("T").keys(" ").keys("V").keys("H").keys(" ");
  s.keys("C").keys("Y").keys("N").keys(" ").keys("P").line("Nancy").keys("Y").keys("F");
  for (int pause = 0; pause < 4; ++pause) s.keys(" ").keys("N");
  s.keys("CL").keys("A").line("50").keys("MO").keys("E").keys("\r").keys(" ").keys("?").keys(" ");
  for (int climb = 0; climb < 3; ++climb) s.keys("CL").keys("A").line("200");
  s.keys("EX").keys("Y").keys("E");
  return s;
}

void bytesOfACall(benchmark::State& state) {
  for (auto _ : state) {
    GameDirectory game;
    ScriptedCall call;
    call.gameDirectory = game.path;
    call.script = aCall();
    RunResult result = runScriptedCall(call);

    // The caller's terminal, as a CP437 client shows what was sent, send by send.
    Terminal client;
    setWindow(1, 1, screenColumns, screenRows);
    ConsoleState& shown = client.console;
    Count total;
    size_t from = 0;
    bool first = true;
    for (size_t end : result.sendEnds) {
      ScreenGrid before = shown.callerScreen;
      int column = first ? 0 : shown.cursorColumn, row = first ? 0 : shown.cursorRow;
      uint8_t pen = shown.attr;
      writeAnsi(std::string_view(result.sent).substr(from, end - from));
      Count count = cheapestSteps(before, shown.callerScreen, column, row, pen, !first, shown.cursorColumn,
                                  shown.cursorRow);
      if (first) count.bytes += 7;  // ESC[2J and ESC[H
      total.bytes += count.bytes;
      total.cells += count.cells;
      from = end;
      first = false;
    }
    state.counters["bytes_sent"] = static_cast<double>(result.sent.size());
    state.counters["cells_changed"] = total.cells;
    state.counters["bytes_per_cell"] = total.cells ? static_cast<double>(result.sent.size()) / total.cells : 0;
    state.counters["cheapest_step_bytes"] = static_cast<double>(total.bytes);
    state.counters["times_the_count"] = total.bytes ? static_cast<double>(result.sent.size()) / total.bytes : 0;
    state.counters["most_times_the_count"] = mostTimesTheCount;
  }
}

BENCHMARK(bytesOfACall)->Iterations(1)->Unit(benchmark::kMillisecond);

// The title art goes out as it is copied, and a key typed once the first of it has arrived stops
// it: the caller receives less than the whole art. Held against: the bytes of the whole title.
void titleStoppedByAKey(benchmark::State& state) {
  for (auto _ : state) {
    size_t whole = 0, stopped = 0;
    for (bool key : {false, true}) {
      GameDirectory game;
      ScriptedCall call;
      call.gameDirectory = game.path;
      if (key) call.script.typeAheadOnceSent(200, "x");
      call.script.check([&] { (key ? stopped : whole) = bytesSentSoFar().size(); }).keys(" ").keys("E");
      runScriptedCall(call);
    }
    state.counters["whole_title_bytes"] = static_cast<double>(whole);
    state.counters["stopped_title_bytes"] = static_cast<double>(stopped);
    state.counters["stopped_part"] = whole ? static_cast<double>(stopped) / whole : 0;
  }
}

BENCHMARK(titleStoppedByAKey)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
