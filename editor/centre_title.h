// The editor's screen titles, centred on the 80 columns.
#pragma once
#include <string_view>

// 40 - (length div 2) spaces (none when that is not positive), the text and a line end, in the
// current colour.
void centreTitle(std::string_view text);
