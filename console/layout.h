// Drawing helpers for the game's screens.
#pragma once
#include <string_view>

// Writes 40 - (length div 2) spaces (none when that is not positive), the text and a line end.
void centreLine(std::string_view text);

// A single-line frame with corners at (left, top) and (right, bottom) of the window, in the
// current colours; the inside is blanked.
void drawFrame(int left, int top, int right, int bottom);

// Clears rows 1 to the cursor's row of the window, each to its end; cursor to (1, 2).
void clearPanelTop();

// Rewrites the minutes left in column 70 of the local status bar (row 25, local only), then
// leaves light cyan on black and the cursor at (column, row).
void refreshTimeLeft(int column, int row);
