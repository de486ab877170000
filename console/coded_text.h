// Colour-coded text: a backslash and two letters select the text colour of what follows
// (\lc light cyan, \ye yellow, ...; letters in either case). News, notices, help texts, the guide
// and mail are all shown through writeCodedLine.
#pragma once
#include <string>
#include <string_view>

#include "console/renderer.h"

// Writes one line of colour-coded text; a key pressed meanwhile stops it (the key is taken) and
// makes it return true. The line end comes with the last character, so a line ending in a code
// leaves the cursor on its row. The background and the last colour chosen stay as they are.
bool writeCodedLine(std::string_view text);

// The colour a code's two letters name, or -1 when the pair is not a colour.
int codedColour(char family, char letter);

// The line as a CP437 ANSI terminal shows it through writeCodedLine, for a file the BBS sends as
// it stands: SGR colours (from the colours `pen` holds, which it then holds), glyphs that are never
// control bytes, no line end.
std::string codedLineAsAnsi(std::string_view text, TerminalPen& pen);
