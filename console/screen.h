// Cell storage of the 80x25 text screen. A cell holds a CP437 glyph and a PC text attribute:
// bits 0-3 the text colour 0..15, bits 4-6 the background 0..7, bit 7 blink. Rows and columns
// are 1-based here, as everywhere the game speaks of the screen.
#pragma once
#include <cstdint>

#include "base/cp437.h"

constexpr int screenColumns = 80;
constexpr int screenRows = 25;

struct Cell {
  uint8_t glyph = ' ';
  uint8_t attr = 0x07;
  bool operator==(const Cell&) const = default;
};

struct ScreenGrid {
  Cell cells[screenRows][screenColumns];
};

inline Cell& cellAt(ScreenGrid& grid, int column, int row) { return grid.cells[row - 1][column - 1]; }
inline const Cell& cellAt(const ScreenGrid& grid, int column, int row) {
  return grid.cells[row - 1][column - 1];
}

inline int attrForeground(uint8_t attr) { return attr & 0x0F; }
inline int attrBackground(uint8_t attr) { return (attr >> 4) & 0x07; }
inline bool attrBlink(uint8_t attr) { return (attr & 0x80) != 0; }
inline uint8_t makeAttr(int foreground, int background, bool blink = false) {
  return static_cast<uint8_t>((foreground & 0x0F) | ((background & 0x07) << 4) | (blink ? 0x80 : 0));
}

// ANSI numbers the eight colours red first where the PC numbers them blue first: the same
// colours with bits 0 and 2 swapped, so one mapping serves both ways.
inline int ansiColourIndex(int colour) { return (colour & 2) | ((colour & 1) << 2) | ((colour & 4) >> 2); }

// Whether two cells look the same on a screen: for blank cells only the background counts.
inline bool cellsLookAlike(const Cell& a, const Cell& b) {
  if (glyphIsBlank(a.glyph) && glyphIsBlank(b.glyph)) return attrBackground(a.attr) == attrBackground(b.attr);
  return a == b;
}

void fillGrid(ScreenGrid& grid, Cell with);
// Fills the rectangle (inclusive, 1-based) with the cell.
void fillRect(ScreenGrid& grid, int left, int top, int right, int bottom, Cell with);
// Moves the rows top+1..bottom of the column range up by one and fills the bottom row.
void scrollRectUp(ScreenGrid& grid, int left, int top, int right, int bottom, Cell fill);
