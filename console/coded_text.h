// Colour-coded text: a backslash and two letters select the text colour of what follows
// (\lc light cyan, \ye yellow, ...; letters in either case). News, notices, help texts, the guide
// and mail are all shown through writeCodedLine.
#pragma once
#include <string_view>

// Writes one line of colour-coded text; a key pressed meanwhile stops it (the key is taken) and
// makes it return true. The line end comes with the last character, so a line ending in a code
// leaves the cursor on its row. The background and the last colour chosen stay as they are.
bool writeCodedLine(std::string_view text);

// The colour a code's two letters name, or -1 when the pair is not a colour.
int codedColour(char family, char letter);
