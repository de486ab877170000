#include "testing/immediate_wrap_terminal.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "base/cp437.h"
#include "testing/vterm_check.h"

namespace {

using WrapTerm = ImmediateWrapTerminal;

ImmediateWrapTerminal::ShownCell& cellOf(WrapTerm& t, int column, int row) { return t.cells[row - 1][column - 1]; }

void eraseCells(WrapTerm& t, int fromColumn, int fromRow, int toColumn, int toRow) {
  for (int y = fromRow; y <= toRow; ++y)
    for (int x = y == fromRow ? fromColumn : 1; x <= (y == toRow ? toColumn : screenColumns); ++x)
      cellOf(t, x, y) = {U' ', t.attr};
}

void scrollUp(WrapTerm& t) {
  std::memmove(&t.cells[0], &t.cells[1], sizeof t.cells[0] * (screenRows - 1));
  eraseCells(t, 1, screenRows, screenColumns, screenRows);
}

void nextRow(WrapTerm& t) {
  if (t.row < screenRows) ++t.row;
  else scrollUp(t);
}

void lineFeed(WrapTerm& t) {
  t.scrollsByLineFeed += t.row == screenRows;
  nextRow(t);
}

void putCharacter(WrapTerm& t, char32_t glyph) {
  cellOf(t, t.column, t.row) = {glyph, t.attr};
  if (++t.column <= screenColumns) return;
  t.column = 1;
  nextRow(t);
}

void tabForward(WrapTerm& t) {
  if (t.column == screenColumns) {
    t.column = 1;
    nextRow(t);
    return;
  }
  t.column = std::min(screenColumns, (t.column - 1) / 8 * 8 + 9);
}

// The bytes below 32 it acts on; every other one is a glyph.
bool control(WrapTerm& t, uint8_t byte) {
  switch (byte) {
    case 0:
    case 7: return true;
    case 8:
      if (t.column > 1) --t.column;
      return true;
    case 9: tabForward(t); return true;
    case 10: lineFeed(t); return true;
    case 13: t.column = 1; return true;
    case 27:
      t.state = WrapTerm::State::escape;
      return true;
    default: return false;
  }
}

std::vector<int> numbersOf(const std::string& parameters) {
  std::vector<int> numbers(1, 0);
  for (char c : parameters) {
    if (c == ';') numbers.push_back(0);
    else if (c >= '0' && c <= '9') numbers.back() = std::min(numbers.back() * 10 + (c - '0'), 9999);
  }
  return numbers;
}

int numberOr(const std::vector<int>& numbers, size_t index, int fallback) {
  return index < numbers.size() && numbers[index] != 0 ? numbers[index] : fallback;
}

uint8_t withForeground(uint8_t attr, int colour) { return static_cast<uint8_t>((attr & 0xF8) | colour); }
uint8_t withBackground(uint8_t attr, int colour) { return static_cast<uint8_t>((attr & 0x8F) | colour << 4); }

// Reverse (7 and 27 alike, as the description says) swaps the colours themselves.
uint8_t reversed(uint8_t attr) {
  return static_cast<uint8_t>((attr & 0x88) | (attr & 0x07) << 4 | (attr & 0x70) >> 4);
}

void selectRendition(WrapTerm& t, const std::vector<int>& codes) {
  for (size_t i = 0; i < codes.size(); ++i) {
    int code = codes[i];
    if (code == 0) t.attr = 0x07;
    else if (code == 1) t.attr |= 0x08;
    else if (code == 2 || code == 22) t.attr &= 0xF7;
    else if (code == 5 || code == 6) t.attr |= 0x80;
    else if (code == 25) t.attr &= 0x7F;
    else if (code == 7 || code == 27) t.attr = reversed(t.attr);
    else if (code == 8) t.attr = withForeground(t.attr, (t.attr >> 4) & 7);
    else if (code >= 30 && code <= 37) t.attr = withForeground(t.attr, ansiColourIndex(code - 30));
    else if (code == 39) t.attr = withForeground(t.attr, 7);
    else if (code >= 40 && code <= 47) t.attr = withBackground(t.attr, ansiColourIndex(code - 40));
    else if (code == 49) t.attr = withBackground(t.attr, 0);
    else if (code == 38 || code == 48) i += 2;  // a palette colour: 5 and its index
  }
}

void eraseInPage(WrapTerm& t, int mode) {
  if (mode == 0) eraseCells(t, t.column, t.row, screenColumns, screenRows);
  else if (mode == 1) eraseCells(t, 1, 1, t.column, t.row);
  else if (mode == 2) eraseCells(t, 1, 1, screenColumns, screenRows), t.column = t.row = 1;
}

void eraseInLine(WrapTerm& t, int mode) {
  if (mode == 0) eraseCells(t, t.column, t.row, screenColumns, t.row);
  else if (mode == 1) eraseCells(t, 1, t.row, t.column, t.row);
  else if (mode == 2) eraseCells(t, 1, t.row, screenColumns, t.row);
}

void finishSequence(WrapTerm& t, char final) {
  if (!t.parameters.empty() && t.parameters[0] >= '<' && t.parameters[0] <= '?') return;  // extensions
  if (t.parameters.find_first_of(" !\"#$%&'()*+,-./") != std::string::npos) return;     // intermediates
  const std::vector<int> n = numbersOf(t.parameters);
  const int count = numberOr(n, 0, 1);
  switch (final) {
    case 'A': t.row = std::max(1, t.row - count); break;
    case 'B': t.row = std::min(screenRows, t.row + count); break;
    case 'C': t.column = std::min(screenColumns, t.column + count); break;
    case 'D': t.column = std::max(1, t.column - count); break;
    case 'H':
    case 'f':
      t.row = std::clamp(numberOr(n, 0, 1), 1, screenRows);
      t.column = std::clamp(numberOr(n, 1, 1), 1, screenColumns);
      break;
    case 'J': eraseInPage(t, n[0]); break;
    case 'K': eraseInLine(t, n[0]); break;
    case 'm': selectRendition(t, n); break;
    case 's': t.savedColumn = t.column, t.savedRow = t.row; break;
    case 'u': t.column = t.savedColumn, t.row = t.savedRow; break;
    default: break;
  }
}

// ESC and what follows it: ESC [ starts a control sequence; any other escape ends at its first
// byte from '0' on, unseen.
void escapeByte(WrapTerm& t, uint8_t byte) {
  if (t.state == WrapTerm::State::escape) {
    if (byte == '[') {
      t.state = WrapTerm::State::csi;
      t.parameters.clear();
    } else if (byte < 0x20 || byte > 0x2F) {
      t.state = WrapTerm::State::ground;
    }
    return;
  }
  if (byte >= 0x40 && byte <= 0x7E) {
    t.state = WrapTerm::State::ground;
    finishSequence(t, static_cast<char>(byte));
  } else if (byte >= 0x20 && byte <= 0x3F) {
    t.parameters += static_cast<char>(byte);
  } else {
    t.state = WrapTerm::State::ground;  // cut off by a byte no sequence holds
  }
}

void utf8Byte(WrapTerm& t, uint8_t byte) {
  if (t.partialLeft > 0 && (byte & 0xC0) == 0x80) {
    t.partial = t.partial << 6 | (byte & 0x3F);
    if (--t.partialLeft == 0) putCharacter(t, t.partial);
    return;
  }
  t.partialLeft = 0;
  if (byte < 0x80) {
    if (!control(t, byte)) putCharacter(t, byte);
  } else if (byte >= 0xC0 && byte < 0xF8) {
    t.partialLeft = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : 1;
    t.partial = byte & (0x3F >> t.partialLeft);
  } else {
    putCharacter(t, U'\uFFFD');
  }
}

bool blankShown(char32_t glyph) { return glyph == U' ' || glyph == 0 || glyph == 0xA0; }

}  // namespace

