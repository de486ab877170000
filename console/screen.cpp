#include "console/screen.h"

void fillGrid(ScreenGrid& grid, Cell with) { fillRect(grid, 1, 1, screenColumns, screenRows, with); }

void fillRect(ScreenGrid& grid, int left, int top, int right, int bottom, Cell with) {
  for (int row = top; row <= bottom; ++row)
    for (int column = left; column <= right; ++column) cellAt(grid, column, row) = with;
}

void scrollRectUp(ScreenGrid& grid, int left, int top, int right, int bottom, Cell fill) {
  for (int row = top; row < bottom; ++row)
    for (int column = left; column <= right; ++column)
      cellAt(grid, column, row) = cellAt(grid, column, row + 1);
  fillRect(grid, left, bottom, right, bottom, fill);
}
