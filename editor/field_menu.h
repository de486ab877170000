// The editor's vertical menu: items one under another from the cursor's row, the highlighted one
// a white-on-blue bar as wide as the longest item plus a space on each side. It opens on the
// item of the menu cursor (editor_state.h) and does not change it.
#pragma once
#include <string>
#include <vector>

// Space or the down arrow steps down, Backspace or the up arrow up, both wrapping round; Enter
// takes the highlighted item and an item's hot key takes that item at once. Returns the hot key
// taken, or 'Q' for Esc. Items are at most 60 characters; `column` is where they start.
char fieldMenu(const std::vector<std::string>& items, const std::string& hotKeys, int column);
