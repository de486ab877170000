// What the build tools that make a shipped data file from its plain-text source share: TOOL
// SOURCE OUTPUT reads the source, and writes the bytes `build` makes of it to OUTPUT (atomically),
// or, when `build` finds faults, names each with the source's path and writes nothing, so that
// shipped data comes out exactly as it was written. Exit code 0, 1 for faults or a file that
// cannot be read or written, 2 for a wrong command line.
#pragma once
#include <string>
#include <string_view>
#include <vector>

using BuildFromSource = std::string (*)(std::string_view source, std::vector<std::string>& faults);

int runDataFileTool(int argc, char** argv, const char* tool, BuildFromSource build);
