// Any text as Menus.Txt, read for any section: the lines after the marker, every one of them, as
// the file holds them but for its line ends.
#include "base/text_lines.h"
#include "data/help_text.h"
#include "data/text_file.h"
#include "testing/fuzz_input.h"
#include "testing/fuzz_target.h"
#include "testing/fuzz_world.h"

VEKHOLD_FUZZ_TARGET(help_text) {
  FuzzInput input{data, size};
  std::string marker = input.bytes(input.number<uint8_t>() % 8);
  std::string text = input.rest();
  writeFuzzFile(helpTextFileName, text);
  HelpSection section;
  fuzzCheck(runToProgramEnd([&] { section = readHelpSection(marker); }), "help text", "a section could not be read");
  std::vector<std::string> lines = textLines(text);
  for (std::string& line : lines) line.resize(std::min(line.size(), longestTextLine));
  size_t at = 0;
  while (at < lines.size() && lines[at] != marker) ++at;
  fuzzCheck(section.found == (at < lines.size()), "help text", "the marker found where it is not, or missed");
  if (section.found)
    fuzzCheck(section.lines == std::vector<std::string>(lines.begin() + static_cast<long>(at) + 1, lines.end()),
              "help text", "the section is not the lines after its marker");
  return 0;
}
