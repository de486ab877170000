// Turns raw ANSI bytes (art files made for BBS terminals) into console writes, as an ANSI-BBS
// terminal would: cursor movement and positioning, erasing, colours, saving the cursor. Sequences
// it does not know are swallowed whole; it never holds more than a bounded amount of state, so any
// byte stream keeps it valid.
#pragma once
#include <cstdint>

struct AnsiParser {
  enum class State : uint8_t { ground, escape, escapeIntermediate, csi, csiIgnore } state = State::ground;
  static constexpr int maxParams = 16;
  int params[maxParams] = {};
  int paramCount = 0;
  bool privateMarker = false;
  // The pen the last colour sequence left, so that a colour set by other code is picked up.
  uint8_t lastAttr = 0x07;
  bool reverse = false;
  int savedColumn = 1, savedRow = 1;
};

void ansiFeed(AnsiParser& parser, uint8_t byte);
