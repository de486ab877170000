// The console's model: the two grids (what the caller sees, and the local view), the window, the
// cursor and the pen. The terminal in use holds it (console/terminal.h); the console's functions
// (console/console.h) draw into it.
#pragma once
#include <cstdint>

#include "console/screen.h"

struct ConsoleWindow {
  int left = 1, top = 1, right = screenColumns, bottom = screenRows;  // absolute, inclusive
};

// A fresh console: both grids blank, the window rows 1..24, light grey on black.
struct ConsoleState {
  ScreenGrid callerScreen;
  ScreenGrid localScreen;
  ConsoleWindow window{1, 1, screenColumns, screenRows - 1};
  int cursorColumn = 1, cursorRow = 1;  // absolute
  uint8_t attr = 0x07;
  bool localOnly = false;
};
