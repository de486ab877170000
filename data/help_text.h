// Menus.Txt, the help texts the sysop may reword: sections, each starting at a line that is its
// marker alone ("{MAIN}", "{TP}"), of colour-coded lines. A section runs to the end of the file;
// its reader shows as many of its lines as it needs.
#pragma once
#include <string_view>
#include <vector>
#include <string>

#include "data/file_names.h"

struct HelpSection {
  bool found = false;              // the marker was there
  std::vector<std::string> lines;  // every line after it, to the end of the file
};

// A missing Menus.Txt ends the program.
HelpSection readHelpSection(std::string_view marker);
