// Brings a terminal up to date with a screen grid. The renderer keeps a shadow of what the
// terminal shows (its cells, cursor and colours) and sends only the difference, by the cheapest
// of three ways: the changed cells, a clear and the whole grid, or (when the content moved up) a
// scroll of the whole screen and the cells it left wrong.
//
// On its way to the caller the output passes through software the door does not control: the
// BBS's door output, a pty, a telnet relay, the caller's terminal. So only bytes whose meaning none
// of them changes are sent:
//   - Glyphs. In CP437 the bytes 32-126 and 128-254: the glyphs 0-31 and 127 go as look-alikes,
//     and 255, a non-breaking space, as a space, since a relay may take the byte for telnet's IAC.
//     In UTF-8 their characters, whose encodings hold no control byte and never 0xFE or 0xFF.
//   - CR: column 1 of the same row. A telnet relay may put a NUL after it, which terminals skip.
//   - CR LF, always as a pair: down one row, in column 1. Software that turns LF into CR LF makes
//     it CR CR LF, which lands on the same cell; where a bare LF lands would depend on that
//     software, so none is ever sent. From rows 1 to 24 it never scrolls; in row 25 it scrolls the
//     whole screen up, row 25 included, and the renderer sends it there only as a scroll, after
//     which it rewrites whatever moved that should not have.
//   - BS: one column left, never from column 1 (where terminals differ).
//   - ESC[nA, ESC[nB, ESC[nC, ESC[nD (one parameter, never past the screen's edge) and
//     ESC[row;colH.
//   - ESC[K and ESC[2J, the clear always followed by ESC[H (some clients home the cursor on a clear,
//     some do not). Both fill with the pen's background, as a scroll's new row is, on every BBS
//     client.
//   - SGR 0, 1, 5, 30-37 and 40-47.
// Nothing leans on the terminal's line wrap, whose timing differs (ANSI.SYS and SyncTERM wrap the
// moment a glyph lands in column 80, xterm and a VT100 at the next glyph): after a glyph in column
// 80 the cursor is taken as unknown and the next move is absolute. The last cell of row 25 is
// never written, which would make an immediately wrapping client scroll.
//
// The list holds for everything the two programs send: the editor draws through the renderer too;
// the plain text the door sends before it knows the caller takes ANSI holds only glyphs as above,
// CR and CR LF (console/console.cpp); a run at the sysop's own terminal ends with SGR 0 and CR LF
// (console/program_run.cpp). On a connection that speaks telnet, telnet's own commands go as
// well, and the data in its escapes (host/telnet.h).
#pragma once
#include <cstdint>
#include <string>

#include "console/screen.h"

enum class Charset : uint8_t { cp437, utf8 };

// The colours the terminal will give the next glyph.
struct TerminalPen {
  uint8_t attr = 0x07;
  bool known = false;
};

struct TerminalShadow {
  bool known = false;  // false until the first render clears the terminal
  ScreenGrid cells;
  int column = 0, row = 0;  // 0 when unknown
  TerminalPen pen;
  // The grid of the last render, once there was one (`known`): its rows that a new grid has not
  // changed need no look at all.
  ScreenGrid rendered;
};

// Appends what a terminal of `charset` is sent for the glyph: its CP437 byte or its UTF-8
// character, either way never a control byte nor the byte 255 (base/cp437.h).
void appendGlyph(std::string& out, uint8_t glyph, Charset charset);

// Appends the SGR sequence that makes a terminal whose colours are `pen` write in `attr` (nothing
// when it does already), and updates the pen.
void appendColourChange(TerminalPen& pen, std::string& out, uint8_t attr);

// Appends to `out` the bytes that make the terminal show `grid` with the cursor at
// (column, row), and updates the shadow to match.
void renderGrid(const ScreenGrid& grid, int column, int row, Charset charset, TerminalShadow& shadow,
                std::string& out);
