#include "console/console.h"

#include "console/renderer.h"
#include "console/terminal.h"

namespace {

ConsoleState& model() { return terminal().console; }

void forEachGrid(ConsoleState& c, auto&& action) {
  action(c.localScreen);
  if (!c.localOnly) action(c.callerScreen);
}

Cell blankCell(const ConsoleState& c) { return Cell{' ', c.attr}; }

void lineFeed(ConsoleState& c) {
  const ConsoleWindow& w = c.window;
  if (c.cursorRow < w.bottom) {
    ++c.cursorRow;
    return;
  }
  forEachGrid(c, [&](ScreenGrid& grid) { scrollRectUp(grid, w.left, w.top, w.right, w.bottom, blankCell(c)); });
}

void putGlyph(ConsoleState& c, uint8_t glyph) {
  Cell cell{glyph, c.attr};
  forEachGrid(c, [&](ScreenGrid& grid) { cellAt(grid, c.cursorColumn, c.cursorRow) = cell; });
  if (++c.cursorColumn > c.window.right) {
    c.cursorColumn = c.window.left;
    lineFeed(c);
  }
}

// The plain-text copy of what is written, for a terminal not yet known to take ANSI. It keeps to
// the renderer's bytes (console/renderer.h): a line feed goes only after a carriage return, so a
// text's lone LF takes one, and glyphs go as the renderer sends them.
void writePlain(const ConsoleState& c, uint8_t glyph) {
  Terminal& t = terminal();
  if (!t.plainText || (c.localOnly && !t.showLocal)) return;
  if (glyph == '\a' || glyph == '\b') return;
  if (glyph == '\n' && !t.plainAfterCr) t.plainPending += '\r';
  t.plainAfterCr = glyph == '\r';
  if (glyph == '\r' || glyph == '\n') t.plainPending += static_cast<char>(glyph);
  else appendGlyph(t.plainPending, glyph, t.charset);
}

void writeCharTo(ConsoleState& c, uint8_t glyph) {
  writePlain(c, glyph);
  switch (glyph) {
    case '\r': c.cursorColumn = c.window.left; break;
    case '\n': lineFeed(c); break;
    case '\b':
      if (c.cursorColumn > c.window.left) --c.cursorColumn;
      break;
    case '\a': break;
    default: putGlyph(c, glyph);
  }
}

}  // namespace

void textColor(int colour) {
  ConsoleState& c = model();
  c.attr = static_cast<uint8_t>((c.attr & 0x70) | (colour & 0x8F));
}

void textBackground(int colour) {
  ConsoleState& c = model();
  c.attr = static_cast<uint8_t>((c.attr & 0x8F) | ((colour & 0x07) << 4));
}

uint8_t textAttribute() { return model().attr; }

void setWindow(int left, int top, int right, int bottom) {
  if (left < 1 || top < 1 || right > screenColumns || bottom > screenRows || left > right || top > bottom)
    return;
  ConsoleState& c = model();
  c.window = ConsoleWindow{left, top, right, bottom};
  c.cursorColumn = left;
  c.cursorRow = top;
}

ConsoleWindow currentWindow() { return model().window; }

void restoreWindow(const ConsoleWindow& w) { setWindow(w.left, w.top, w.right, w.bottom); }

void gotoXY(int column, int row) {
  ConsoleState& c = model();
  const ConsoleWindow& w = c.window;
  if (column < 1 || row < 1 || column > w.right - w.left + 1 || row > w.bottom - w.top + 1) return;
  c.cursorColumn = w.left + column - 1;
  c.cursorRow = w.top + row - 1;
}

int whereX() { return model().cursorColumn - model().window.left + 1; }
int whereY() { return model().cursorRow - model().window.top + 1; }
int windowHeight() { return model().window.bottom - model().window.top + 1; }

void clearScreen() {
  ConsoleState& c = model();
  const ConsoleWindow& w = c.window;
  forEachGrid(c, [&](ScreenGrid& grid) { fillRect(grid, w.left, w.top, w.right, w.bottom, blankCell(c)); });
  c.cursorColumn = w.left;
  c.cursorRow = w.top;
}

void clearToEndOfLine() {
  ConsoleState& c = model();
  forEachGrid(c, [&](ScreenGrid& grid) {
    fillRect(grid, c.cursorColumn, c.cursorRow, c.window.right, c.cursorRow, blankCell(c));
  });
}

void writeChar(uint8_t glyph) { writeCharTo(model(), glyph); }

void writeText(std::string_view text) {
  ConsoleState& c = model();
  for (char ch : text) writeCharTo(c, static_cast<uint8_t>(ch));
}

void writeLine(std::string_view text) {
  writeText(text);
  writeText("\r\n");
}

void setLocalOnly(bool on) { model().localOnly = on; }
