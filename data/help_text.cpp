#include "data/help_text.h"

#include "data/game_dir.h"
#include "data/text_file.h"

HelpSection readHelpSection(std::string_view marker, size_t most, void (*beforePiece)()) {
  TextFileReader text;
  if (!openTextFile(helpTextFileName, text)) fatalMissingFile(helpTextFileName);
  text.file.beforePiece = beforePiece;
  HelpSection section;
  std::string line;
  while (!section.found && readTextLine(text, line)) section.found = line == marker;
  // Only a whole line is the marker; the lines after it are for the screen.
  text.longLines = TextFileReader::LongLines::split;
  while (section.found && section.lines.size() < most && readTextLine(text, line)) section.lines.push_back(line);
  return section;
}
