// The editor's field editor: a value edited in place, with a cursor that moves through it,
// insert and overwrite modes, and Ctrl-U to bring the old value back. The first key typed
// replaces the whole value, so a sysop changes a number by just typing the new one.
#pragma once
#include <string>

// Edits `initial` for up to maxLen characters k with low < k < high. With `highlight` the field
// is a white-on-blue bar of maxLen + 2 columns, starting at the cursor, its text one column in.
// Enter and Esc both end and return the text as it stands; with autoEnter so does reaching
// maxLen characters. Keys: Backspace, Delete, Left, Right, Home, End, Insert (overwrite mode on
// and off), Ctrl-U. Leaves light cyan on black.
std::string editField(const std::string& initial, int maxLen, int low, int high, bool autoEnter, bool highlight);
