#include "console/screen.h"

#include <cstring>

void fillGrid(ScreenGrid& grid, Cell with) { fillRect(grid, 1, 1, screenColumns, screenRows, with); }

void fillRect(ScreenGrid& grid, int left, int top, int right, int bottom, Cell with) {
  for (int row = top; row <= bottom; ++row)
    for (int column = left; column <= right; ++column) cellAt(grid, column, row) = with;
}

// A row's cells lie side by side, so each row's part of the rectangle moves as one block: a long
// text scrolls its window once a line.
void scrollRectUp(ScreenGrid& grid, int left, int top, int right, int bottom, Cell fill) {
  if (right < left) return;
  const size_t rowBytes = static_cast<size_t>(right - left + 1) * sizeof(Cell);
  for (int row = top; row < bottom; ++row)
    std::memcpy(&cellAt(grid, left, row), &cellAt(grid, left, row + 1), rowBytes);
  fillRect(grid, left, bottom, right, bottom, fill);
}
