// An independent check of what the caller sees: the bytes the door sent are fed to libvterm, a
// terminal emulator of its own, and its screen is compared with the console's model cell by cell.
#pragma once
#include <string>
#include <string_view>

#include "console/renderer.h"
#include "console/screen.h"

struct VTerm;

// The character a terminal of `charset` shows for the model's glyph as the renderer sends it: a
// blank as a space, and to a CP437 client a control-range glyph as its look-alike.
char32_t characterShownFor(uint8_t glyph, Charset charset);

// A cell as the terminal shows it: its character and PC colours (foreground 0-15 with bright as
// 8-15, background 0-7).
struct ShownCell {
  char32_t glyph;
  int foreground, background;
  bool blink;
};

// An 80x25 terminal. CP437 bytes are shown as the glyphs a BBS client shows for them.
struct VirtualTerminal {
  explicit VirtualTerminal(Charset charset = Charset::cp437);
  ~VirtualTerminal();
  VirtualTerminal(const VirtualTerminal&) = delete;
  VirtualTerminal& operator=(const VirtualTerminal&) = delete;

  void feed(std::string_view bytes);
  std::string rowText(int row) const;  // UTF-8, trailing blanks taken off
  bool shows(std::string_view utf8) const;
  bool cursorAt(int column, int row) const;
  std::string dump() const;
  ShownCell cell(int column, int row) const;
  void cursor(int& column, int& row) const;
  // The colours the next character would be drawn in, as a cell would show them.
  ShownCell pen() const;
  // Empty when the terminal shows what `grid` holds (blank cells compared by their background
  // only) with its cursor at (column, row); otherwise the differences.
  std::string differencesFrom(const ScreenGrid& grid, int column, int row) const;

  VTerm* vt;
  Charset charset;
  bool inEscape = false;
  std::string incompleteUtf8;  // a character split between two feeds, which libvterm would garble
};
