// Decodes the caller's bytes into the keys the input primitives read. Ordinary keys are their
// byte; the keys a PC reports as extended (arrows, Home, End, Insert, Delete, PgUp, PgDn, F1-F12)
// are two keys, 0 and then the PC scan code, whichever of the SyncTERM, xterm, VT220 or Linux
// console forms the terminal sends. Enter is 13 however the line end arrives (CR, CR LF, CR NUL,
// LF), DEL is taken as Backspace (8), and an Esc that no sequence follows within escTimeout is 27.
//
// The decoder is fed bytes and told when time has passed; it never reads anything itself.
#pragma once
#include <cstdint>
#include <deque>
#include <string_view>

#include "host/clock.h"

namespace scan {
constexpr uint8_t f1 = 59, f2 = 60, f3 = 61, f4 = 62, f5 = 63, f6 = 64, f7 = 65, f8 = 66, f9 = 67, f10 = 68,
                  f11 = 133, f12 = 134;
constexpr uint8_t home = 71, up = 72, pageUp = 73, left = 75, right = 77, end = 79, down = 80,
                  pageDown = 81, insert = 82, del = 83, backTab = 15;
}  // namespace scan

struct KeyDecoder {
  static constexpr Centis escTimeout = 10;  // hundredths of a second
  static constexpr int maxSequence = 24;
  enum class State : uint8_t { ground, escape, csi, ss3, linuxFunction, overlong } state = State::ground;
  char sequence[maxSequence] = {};  // parameter bytes of the sequence being read
  int sequenceLength = 0;
  Centis escapeStarted = 0;
  bool afterCarriageReturn = false;
  std::deque<int> keys;
};

void keysFeed(KeyDecoder& decoder, std::string_view bytes, Centis now);
// A lone Esc becomes 27 once escTimeout has passed without the rest of a sequence. The caller
// reports time only after it has looked for input and found none: bytes that arrived while the
// program was busy still belong to the sequence they continue.
void keysTimePassed(KeyDecoder& decoder, Centis now);
// When keysTimePassed must next be called, or -1 when nothing is pending.
Centis keysDeadline(const KeyDecoder& decoder);
bool keysWaiting(const KeyDecoder& decoder);
int keysTake(KeyDecoder& decoder);  // REQUIRES: keysWaiting
