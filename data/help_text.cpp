#include "data/help_text.h"

#include "data/game_dir.h"
#include "data/text_file.h"

HelpSection readHelpSection(std::string_view marker) {
  TextFileReader text;
  if (!openTextFile(helpTextFileName, text)) fatalMissingFile(helpTextFileName);
  HelpSection section;
  for (std::string line; readTextLine(text, line);) {
    if (section.found) section.lines.push_back(line);
    else section.found = line == marker;
  }
  return section;
}
