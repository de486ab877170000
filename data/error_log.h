// Error.log: the game's log of missing files and fatal errors, in the game directory, appended
// to and never truncated. It starts with " Vekhold error log initialized on <date>." and an
// empty line; each entry is one line beginning with a space and the date.
#pragma once
#include <string>
#include <string_view>

// What the program does about a missing file, which its log entry says.
enum class CheckMode { halt = 1, create = 2, carryOn = 3 };

void ensureErrorLog();
// Appends " <date> <text>" as one line.
void appendErrorLogEntry(std::string_view text);
// The entry for a file that could not be opened, with what the program does about it.
void logMissingFile(std::string_view name, CheckMode mode);
