// Menus.Txt, the help texts the sysop may reword: sections, each starting at a line that is its
// marker alone ("{MAIN}", "{TP}"), of colour-coded lines. A section runs to the end of the file;
// its reader takes as many of its lines as it shows, and reads the file no further.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "data/file_names.h"

struct HelpSection {
  bool found = false;              // the marker was there
  std::vector<std::string> lines;  // the lines after it, as many as were asked for and the file holds
};

// The first `most` lines of a section; a line too long for the screen goes on as the next ones. A
// missing Menus.Txt ends the program. `beforePiece` runs before each piece of the file is read (a
// file without the marker is read to its end), as GameFileReader's.
HelpSection readHelpSection(std::string_view marker, size_t most, void (*beforePiece)() = nullptr);
