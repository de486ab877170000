#include "testing/vterm_check.h"

#include <vterm.h>

#include <cstdio>
#include <utility>

#include "console/console.h"
#include "base/cp437.h"

namespace {

int paletteIndex(VTermColor colour, bool foreground, bool bold) {
  if (VTERM_COLOR_IS_DEFAULT_FG(&colour)) return bold ? 15 : 7;
  if (VTERM_COLOR_IS_DEFAULT_BG(&colour)) return 0;
  if (!VTERM_COLOR_IS_INDEXED(&colour)) return -1;
  int index = colour.indexed.idx;
  if (index > 15) return -1;
  index = (index & 8) | ansiColourIndex(index & 7);
  if (foreground && bold && index < 8) index += 8;
  return index;
}

ShownCell shownAt(VTerm* vt, int column, int row) {
  VTermScreenCell cell;
  vterm_screen_get_cell(vterm_obtain_screen(vt), VTermPos{row - 1, column - 1}, &cell);
  ShownCell shown{cell.chars[0] ? static_cast<char32_t>(cell.chars[0]) : U' ',
                  paletteIndex(cell.fg, true, cell.attrs.bold), paletteIndex(cell.bg, false, false),
                  cell.attrs.blink != 0};
  if (cell.attrs.reverse) std::swap(shown.foreground, shown.background);
  return shown;
}

}  // namespace

char32_t characterShownFor(uint8_t glyph, Charset charset) {
  if (glyphIsBlank(glyph)) return U' ';
  return cp437ToUnicode(charset == Charset::cp437 ? cp437WireByte(glyph) : glyph);
}

VirtualTerminal::VirtualTerminal(Charset cs) : vt(vterm_new(screenRows, screenColumns)), charset(cs) {
  vterm_set_utf8(vt, 1);
  vterm_screen_reset(vterm_obtain_screen(vt), 1);
}

VirtualTerminal::~VirtualTerminal() { vterm_free(vt); }

// libvterm reads UTF-8; a CP437 stream is translated glyph by glyph, escape sequences as they are.
void VirtualTerminal::feed(std::string_view bytes) {
  std::string input;
  if (charset == Charset::utf8) {
    input = incompleteUtf8;
    input += bytes;
    incompleteUtf8.clear();
    for (size_t back = 1; back <= 3 && back <= input.size(); ++back) {
      auto byte = static_cast<uint8_t>(input[input.size() - back]);
      if ((byte & 0xC0) == 0x80) continue;
      size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
      if (length > back) {
        incompleteUtf8 = input.substr(input.size() - back);
        input.resize(input.size() - back);
      }
      break;
    }
  } else {
    for (char c : bytes) {
      uint8_t byte = static_cast<uint8_t>(c);
      if (inEscape) {
        input += c;
        if (byte >= 0x40 && byte <= 0x7E && byte != '[') inEscape = false;
      } else if (byte == 27) {
        input += c;
        inEscape = true;
      } else if (byte < 0x80) {
        input += c;
      } else {
        appendUtf8(input, cp437ToUnicode(byte));
      }
    }
  }
  vterm_input_write(vt, input.data(), input.size());
}

std::string VirtualTerminal::rowText(int row) const {
  std::string text;
  for (int column = 1; column <= screenColumns; ++column) appendUtf8(text, shownAt(vt, column, row).glyph);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

bool VirtualTerminal::shows(std::string_view utf8) const {
  for (int row = 1; row <= screenRows; ++row)
    if (rowText(row).find(utf8) != std::string::npos) return true;
  return false;
}

bool VirtualTerminal::cursorAt(int column, int row) const {
  VTermPos cursor;
  vterm_state_get_cursorpos(vterm_obtain_state(vt), &cursor);
  return cursor.col == column - 1 && cursor.row == row - 1;
}

ShownCell VirtualTerminal::cell(int column, int row) const { return shownAt(vt, column, row); }

void VirtualTerminal::cursor(int& column, int& row) const {
  VTermPos cursor;
  vterm_state_get_cursorpos(vterm_obtain_state(vt), &cursor);
  column = cursor.col + 1;
  row = cursor.row + 1;
}

ShownCell VirtualTerminal::pen() const {
  VTermState* state = vterm_obtain_state(vt);
  VTermValue bold, blink, foreground, background, reverse;
  vterm_state_get_penattr(state, VTERM_ATTR_BOLD, &bold);
  vterm_state_get_penattr(state, VTERM_ATTR_BLINK, &blink);
  vterm_state_get_penattr(state, VTERM_ATTR_FOREGROUND, &foreground);
  vterm_state_get_penattr(state, VTERM_ATTR_BACKGROUND, &background);
  vterm_state_get_penattr(state, VTERM_ATTR_REVERSE, &reverse);
  ShownCell pen{U' ', paletteIndex(foreground.color, true, bold.boolean), paletteIndex(background.color, false, false),
                blink.boolean != 0};
  if (reverse.boolean) std::swap(pen.foreground, pen.background);
  return pen;
}

std::string VirtualTerminal::dump() const {
  std::string text;
  for (int row = 1; row <= screenRows; ++row) text += rowText(row) + "\n";
  return text;
}

std::string VirtualTerminal::differencesFrom(const ScreenGrid& grid, int column, int row) const {
  std::string differences;
  int reported = 0;
  for (int y = 1; y <= screenRows; ++y) {
    for (int x = 1; x <= screenColumns; ++x) {
      ShownCell shown = shownAt(vt, x, y);
      const Cell& want = cellAt(grid, x, y);
      bool blank = glyphIsBlank(want.glyph);
      char32_t wanted = characterShownFor(want.glyph, charset);
      bool same = shown.glyph == wanted && shown.background == attrBackground(want.attr) &&
                  (blank || (shown.foreground == attrForeground(want.attr) && shown.blink == attrBlink(want.attr)));
      if (!same && reported++ < 8) {
        char line[160];
        std::snprintf(line, sizeof line, "cell (%d,%d): terminal U+%04X fg %d bg %d blink %d, model U+%04X fg %d bg %d blink %d\n",
                      x, y, static_cast<unsigned>(shown.glyph), shown.foreground, shown.background, shown.blink,
                      static_cast<unsigned>(wanted), attrForeground(want.attr), attrBackground(want.attr),
                      attrBlink(want.attr));
        differences += line;
      }
    }
  }
  VTermPos cursor;
  vterm_state_get_cursorpos(vterm_obtain_state(vt), &cursor);
  if (cursor.row != row - 1 || cursor.col != column - 1) {
    char line[96];
    std::snprintf(line, sizeof line, "cursor: terminal (%d,%d), model (%d,%d)\n", cursor.col + 1, cursor.row + 1,
                  column, row);
    differences += line;
  }
  return differences;
}
