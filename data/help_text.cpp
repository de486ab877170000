#include "data/help_text.h"

#include "data/game_dir.h"
#include "data/text_file.h"

HelpSection readHelpSection(std::string_view marker) {
  std::string text;
  if (!readGameFile(helpTextFileName, text)) fatalMissingFile(helpTextFileName);
  std::vector<std::string> lines = textLines(text);
  HelpSection section;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i] != marker) continue;
    section.found = true;
    section.lines.assign(lines.begin() + static_cast<long>(i) + 1, lines.end());
    break;
  }
  return section;
}
