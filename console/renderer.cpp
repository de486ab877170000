#include "console/renderer.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

#include "console/colours.h"
#include "base/cp437.h"

namespace {

struct Render {
  const ScreenGrid& grid;
  Charset charset;
  TerminalShadow& shadow;
  std::string& out;
};

void appendNumber(std::string& out, int n) {
  if (n >= 10) out += static_cast<char>('0' + n / 10);
  out += static_cast<char>('0' + n % 10);
}

// Bytes of a number of at most two digits, as every count and position here is.
size_t digits(int n) { return n >= 10 ? 2 : 1; }

// ---- colours ----

// The parameters of one SGR, with the bytes they cost, without building the text.
struct SgrParams {
  int codes[6];
  int count = 0;
  void add(int code) { codes[count++] = code; }
  // "\x1b[" + the codes with ';' between + 'm'.
  size_t bytes() const {
    size_t n = 3 + (count > 0 ? count - 1 : 0);
    for (int i = 0; i < count; ++i) n += digits(codes[i]);
    return n;
  }
};

// From a reset: SGR 0 leaves a CP437 client grey on black, so only what differs from that is
// given; the colours after a reset differ between today's terminals, so for them both are.
SgrParams fromReset(uint8_t target, Charset charset) {
  SgrParams p;
  int fg = attrForeground(target), bg = attrBackground(target);
  bool explicitColours = charset == Charset::utf8;
  p.add(0);
  if (fg >= 8) p.add(1);
  if (attrBlink(target)) p.add(5);
  if (explicitColours || (fg & 7) != colour::lightGrey) p.add(30 + ansiColourIndex(fg));
  if (explicitColours || bg != colour::black) p.add(40 + ansiColourIndex(bg));
  return p;
}

// From the pen's colours without a reset: possible unless bold or blink must go.
bool changeWithoutReset(const TerminalPen& s, uint8_t target, SgrParams& p) {
  int fg = attrForeground(target), bg = attrBackground(target), oldFg = attrForeground(s.attr);
  if (!s.known || (oldFg >= 8 && fg < 8) || (attrBlink(s.attr) && !attrBlink(target))) return false;
  if (fg >= 8 && oldFg < 8) p.add(1);
  if (attrBlink(target) && !attrBlink(s.attr)) p.add(5);
  if ((fg & 7) != (oldFg & 7)) p.add(30 + ansiColourIndex(fg));
  if (bg != attrBackground(s.attr)) p.add(40 + ansiColourIndex(bg));
  return true;
}

// The cheaper of the two ways to the target's colours.
SgrParams sgrFor(const TerminalPen& s, uint8_t target, Charset charset) {
  SgrParams reset = fromReset(target, charset), change;
  if (changeWithoutReset(s, target, change) && change.bytes() <= reset.bytes()) return change;
  return reset;
}

size_t attrCost(const TerminalPen& pen, uint8_t target, Charset charset) {
  if (pen.known && pen.attr == target) return 0;
  return sgrFor(pen, target, charset).bytes();
}

void appendAttr(TerminalPen& s, std::string& out, uint8_t target, Charset charset) {
  if (s.known && s.attr == target) return;
  SgrParams p = sgrFor(s, target, charset);
  out += "\x1b[";
  for (int i = 0; i < p.count; ++i) {
    if (i > 0) out += ';';
    appendNumber(out, p.codes[i]);
  }
  out += 'm';
  s.attr = target;
  s.known = true;
}

void setAttr(Render& r, uint8_t target) { appendAttr(r.shadow.pen, r.out, target, r.charset); }

// The attribute to send for a cell: a blank shows only its background, so the text colour and
// blink already in effect are kept and cost nothing.
uint8_t attrFor(const TerminalPen& s, const Cell& cell) {
  if (!glyphIsBlank(cell.glyph) || !s.known) return cell.attr;
  return static_cast<uint8_t>((s.attr & 0x8F) | (cell.attr & 0x70));
}

// ---- glyphs ----

size_t glyphBytes(Charset charset, uint8_t glyph) {
  if (charset == Charset::cp437 || glyphIsBlank(glyph)) return 1;
  char32_t c = cp437ToUnicode(glyph);
  return c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
}

void putGlyph(Render& r, int column, int row) {
  const Cell& cell = cellAt(r.grid, column, row);
  setAttr(r, attrFor(r.shadow.pen, cell));
  appendGlyph(r.out, cell.glyph, r.charset);
  cellAt(r.shadow.cells, column, row) = Cell{cell.glyph, r.shadow.pen.attr};
  if (column == screenColumns) r.shadow.column = r.shadow.row = 0;  // wrap timing is the client's
  else r.shadow.column = column + 1;
}

// ---- cursor ----

// A way to move the cursor, and what it costs. Down is a cursor-down sequence or carriage returns
// each followed by a line feed, which land in column 1 whatever the line's software makes of a
// line feed; a bare line feed is never sent.
enum class Step : uint8_t { none, absolute, up, down, newLines, right, left, backspaces, carriageReturn };
struct Move {
  Step vertical = Step::none, horizontal = Step::none;
  int rows = 0, columns = 0;
  size_t bytes = SIZE_MAX;
};

size_t absoluteBytes(int column, int row) {
  size_t n = 3;  // "\x1b[" and 'H'
  if (row != 1 || column != 1) n += digits(row);
  if (column != 1) n += 1 + digits(column);
  return n;
}

size_t relativeBytes(int count) { return 3 + (count != 1 ? digits(count) : 0); }

constexpr size_t newLineBytes = 2;  // CR LF

// Up or down by a sequence, or nothing to do.
Move verticalSequence(int fromRow, int row) {
  Move m;
  m.rows = row - fromRow;
  m.bytes = 0;
  if (row < fromRow) m.vertical = Step::up, m.bytes = relativeBytes(fromRow - row);
  else if (row > fromRow) m.vertical = Step::down, m.bytes = relativeBytes(row - fromRow);
  return m;
}

// The cheapest way from the shadow's cursor to (column, row), by arithmetic: an absolute position,
// or relative steps. CR LF moves down only from a row above 25, whose line feed would scroll:
// a move down never starts there. Backspaces go left, a carriage return to column 1.
Move cheapestMove(const TerminalShadow& s, int column, int row) {
  Move best;
  best.vertical = Step::absolute;
  best.bytes = absoluteBytes(column, row);
  if (s.column == 0) return best;
  auto consider = [&](const Move& vertical, Step horizontal, int columns, size_t bytes) {
    if (vertical.bytes + bytes >= best.bytes) return;
    best = vertical;
    best.horizontal = horizontal;
    best.columns = columns;
    best.bytes = vertical.bytes + bytes;
  };
  const Move vertical = verticalSequence(s.row, row);
  if (column == s.column) consider(vertical, Step::none, 0, 0);
  else if (column > s.column) consider(vertical, Step::right, column - s.column, relativeBytes(column - s.column));
  else {
    consider(vertical, Step::left, s.column - column, relativeBytes(s.column - column));
    consider(vertical, Step::backspaces, s.column - column, static_cast<size_t>(s.column - column));
  }
  const size_t fromColumnOne = column > 1 ? relativeBytes(column - 1) : 0;
  if (column != s.column) consider(vertical, Step::carriageReturn, column - 1, 1 + fromColumnOne);
  if (row > s.row) {
    Move lines{Step::newLines, Step::none, row - s.row, 0, newLineBytes * static_cast<size_t>(row - s.row)};
    consider(lines, column > 1 ? Step::right : Step::none, column - 1, fromColumnOne);
  }
  return best;
}

void appendRelative(std::string& out, int count, char final) {
  out += "\x1b[";
  if (count != 1) appendNumber(out, count);
  out += final;
}

void appendMove(std::string& out, const Move& m, int column, int row) {
  switch (m.vertical) {
    case Step::absolute:
      out += "\x1b[";
      if (row != 1 || column != 1) appendNumber(out, row);
      if (column != 1) {
        out += ';';
        appendNumber(out, column);
      }
      out += 'H';
      return;
    case Step::up: appendRelative(out, -m.rows, 'A'); break;
    case Step::down: appendRelative(out, m.rows, 'B'); break;
    case Step::newLines:
      for (int i = 0; i < m.rows; ++i) out += "\r\n";
      break;
    default: break;
  }
  switch (m.horizontal) {
    case Step::right: appendRelative(out, m.columns, 'C'); break;
    case Step::left: appendRelative(out, m.columns, 'D'); break;
    case Step::backspaces: out.append(static_cast<size_t>(m.columns), '\b'); break;
    case Step::carriageReturn:
      out += '\r';
      if (m.columns > 0) appendRelative(out, m.columns, 'C');
      break;
    default: break;
  }
}

void moveTo(Render& r, int column, int row) {
  TerminalShadow& s = r.shadow;
  if (s.column == column && s.row == row) return;
  appendMove(r.out, cheapestMove(s, column, row), column, row);
  s.column = column;
  s.row = row;
}

// Cost of reaching (column, row) on the current row by rewriting the cells in between, which is
// possible when they already show what they should and need no colour change on the way.
size_t rewriteCost(const Render& r, int row, int toColumn) {
  const TerminalShadow& s = r.shadow;
  if (s.column == 0 || s.row != row || toColumn <= s.column || !s.pen.known) return SIZE_MAX;
  size_t cost = 0;
  for (int c = s.column; c < toColumn; ++c) {
    const Cell& cell = cellAt(r.grid, c, row);
    if (attrFor(s.pen, cell) != s.pen.attr) return SIZE_MAX;
    cost += glyphBytes(r.charset, cell.glyph);
  }
  return cost;
}

void advanceTo(Render& r, int column, int row) {
  if (rewriteCost(r, row, column) < cheapestMove(r.shadow, column, row).bytes) {
    for (int c = r.shadow.column; c < column; ++c) putGlyph(r, c, row);
    return;
  }
  moveTo(r, column, row);
}

// ---- erasing ----

bool differs(const Render& r, int column, int row) {
  return !cellsLookAlike(cellAt(r.grid, column, row), cellAt(r.shadow.cells, column, row));
}

// When the rest of the row is blank on one background and enough of it differs, one erase is
// cheaper than the spaces.
bool tryEraseRest(Render& r, int column, int row) {
  int bg = attrBackground(cellAt(r.grid, column, row).attr);
  int changed = 0;
  for (int c = column; c <= screenColumns; ++c) {
    const Cell& cell = cellAt(r.grid, c, row);
    if (!glyphIsBlank(cell.glyph) || attrBackground(cell.attr) != bg) return false;
    changed += differs(r, c, row);
  }
  uint8_t target = attrFor(r.shadow.pen, cellAt(r.grid, column, row));
  if (static_cast<size_t>(changed) <= 3 + attrCost(r.shadow.pen, target, r.charset)) return false;
  advanceTo(r, column, row);
  setAttr(r, target);
  r.out += "\x1b[K";
  fillRect(r.shadow.cells, column, row, screenColumns, row, Cell{' ', r.shadow.pen.attr});
  return true;
}

// Most common background among the grid's blank cells, and how many cells an erase of the whole
// screen to it would leave to draw.
int cellsLeftAfterClear(const ScreenGrid& grid, int& background) {
  int blanks[8] = {};
  for (int row = 1; row <= screenRows; ++row)
    for (int column = 1; column <= screenColumns; ++column) {
      const Cell& cell = cellAt(grid, column, row);
      if (glyphIsBlank(cell.glyph)) ++blanks[attrBackground(cell.attr)];
    }
  background = 0;
  for (int bg = 1; bg < 8; ++bg)
    if (blanks[bg] > blanks[background]) background = bg;
  return screenRows * screenColumns - blanks[background];
}

// The rows the grid has changed since the last render; all of them when there was none.
using ChangedRows = bool[screenRows + 1];
int markChangedRows(const Render& r, ChangedRows changed) {
  int count = 0;
  for (int row = 1; row <= screenRows; ++row) {
    changed[row] = !r.shadow.known ||
                   std::memcmp(r.grid.cells[row - 1], r.shadow.rendered.cells[row - 1], sizeof r.grid.cells[0]) != 0;
    count += changed[row];
  }
  return count;
}

int cellsDiffering(const Render& r, const ChangedRows changed) {
  int count = 0;
  for (int row = 1; row <= screenRows; ++row)
    if (changed[row])
      for (int column = 1; column <= screenColumns; ++column) count += differs(r, column, row);
  return count;
}

constexpr int clearBytes = 7;

void clearTerminal(Render& r, int background) {
  TerminalShadow& s = r.shadow;
  setAttr(r, makeAttr(s.pen.known ? attrForeground(s.pen.attr) : 7, background,
                      s.pen.known && attrBlink(s.pen.attr)));
  r.out += "\x1b[2J\x1b[H";  // some clients home the cursor on a clear and some don't
  fillGrid(s.cells, Cell{' ', s.pen.attr});
  s.column = s.row = 1;
  s.known = true;
}

// The last cell may take no glyph, but an erase from it writes none, and it is the one way to give
// that cell back the background a clear in another colour left wrong.
void eraseLastCell(Render& r) {
  const Cell& cell = cellAt(r.grid, screenColumns, screenRows);
  Cell& shown = cellAt(r.shadow.cells, screenColumns, screenRows);
  if (attrBackground(cell.attr) == attrBackground(shown.attr)) return;
  moveTo(r, screenColumns, screenRows);
  setAttr(r, attrFor(r.shadow.pen, Cell{' ', cell.attr}));
  r.out += "\x1b[K";
  shown = Cell{' ', r.shadow.pen.attr};
}

}  // namespace

