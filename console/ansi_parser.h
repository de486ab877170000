// Turns raw ANSI bytes (art files made for BBS terminals) into console writes, as an ANSI-BBS
// terminal would: cursor movement and positioning, erasing, colours, saving the cursor. Sequences
// it does not know are swallowed whole; it never holds more than a bounded amount of state, so any
// byte stream keeps it valid.
#pragma once
#include <cstdint>
#include <string_view>

#include "console/ansi_parser_state.h"

void ansiFeed(AnsiParser& parser, uint8_t byte);

// Raw bytes with ANSI escape sequences, interpreted as a terminal would (the title screen), into
// the console of the terminal in use, whose interpreter state carries over from one call to the
// next.
void writeAnsi(std::string_view bytes);
