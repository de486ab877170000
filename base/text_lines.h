// Texts as lines: the game's text files end their lines in CR LF, though a sysop's editor may
// have left LF alone.
#pragma once
#include <string>
#include <string_view>
#include <vector>

// The lines of a text, line ends taken off; a final line end does not make an empty line.
std::vector<std::string> textLines(std::string_view text);
// The lines, each ended with CR LF.
std::string dosLines(const std::vector<std::string>& lines);
