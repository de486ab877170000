#pragma once

// The sysop's status bar in row 25, local only: the caller's name, the door's title and the
// minutes left in column 70, white on blue. Leaves the window at rows 1..24 and the cursor at
// (column, row).
void drawStatusBar(int column, int row);
