// The bytes scripted calls send a CP437 caller, against a cheapest-step count the bench works
// out on its own. The caller's terminal is libvterm, fed what the door sent, send by send; for
// each send the count takes the cells that changed on it, in reading order, and draws each with
// its glyph after the cheapest single step to it (an absolute position; relative moves, CR, CR LF
// pairs and backspaces, a line feed never alone; or rewriting the unchanged cells between when
// they already show the pen's colours) and the cheapest SGR to its colours, or the blank end of a
// row as one erase when that costs less than drawing it; a send may instead start from a cleared
// screen, or from the screen scrolled up by CR LF in row 25 (the new rows blank in the pen's
// colours), when that costs less, and the first send must start from a clear. The door may still
// do better (a move that serves several cells); it must not do much worse. Held against: at most
// 1.01 times the count, for a call without a scroll and for calls with them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "console/screen.h"
#include "testing/game_directory.h"
#include "testing/game_files.h"
#include "testing/immediate_wrap_terminal.h"
#include "testing/session_harness.h"
#include "testing/vterm_check.h"

namespace {

constexpr double mostTimesTheCount = 1.01;

using Shown = std::array<ShownCell, screenColumns * screenRows>;

Shown shownOn(const VirtualTerminal& terminal) {
  Shown shown;
  for (int r = 1; r <= screenRows; ++r)
    for (int c = 1; c <= screenColumns; ++c) shown[(r - 1) * screenColumns + c - 1] = terminal.cell(c, r);
  return shown;
}

const ShownCell& at(const Shown& shown, int c, int r) { return shown[(r - 1) * screenColumns + c - 1]; }

bool blank(const ShownCell& cell) { return cell.glyph == U' ' || cell.glyph == 0 || cell.glyph == 0xA0; }

// Blanks look alike on the same background, whatever pen drew them.
bool alike(const ShownCell& a, const ShownCell& b) {
  if (blank(a) && blank(b)) return a.background == b.background;
  return a.glyph == b.glyph && a.foreground == b.foreground && a.background == b.background && a.blink == b.blink;
}

// Whether drawing the cell's glyph again with `pen` leaves it as it shows.
bool drawnAlikeBy(const ShownCell& cell, const ShownCell& pen) {
  return blank(cell) ? cell.background == pen.background
                     : cell.foreground == pen.foreground && cell.background == pen.background && cell.blink == pen.blink;
}

size_t digits(int n) { return n >= 100 ? 3 : n >= 10 ? 2 : 1; }
size_t relative(int count) { return 3 + (count != 1 ? digits(count) : 0); }
size_t absolute(int column, int row) {
  return 3 + (row != 1 || column != 1 ? digits(row) : 0) + (column != 1 ? 1 + digits(column) : 0);
}

// From (c0, r0), c0 0 when unknown, to (c, r), with `pen` and the terminal showing `now`.
size_t cheapestStep(int c0, int r0, int c, int r, const Shown& now, const ShownCell& pen) {
  if (c0 == c && r0 == r) return 0;
  size_t best = absolute(c, r);
  if (c0 == 0) return best;
  size_t vertical = r < r0 ? relative(r0 - r) : r > r0 ? relative(r - r0) : 0;
  size_t horizontal = c > c0 ? relative(c - c0) : c < c0 ? std::min<size_t>(relative(c0 - c), c0 - c) : 0;
  size_t fromColumnOne = c > 1 ? relative(c - 1) : 0;
  best = std::min({best, vertical + horizontal, vertical + 1 + fromColumnOne});
  if (r > r0) best = std::min<size_t>(best, 2 * (r - r0) + fromColumnOne);  // CR LF a row
  if (r == r0 && c > c0) {
    int x = c0;
    while (x < c && drawnAlikeBy(at(now, x, r), pen)) ++x;
    if (x == c) best = std::min<size_t>(best, c - c0);
  }
  return best;
}

// The cheapest SGR from `from` to `to` on a CP437 client: a reset and what differs from grey on
// black, or the changes alone when no bright or blink has to go.
size_t cheapestSgr(const ShownCell& from, const ShownCell& to) {
  int fg = to.foreground, bg = to.background, oldFg = from.foreground;
  if (fg == oldFg && bg == from.background && to.blink == from.blink) return 0;
  auto bytesOf = [](int params, int twoDigit) {
    return static_cast<size_t>(3 + params + twoDigit + (params > 0 ? params - 1 : 0));
  };
  int params = 1 + (fg >= 8) + to.blink + ((fg & 7) != 7) + (bg != 0);
  size_t reset = bytesOf(params, ((fg & 7) != 7) + (bg != 0));
  if ((oldFg >= 8 && fg < 8) || (from.blink && !to.blink)) return reset;
  int colourParams = ((fg & 7) != (oldFg & 7)) + (bg != from.background);
  int changes = (fg >= 8 && oldFg < 8) + (to.blink && !from.blink) + colourParams;
  return std::min(reset, bytesOf(changes, colourParams));
}

// The pen a cell is drawn with: a blank keeps the pen's foreground and blink.
ShownCell penFor(const ShownCell& want, const ShownCell& pen) {
  return blank(want) ? ShownCell{U' ', pen.foreground, want.background, pen.blink} : want;
}

struct Drawing {
  Shown now;
  int column, row;  // column 0: unknown
  ShownCell pen;
};

size_t drawCell(Drawing& d, const ShownCell& want, int c, int r) {
  size_t bytes = cheapestStep(d.column, d.row, c, r, d.now, d.pen);
  ShownCell pen = penFor(want, d.pen);
  bytes += cheapestSgr(d.pen, pen) + 1;
  d.pen = pen;
  d.now[(r - 1) * screenColumns + c - 1] = want;
  d.column = c == screenColumns ? 0 : c + 1;  // past the last column clients differ
  d.row = r;
  return bytes;
}

// The changed cells of row r from column c on, drawn one by one or erased.
size_t drawRowEnd(Drawing& d, const Shown& after, int c, int r) {
  Drawing one = d;
  size_t oneByOne = 0;
  for (int x = c; x <= screenColumns; ++x)
    if (!alike(at(one.now, x, r), at(after, x, r))) oneByOne += drawCell(one, at(after, x, r), x, r);
  bool erasable = true;
  for (int x = c; x <= screenColumns && erasable; ++x)
    erasable = blank(at(after, x, r)) && at(after, x, r).background == at(after, c, r).background;
  // The last cell of the screen takes no glyph (a client may scroll), only an erase.
  bool lastCell = r == screenRows && !alike(at(d.now, screenColumns, r), at(after, screenColumns, r));
  if (erasable) {
    ShownCell pen = penFor(at(after, c, r), d.pen);
    size_t erase = cheapestStep(d.column, d.row, c, r, d.now, d.pen) + cheapestSgr(d.pen, pen) + 3;
    if (erase <= oneByOne || lastCell) {
      for (int x = c; x <= screenColumns; ++x) d.now[(r - 1) * screenColumns + x - 1] = at(after, x, r);
      d.pen = pen;
      d.column = c;
      d.row = r;
      return erase;
    }
  }
  d = one;
  return oneByOne;
}

size_t drawChanges(Drawing d, const Shown& after, int toColumn, int toRow) {
  size_t bytes = 0;
  for (int r = 1; r <= screenRows; ++r)
    for (int c = 1; c <= screenColumns; ++c) {
      if (alike(at(d.now, c, r), at(after, c, r))) continue;
      if (blank(at(after, c, r)) || (c == screenColumns && r == screenRows)) {
        bytes += drawRowEnd(d, after, c, r);
        break;
      }
      bytes += drawCell(d, at(after, c, r), c, r);
    }
  return bytes + cheapestStep(d.column, d.row, toColumn, toRow, d.now, d.pen);
}

// The screen after `lines` CR LF in row 25: every row up, the new ones blank in the pen's colours.
size_t scrollUp(Drawing& d, int lines) {
  size_t bytes = cheapestStep(d.column, d.row, d.column ? d.column : 1, screenRows, d.now, d.pen);
  Shown moved;
  moved.fill(ShownCell{U' ', d.pen.foreground, d.pen.background, d.pen.blink});
  std::copy(d.now.begin() + lines * screenColumns, d.now.end(), moved.begin());
  d.now = moved;
  d.column = 1;
  d.row = screenRows;
  return bytes + 2 * static_cast<size_t>(lines);
}

// The cheapest scroll of the screen and the changes after it.
size_t viaScroll(const Drawing& before, const Shown& after, int toColumn, int toRow) {
  size_t best = SIZE_MAX;
  for (int lines = 1; lines < screenRows; ++lines) {
    Drawing scrolled = before;
    size_t bytes = scrollUp(scrolled, lines);
    best = std::min(best, bytes + drawChanges(scrolled, after, toColumn, toRow));
  }
  return best;
}

// The count for one send, from what the terminal showed before it to what it shows after.
size_t cheapestSteps(const Drawing& before, const Shown& after, int toColumn, int toRow, bool mustClear) {
  // A clear to black, after a reset when the terminal's colours are not known yet.
  Drawing cleared = before;
  cleared.pen.background = 0;
  size_t clear = (mustClear ? 4 : cheapestSgr(before.pen, cleared.pen)) + 7;  // ESC[2J and ESC[H
  cleared.now.fill(ShownCell{U' ', 7, 0, false});
  cleared.column = cleared.row = 1;
  size_t fromClear = clear + drawChanges(cleared, after, toColumn, toRow);
  if (mustClear) return fromClear;
  return std::min({fromClear, drawChanges(before, after, toColumn, toRow), viaScroll(before, after, toColumn, toRow)});
}

// A call a caller might make: the logs, the rankings and the guide, then a newcomer's first
// session with a climb, a move, the game's info and the help, and out again. The overlord gives
// no staff, and nothing on the way runs off the bottom of the screen.
void everydayCall(const GameDirectory& game, ScriptedCall& call) {
  createDataFiles(game);
  call.draws = {/* no rumour */ 0, /* the newcomer's news */ 0, /* no staff */ 0, 0, 0, 0};
  Script& s = call.script;
  s.keys(" ").keys("Y").keys(" ").keys("T").keys(" ").keys("V").keys("H").keys(" ");
  s.keys("C").keys("Y").keys("N").keys(" ").keys("P").line("Nancy").keys("Y").keys("F");
  s.keys(" ").keys("N").keys(" ").keys(" ");
  s.keys("CL").keys("A").line("50").keys("MO").keys("E").keys("\r").keys(" ").line("?").keys(" ");
  for (int climb = 0; climb < 3; ++climb) s.keys("CL").keys("A").line("20");
  s.keys("EX").keys("Y").keys("E");
}

// A newcomer whom the overlord gives a staff at his entry: its lines push the screen up. Then a
// few climbs and out.
void staffGiftCall(const GameDirectory& game, ScriptedCall& call) {
  createDataFiles(game);
  call.draws = {/* no rumour */ 0, /* the newcomer's news */ 0, /* the Staff of Thunder */ 90};
  Script& s = call.script;
  s.keys(" ").keys("P").line("Nancy").keys("Y").keys("F");
  s.keys(" ").keys(" ").keys("N").keys(" ").keys(" ");
  for (int climb = 0; climb < 3; ++climb) s.keys("CL").keys("A").line("20");
  s.keys("EX").keys("Y").keys("E");
}

// Today's log a few lines longer than a page and yesterday's two pages and a half, each read
// with Yes at the More prompt: the lines after it scroll the page up.
void longLogsCall(const GameDirectory& game, ScriptedCall& call) {
  auto lines = [](int count) {
    std::string log;
    for (int line = 1; line <= count; ++line)
      log += "   \\lcThe news of the day, line \\ye" + std::to_string(line) + "\\lc, as the mountain heard it.\r\n";
    return log;
  };
  game.write("TodayNew.Vek", lines(27));
  game.write("YestNew.Vek", lines(58));
  call.draws = {/* no rumour */ 0};
  Script& s = call.script;
  s.keys(" ").keys("T").keys("Y").keys(" ").keys("Y").keys("Y").keys("Y").keys(" ").keys("E");
}

void bytesOfACall(benchmark::State& state, void (*setUp)(const GameDirectory&, ScriptedCall&)) {
  for (auto _ : state) {
    GameDirectory game;
    ScriptedCall call;
    call.gameDirectory = game.path;
    setUp(game, call);
    RunResult result = runScriptedCall(call);
    if (result.exitCode != 0) {
      state.SkipWithError("the call did not end by Exit Game: its script no longer fits the door");
      break;
    }

    // The caller's terminal, a CP437 client, shown what was sent send by send; and one that wraps
    // at once, which counts the scrolls.
    VirtualTerminal client(Charset::cp437);
    ImmediateWrapTerminal scrollCounter(Charset::cp437);
    size_t total = 0;
    int cells = 0;
    size_t from = 0;
    bool first = true;
    for (size_t end : result.sendEnds) {
      Drawing before{shownOn(client), 0, 0, client.pen()};
      client.cursor(before.column, before.row);
      if (first) before.column = 0;
      client.feed(std::string_view(result.sent).substr(from, end - from));
      scrollCounter.feed(std::string_view(result.sent).substr(from, end - from));
      int toColumn, toRow;
      client.cursor(toColumn, toRow);
      Shown after = shownOn(client);
      total += cheapestSteps(before, after, toColumn, toRow, first);
      for (size_t cell = 0; cell < after.size(); ++cell) cells += !alike(before.now[cell], after[cell]);
      from = end;
      first = false;
    }
    state.counters["scrolls_sent"] = scrollCounter.scrollsByLineFeed;
    state.counters["bytes_sent"] = static_cast<double>(result.sent.size());
    state.counters["cells_changed"] = cells;
    state.counters["bytes_per_cell"] = cells ? static_cast<double>(result.sent.size()) / cells : 0;
    state.counters["cheapest_step_bytes"] = static_cast<double>(total);
    state.counters["times_the_count"] = total ? static_cast<double>(result.sent.size()) / total : 0;
    state.counters["most_times_the_count"] = mostTimesTheCount;
  }
}

BENCHMARK_CAPTURE(bytesOfACall, everyday, everydayCall)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(bytesOfACall, staff_gift_at_entry, staffGiftCall)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(bytesOfACall, long_logs, longLogsCall)->Iterations(1)->Unit(benchmark::kMillisecond);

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
    state.counters["most_stopped_part"] = 1;  // less than the whole art
  }
}

BENCHMARK(titleStoppedByAKey)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
