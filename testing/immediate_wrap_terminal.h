// A terminal that wraps the moment a glyph lands in the last column, as MS-DOS's ANSI.SYS and
// SyncTERM do, written from SyncTERM's published description of its emulation: the cursor goes to
// column 1 of the next row at once, and in row 25 that scrolls the whole screen; a line feed moves
// to the same column of the next row, scrolling in row 25; a carriage return goes to column 1;
// backspace moves left, never past column 1; NUL and BEL show nothing; a scroll's new row and
// every erase take the current colours; the cursor movements stop at the screen's edges; ED 2
// homes the cursor. libvterm waits for the next glyph to wrap: the two together show a renderer
// that leans on either timing.
//
// It knows what a door sends (cursor positioning and movement, erasing, SGR colours, saving the
// cursor) and drops other sequences whole. Its cells hold Unicode: a CP437 stream is read byte by
// byte as the CP437 glyphs (control bytes it does not act on shown as their glyphs), a UTF-8 one
// character by character.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "console/renderer.h"
#include "console/screen.h"

struct ImmediateWrapTerminal {
  explicit ImmediateWrapTerminal(Charset charset = Charset::cp437);

  void feed(std::string_view bytes);
  std::string rowText(int row) const;  // UTF-8, trailing blanks taken off
  std::string dump() const;
  // Empty when the terminal shows what `grid` holds (blank cells compared by their background
  // only) with its cursor at (column, row); otherwise the differences.
  std::string differencesFrom(const ScreenGrid& grid, int column, int row) const;

  struct ShownCell {
    char32_t glyph = U' ';
    uint8_t attr = 0x07;  // PC colours, as a Cell's
  };
  ShownCell cells[screenRows][screenColumns];
  int column = 1, row = 1;
  uint8_t attr = 0x07;
  Charset charset;
  int scrollsByLineFeed = 0;  // how often a line feed in row 25 scrolled the screen

  // The reader's state between two feeds.
  enum class State : uint8_t { ground, escape, csi } state = State::ground;
  std::string parameters;  // a control sequence's bytes between ESC [ and its final byte
  int savedColumn = 1, savedRow = 1;
  char32_t partial = 0;  // a UTF-8 character begun
  int partialLeft = 0;   // its continuation bytes still to come
};
