// The line editor of the door's prompts.
#pragma once
#include <string>

// Reads up to maxLen characters k with low < k < high. Backspace takes the last one back; Enter
// ends, and so does reaching maxLen when autoEnter is set. With `highlight` the field is a bar of
// maxLen + 2 white-on-blue columns with the cursor one column in. Leaves light cyan on black; no
// line end is written.
std::string readLine(int maxLen, int low, int high, bool autoEnter, bool highlight);