ImmediateWrapTerminal::ImmediateWrapTerminal(Charset cs) : charset(cs) {}

void ImmediateWrapTerminal::feed(std::string_view bytes) {
  for (char c : bytes) {
    auto byte = static_cast<uint8_t>(c);
    if (state != State::ground) escapeByte(*this, byte);
    else if (charset == Charset::utf8) utf8Byte(*this, byte);
    else if (!control(*this, byte)) putCharacter(*this, cp437ToUnicode(byte));
  }
}

std::string ImmediateWrapTerminal::rowText(int y) const {
  std::string text;
  for (int x = 1; x <= screenColumns; ++x) appendUtf8(text, cells[y - 1][x - 1].glyph);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::string ImmediateWrapTerminal::dump() const {
  std::string text;
  for (int y = 1; y <= screenRows; ++y) text += rowText(y) + "\n";
  return text;
}

std::string ImmediateWrapTerminal::differencesFrom(const ScreenGrid& grid, int wantColumn, int wantRow) const {
  std::string differences;
  int reported = 0;
  for (int y = 1; y <= screenRows; ++y)
    for (int x = 1; x <= screenColumns; ++x) {
      const ShownCell& shown = cells[y - 1][x - 1];
      const Cell& want = cellAt(grid, x, y);
      const bool blank = glyphIsBlank(want.glyph);
      const char32_t wanted = characterShownFor(want.glyph, charset);
      const bool same = blank ? blankShown(shown.glyph) && attrBackground(shown.attr) == attrBackground(want.attr)
                              : shown.glyph == wanted && shown.attr == want.attr;
      if (!same && reported++ < 8) {
        char line[128];
        std::snprintf(line, sizeof line, "cell (%d,%d): terminal U+%04X attr %02X, model U+%04X attr %02X\n", x, y,
                      static_cast<unsigned>(shown.glyph), shown.attr, static_cast<unsigned>(wanted), want.attr);
        differences += line;
      }
    }
  if (column != wantColumn || row != wantRow)
    differences += "cursor: terminal (" + std::to_string(column) + "," + std::to_string(row) + "), model (" +
                   std::to_string(wantColumn) + "," + std::to_string(wantRow) + ")\n";
  return differences;
}
