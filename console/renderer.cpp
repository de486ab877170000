#include "console/renderer.h"

#include <array>

#include "console/cp437.h"

namespace {

struct Render {
  const ScreenGrid& grid;
  Charset charset;
  TerminalShadow& shadow;
  std::string& out;
};

void appendNumber(std::string& out, int n) { out += std::to_string(n); }

// ---- colours ----

bool needsReset(const TerminalPen& s, uint8_t target) {
  if (!s.known) return true;
  bool boldOff = attrForeground(s.attr) >= 8 && attrForeground(target) < 8;
  bool blinkOff = attrBlink(s.attr) && !attrBlink(target);
  return boldOff || blinkOff;
}

void appendAttr(TerminalPen& s, std::string& out, uint8_t target) {
  if (s.known && s.attr == target) return;
  int fg = attrForeground(target), bg = attrBackground(target);
  std::string params;
  auto add = [&](int code) {
    if (!params.empty()) params += ';';
    appendNumber(params, code);
  };
  if (needsReset(s, target)) {
    // The colours after a reset differ between terminals, so both are always given.
    add(0);
    if (fg >= 8) add(1);
    if (attrBlink(target)) add(5);
    add(30 + ansiColourIndex(fg));
    add(40 + ansiColourIndex(bg));
  } else {
    int oldFg = attrForeground(s.attr);
    if (fg >= 8 && oldFg < 8) add(1);
    if (attrBlink(target) && !attrBlink(s.attr)) add(5);
    if ((fg & 7) != (oldFg & 7)) add(30 + ansiColourIndex(fg));
    if (bg != attrBackground(s.attr)) add(40 + ansiColourIndex(bg));
  }
  out += "\x1b[";
  out += params;
  out += 'm';
  s.attr = target;
  s.known = true;
}

void setAttr(Render& r, uint8_t target) { appendAttr(r.shadow.pen, r.out, target); }

// The attribute to send for a cell: a blank shows only its background, so the text colour and
// blink already in effect are kept and cost nothing.
uint8_t attrFor(const TerminalPen& s, const Cell& cell) {
  if (!glyphIsBlank(cell.glyph) || !s.known) return cell.attr;
  return static_cast<uint8_t>((s.attr & 0x8F) | (cell.attr & 0x70));
}

size_t attrCost(TerminalPen pen, uint8_t target) {
  std::string scratch;
  appendAttr(pen, scratch, target);
  return scratch.size();
}

// ---- glyphs ----

size_t glyphBytes(Charset charset, uint8_t glyph) {
  if (charset == Charset::cp437 || glyphIsBlank(glyph)) return 1;
  std::string s;
  appendUtf8Glyph(s, glyph);
  return s.size();
}

void putGlyph(Render& r, int column, int row) {
  const Cell& cell = cellAt(r.grid, column, row);
  setAttr(r, attrFor(r.shadow.pen, cell));
  if (r.charset == Charset::cp437) r.out += static_cast<char>(cp437WireByte(cell.glyph));
  else appendUtf8Glyph(r.out, cell.glyph);
  cellAt(r.shadow.cells, column, row) = Cell{cell.glyph, r.shadow.pen.attr};
  if (column == screenColumns) r.shadow.column = r.shadow.row = 0;  // wrap timing is the client's
  else r.shadow.column = column + 1;
}

// ---- cursor ----

std::string absoluteMove(int column, int row) {
  std::string s = "\x1b[";
  if (row != 1 || column != 1) appendNumber(s, row);
  if (column != 1) {
    s += ';';
    appendNumber(s, column);
  }
  s += 'H';
  return s;
}

std::string relative(int count, char final) {
  std::string s = "\x1b[";
  if (count != 1) appendNumber(s, count);
  s += final;
  return s;
}

std::string cheapestMove(const TerminalShadow& s, int column, int row) {
  std::string best = absoluteMove(column, row);
  if (s.column == 0) return best;
  std::string vertical;
  if (row < s.row) vertical = relative(s.row - row, 'A');
  else if (row > s.row) vertical = relative(row - s.row, 'B');
  std::array<std::string, 2> horizontals;
  if (column > s.column) horizontals[0] = relative(column - s.column, 'C');
  else if (column < s.column) horizontals[0] = relative(s.column - column, 'D');
  horizontals[1] = "\r" + (column > 1 ? relative(column - 1, 'C') : std::string());
  for (const std::string& h : horizontals) {
    std::string candidate = vertical + h;
    if (candidate.size() < best.size()) best = candidate;
  }
  return best;
}

void moveTo(Render& r, int column, int row) {
  TerminalShadow& s = r.shadow;
  if (s.column == column && s.row == row) return;
  r.out += cheapestMove(s, column, row);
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
  if (rewriteCost(r, row, column) < cheapestMove(r.shadow, column, row).size()) {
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
  if (static_cast<size_t>(changed) <= 3 + attrCost(r.shadow.pen, target)) return false;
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

int cellsDiffering(const Render& r) {
  int count = 0;
  for (int row = 1; row <= screenRows; ++row)
    for (int column = 1; column <= screenColumns; ++column) count += differs(r, column, row);
  return count;
}

void clearTerminal(Render& r, int background) {
  TerminalShadow& s = r.shadow;
  setAttr(r, makeAttr(s.pen.known ? attrForeground(s.pen.attr) : 7, background,
                      s.pen.known && attrBlink(s.pen.attr)));
  r.out += "\x1b[2J\x1b[H";  // some clients home the cursor on a clear and some don't
  fillGrid(s.cells, Cell{' ', s.pen.attr});
  s.column = s.row = 1;
  s.known = true;
}

void clearWhenCheaper(Render& r) {
  int background = 0;
  int leftAfter = cellsLeftAfterClear(r.grid, background);
  if (!r.shadow.known) {
    clearTerminal(r, background);
    return;
  }
  // A clear costs about ten bytes; drawing a cell costs at least one.
  if (leftAfter + 16 < cellsDiffering(r)) clearTerminal(r, background);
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

void renderGrid(const ScreenGrid& grid, int column, int row, Charset charset, TerminalShadow& shadow,
                std::string& out) {
  Render r{grid, charset, shadow, out};
  clearWhenCheaper(r);
  for (int y = 1; y <= screenRows; ++y) {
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
  column = column < 1 ? 1 : column > screenColumns ? screenColumns : column;
  row = row < 1 ? 1 : row > screenRows ? screenRows : row;
  moveTo(r, column, row);
}

void appendColourChange(TerminalPen& pen, std::string& out, uint8_t attr) { appendAttr(pen, out, attr); }
