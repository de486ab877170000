// Colour-coded text: a backslash and two letters select the text colour of what follows
// (\lc light cyan, \ye yellow, ...; letters in either case). News, notices, help texts, the guide
// and mail are all shown through writeCodedLine.
#pragma once
#include <string>
#include <string_view>
#include <vector>

// Writes one line of colour-coded text; a key pressed meanwhile stops it (the key is taken) and
// makes it return true. The line end comes with the last character, so a line ending in a code
// leaves the cursor on its row. The background and the last colour chosen stay as they are.
bool writeCodedLine(std::string_view text);

// The colour a code's two letters name, or -1 when the pair is not a colour.
int codedColour(char family, char letter);

// Colour-coded lines as a CP437 ANSI file the BBS sends as it stands (the score and league
// bulletins): each line as writeCodedLine shows it, in SGR colours from light grey on, glyphs that
// are never control bytes, ended in CR LF; the last line, the files' closing normal-colour code,
// as the reset it stands for.
std::string codedLinesAsAnsi(const std::vector<std::string>& lines);