namespace {

// Draws the rows marked changed and puts the cursor at (column, row).
void drawChangedRows(Render& r, const ChangedRows changed, int column, int row) {
  for (int y = 1; y <= screenRows; ++y) {
    if (!changed[y]) continue;
    for (int x = 1; x <= screenColumns; ++x) {
      if (!differs(r, x, y)) continue;
      if (x == screenColumns && y == screenRows) {
        eraseLastCell(r);
        continue;
      }
      if (tryEraseRest(r, x, y)) break;
      advanceTo(r, x, y);
      putGlyph(r, x, y);
    }
  }
  advanceTo(r, column, row);
}

// Every row drawn where the terminal shows it wrong, as after a clear or a scroll.
void drawAllRows(Render& r, int column, int row) {
  ChangedRows all;
  std::fill(std::begin(all), std::end(all), true);
  drawChangedRows(r, all, column, row);
}

// The whole grid drawn on a cleared terminal.
void drawAfterClear(Render& r, int background, int column, int row) {
  clearTerminal(r, background);
  drawAllRows(r, column, row);
}

// ---- scrolling ----

bool rowIsBlank(const ScreenGrid& grid, int row) {
  for (int column = 1; column <= screenColumns; ++column)
    if (!glyphIsBlank(cellAt(grid, column, row).glyph)) return false;
  return true;
}

// How many rows the grid's content moved up since the last render: the shift that finds the most
// of its changed rows, blank ones aside, exactly as they were in the last grid further down; 0
// when none does. A line feed scrolls whole rows, so only whole rows are looked for.
int rowsMovedUp(const Render& r, const ChangedRows changed) {
  bool worthFinding[screenRows + 1];
  for (int row = 1; row <= screenRows; ++row) worthFinding[row] = changed[row] && !rowIsBlank(r.grid, row);
  int best = 0, bestFound = 0;
  for (int lines = 1; lines < screenRows; ++lines) {
    int found = 0;
    for (int row = 1; row + lines <= screenRows; ++row)
      found += worthFinding[row] && std::memcmp(r.grid.cells[row - 1], r.shadow.rendered.cells[row + lines - 1],
                                                sizeof r.grid.cells[0]) == 0;
    if (found > bestFound) best = lines, bestFound = found;
  }
  return best;
}

// The whole screen up by `lines`, as line feeds in row 25 scroll it: every row moves, those above
// and below the window too, and the new rows come in blank in the pen's colours, as an erase
// leaves them.
void scrollTerminal(Render& r, int lines) {
  TerminalShadow& s = r.shadow;
  if (!s.pen.known) setAttr(r, makeAttr(colour::lightGrey, colour::black));
  moveTo(r, s.column != 0 ? s.column : 1, screenRows);
  for (int i = 0; i < lines; ++i) {
    r.out += "\r\n";
    scrollRectUp(s.cells, 1, 1, screenColumns, screenRows, Cell{' ', s.pen.attr});
  }
  s.column = 1;
}

// What moved that should not have, and the new rows, are drawn by the diff after the scroll.
void drawAfterScroll(Render& r, int lines, int column, int row) {
  scrollTerminal(r, lines);
  drawAllRows(r, column, row);
}

// ---- choosing ----

// One way of bringing the terminal up to date, worked out on a copy of the shadow.
struct Candidate {
  TerminalShadow shadow;
  std::string bytes;
};

Candidate tried(const Render& r, auto&& draw) {
  Candidate c{r.shadow, {}};
  Render on{r.grid, r.charset, c.shadow, c.bytes};
  draw(on);
  return c;
}

void keepCheaper(Candidate& best, Candidate&& other) {
  if (other.bytes.size() < best.bytes.size()) best = std::move(other);
}

// The changes by the cheapest way that applies: the changed rows' diff; a clear and the whole grid,
// when that leaves fewer cells to draw; a scroll and the diff after it, when the content moved up.
void renderChanges(Render& r, int column, int row) {
  ChangedRows changed;
  const int rows = markChangedRows(r, changed);
  const int differing = rows > 0 ? cellsDiffering(r, changed) : 0;
  int background = 0;
  const bool clearMayPay = differing > clearBytes && cellsLeftAfterClear(r.grid, background) < differing;
  const int moved = rows >= 2 ? rowsMovedUp(r, changed) : 0;
  if (!clearMayPay && moved == 0) {
    drawChangedRows(r, changed, column, row);
    return;
  }
  Candidate best = tried(r, [&](Render& c) { drawChangedRows(c, changed, column, row); });
  if (clearMayPay) keepCheaper(best, tried(r, [&](Render& c) { drawAfterClear(c, background, column, row); }));
  if (moved > 0) keepCheaper(best, tried(r, [&](Render& c) { drawAfterScroll(c, moved, column, row); }));
  r.shadow = best.shadow;
  r.out += best.bytes;
}

}  // namespace

void renderGrid(const ScreenGrid& grid, int column, int row, Charset charset, TerminalShadow& shadow,
                std::string& out) {
  column = column < 1 ? 1 : column > screenColumns ? screenColumns : column;
  row = row < 1 ? 1 : row > screenRows ? screenRows : row;
  Render r{grid, charset, shadow, out};
  if (!shadow.known) {
    int background = 0;
    cellsLeftAfterClear(grid, background);
    drawAfterClear(r, background, column, row);
  } else {
    renderChanges(r, column, row);
  }
  shadow.rendered = grid;
}

void appendGlyph(std::string& out, uint8_t glyph, Charset charset) {
  if (charset == Charset::cp437) out += static_cast<char>(cp437WireByte(glyph));
  else appendUtf8Glyph(out, glyph);
}

// Text for whatever terminal shows it later (a bulletin file): both colours after a reset.
void appendColourChange(TerminalPen& pen, std::string& out, uint8_t attr) { appendAttr(pen, out, attr, Charset::utf8); }
