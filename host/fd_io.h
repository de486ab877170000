// Whole reads and writes on a file descriptor, taking interrupted calls and short counts in
// their stride; on failure errno says why.
#pragma once
#include <string>
#include <string_view>

bool writeAllTo(int fd, std::string_view bytes);
// Appends everything up to the end of the file to `out`.
bool readAllFrom(int fd, std::string& out);
