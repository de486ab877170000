// Any text as Menus.Txt, read for any section: the lines after the marker, as many as were asked
// for, as the file holds them but for its line ends, a line too long for the screen going on as
// the next ones; only a whole line is the marker.
#include "base/text_lines.h"
#include "data/help_text.h"
#include "data/text_file.h"
#include "testing/fuzz_input.h"
#include "testing/fuzz_target.h"
#include "testing/fuzz_world.h"

VEKHOLD_FUZZ_TARGET(help_text) {
  FuzzInput input{data, size};
  std::string marker = input.bytes(input.number<uint8_t>() % 8);
  size_t most = input.number<uint8_t>();
  std::string text = input.rest();
  writeFuzzFile(helpTextFileName, text);
  HelpSection section;
  fuzzCheck(runToProgramEnd([&] { section = readHelpSection(marker, most); }), "help text", "a section could not be read");
  std::vector<std::string> lines = textLines(text);
  size_t at = 0;
  while (at < lines.size() && lines[at] != marker) ++at;
  fuzzCheck(section.found == (at < lines.size()), "help text", "the marker found where it is not, or missed");
  std::vector<std::string> expected;
  for (size_t k = at + 1; section.found && k < lines.size(); ++k)
    for (size_t from = 0; from == 0 || from < lines[k].size(); from += longestTextLine)
      expected.push_back(lines[k].substr(from, longestTextLine));
  expected.resize(std::min(expected.size(), most));
  fuzzCheck(section.lines == expected, "help text", "the section is not the lines after its marker");
  return 0;
}
