#include "console/console.h"

#include "console/ansi_parser.h"

ConsoleState console;

namespace {

AnsiParser ansiState;

void forEachGrid(auto&& action) {
  action(console.localScreen);
  if (!console.localOnly) action(console.callerScreen);
}

Cell blankCell() { return Cell{' ', console.attr}; }

void lineFeed() {
  const ConsoleWindow& w = console.window;
  if (console.cursorRow < w.bottom) {
    ++console.cursorRow;
    return;
  }
  forEachGrid([&](ScreenGrid& grid) { scrollRectUp(grid, w.left, w.top, w.right, w.bottom, blankCell()); });
}

void putGlyph(uint8_t glyph) {
  Cell cell{glyph, console.attr};
  forEachGrid([&](ScreenGrid& grid) { cellAt(grid, console.cursorColumn, console.cursorRow) = cell; });
  if (++console.cursorColumn > console.window.right) {
    console.cursorColumn = console.window.left;
    lineFeed();
  }
}

}  // namespace

void resetConsole() {
  console = ConsoleState{};
  fillGrid(console.callerScreen, Cell{});
  fillGrid(console.localScreen, Cell{});
  console.window = ConsoleWindow{1, 1, screenColumns, screenRows - 1};
  ansiState = AnsiParser{};
}

void textColor(int colour) {
  console.attr = static_cast<uint8_t>((console.attr & 0x70) | (colour & 0x8F));
}

void textBackground(int colour) {
  console.attr = static_cast<uint8_t>((console.attr & 0x8F) | ((colour & 0x07) << 4));
}

uint8_t textAttribute() { return console.attr; }

void setWindow(int left, int top, int right, int bottom) {
  if (left < 1 || top < 1 || right > screenColumns || bottom > screenRows || left > right || top > bottom)
    return;
  console.window = ConsoleWindow{left, top, right, bottom};
  console.cursorColumn = left;
  console.cursorRow = top;
}

ConsoleWindow currentWindow() { return console.window; }

void restoreWindow(const ConsoleWindow& w) { setWindow(w.left, w.top, w.right, w.bottom); }

void gotoXY(int column, int row) {
  const ConsoleWindow& w = console.window;
  if (column < 1 || row < 1 || column > w.right - w.left + 1 || row > w.bottom - w.top + 1) return;
  console.cursorColumn = w.left + column - 1;
  console.cursorRow = w.top + row - 1;
}

int whereX() { return console.cursorColumn - console.window.left + 1; }
int whereY() { return console.cursorRow - console.window.top + 1; }
int windowHeight() { return console.window.bottom - console.window.top + 1; }

void clearScreen() {
  const ConsoleWindow& w = console.window;
  forEachGrid([&](ScreenGrid& grid) { fillRect(grid, w.left, w.top, w.right, w.bottom, blankCell()); });
  console.cursorColumn = w.left;
  console.cursorRow = w.top;
}

void clearToEndOfLine() {
  const ConsoleWindow& w = console.window;
  forEachGrid([&](ScreenGrid& grid) {
    fillRect(grid, console.cursorColumn, console.cursorRow, w.right, console.cursorRow, blankCell());
  });
}

void writeChar(uint8_t glyph) {
  switch (glyph) {
    case '\r': console.cursorColumn = console.window.left; break;
    case '\n': lineFeed(); break;
    case '\b':
      if (console.cursorColumn > console.window.left) --console.cursorColumn;
      break;
    case '\a': break;
    default: putGlyph(glyph);
  }
}

void writeText(std::string_view text) {
  for (char c : text) writeChar(static_cast<uint8_t>(c));
}

void writeLine(std::string_view text) {
  writeText(text);
  writeText("\r\n");
}

void writeAnsi(std::string_view bytes) {
  for (char c : bytes) ansiFeed(ansiState, static_cast<uint8_t>(c));
}

void setLocalOnly(bool on) { console.localOnly = on; }
