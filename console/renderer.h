// Brings a terminal up to date with a screen grid. The renderer keeps a shadow of what the
// terminal shows (its cells, cursor and colours) and sends only the difference, in sequences every
// BBS client knows: SGR 0, 1, 5, 30-37 and 40-47, cursor positioning and movement, and erasing.
//
// It never leans on the terminal's line wrap, whose timing differs between clients: after a
// glyph in column 80 the cursor is taken as unknown and placed absolutely. It never writes the
// last cell of row 25, which would make an immediately wrapping client scroll.
#pragma once
#include <cstdint>
#include <string>

#include "console/screen.h"

enum class Charset : uint8_t { cp437, utf8 };

// The colours the terminal will give the next glyph.
struct TerminalPen {
  uint8_t attr = 0x07;
  bool known = false;
};

struct TerminalShadow {
  bool known = false;  // false until the first render clears the terminal
  ScreenGrid cells;
  int column = 0, row = 0;  // 0 when unknown
  TerminalPen pen;
  // The grid of the last render: its rows that a new grid has not changed need no look at all.
  ScreenGrid rendered;
  bool renderedKnown = false;
};

// Appends the SGR sequence that makes a terminal whose colours are `pen` write in `attr` (nothing
// when it does already), and updates the pen.
void appendColourChange(TerminalPen& pen, std::string& out, uint8_t attr);

// Appends to `out` the bytes that make the terminal show `grid` with the cursor at
// (column, row), and updates the shadow to match.
void renderGrid(const ScreenGrid& grid, int column, int row, Charset charset, TerminalShadow& shadow,
                std::string& out);
