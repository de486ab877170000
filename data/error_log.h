// Error.log: the game's log of missing files and fatal errors, in the game directory, appended
// to and never truncated. It starts with " Vekhold error log initialized on <date>." and an
// empty line; each entry is one line beginning with a space and the date.
#pragma once
#include <string>
#include <string_view>

enum class CheckMode { halt = 1, create = 2, carryOn = 3 };

// Whether `name` can be opened. Creates Error.log when it is missing. A missing file is logged
// with the suffix of the mode; halt and carryOn also tell the caller on the screen. Any other
// mode logs and shows nothing.
bool checkFile(std::string_view name, int mode);

void ensureErrorLog();
// Appends " <date> <text>" as one line.
void appendErrorLogEntry(std::string_view text);
