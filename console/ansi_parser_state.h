// Where the ANSI interpreter (console/ansi_parser.h) stands between one byte and the next: the
// terminal in use keeps it (console/terminal.h), so that a sequence may be cut across pieces of
// art.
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
