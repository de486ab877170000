#include "console/ansi_parser.h"

#include <algorithm>

#include "console/colours.h"
#include "console/console.h"
#include "console/terminal.h"

namespace {

int param(const AnsiParser& p, int index, int fallback) {
  if (index >= p.paramCount || p.params[index] == 0) return fallback;
  return p.params[index];
}

int windowWidth() {
  ConsoleWindow w = currentWindow();
  return w.right - w.left + 1;
}

void moveClamped(int column, int row) {
  column = std::clamp(column, 1, windowWidth());
  row = std::clamp(row, 1, windowHeight());
  gotoXY(column, row);
}

void eraseInDisplay(int mode) {
  const ConsoleWindow w = currentWindow();
  int column = whereX(), row = whereY();
  if (mode == 2) {
    clearScreen();
    return;
  }
  // Partial erases keep the cursor: clear line pieces through the writer's own primitive.
  auto clearRow = [&](int r, int fromColumn, int toColumn) {
    ConsoleWindow piece{w.left + fromColumn - 1, w.top + r - 1, w.left + toColumn - 1, w.top + r - 1};
    restoreWindow(piece);
    clearScreen();
    restoreWindow(w);
  };
  int lastRow = w.bottom - w.top + 1, width = w.right - w.left + 1;
  if (mode == 0) {
    clearRow(row, column, width);
    for (int r = row + 1; r <= lastRow; ++r) clearRow(r, 1, width);
  } else if (mode == 1) {
    for (int r = 1; r < row; ++r) clearRow(r, 1, width);
    clearRow(row, 1, column);
  }
  gotoXY(column, row);
}

void eraseInLine(int mode) {
  int column = whereX(), row = whereY();
  if (mode == 0) {
    clearToEndOfLine();
    return;
  }
  const ConsoleWindow w = currentWindow();
  int toColumn = mode == 1 ? column : windowWidth();
  restoreWindow(ConsoleWindow{w.left, w.top + row - 1, w.left + toColumn - 1, w.top + row - 1});
  clearScreen();
  restoreWindow(w);
  gotoXY(column, row);
}

void selectGraphicRendition(AnsiParser& p) {
  uint8_t attr = textAttribute();
  if (attr != p.lastAttr) p.reverse = false;
  int fg = attrForeground(attr), bg = attrBackground(attr);
  bool blink = attrBlink(attr);
  bool bold = fg >= 8;  // intensity stays on the shown text colour, reversed or not
  if (p.reverse) std::swap(fg, bg);  // undo the swap to work on the pen itself
  bg &= 7;
  int fgBase = fg & 7;
  int count = std::max(p.paramCount, 1);
  for (int i = 0; i < count; ++i) {
    int code = i < p.paramCount ? p.params[i] : 0;
    if (code == 0) {
      fgBase = 7, bg = 0, bold = false, blink = false, p.reverse = false;
    } else if (code == 1) {
      bold = true;
    } else if (code == 5 || code == 6) {
      blink = true;
    } else if (code == 7) {
      p.reverse = true;
    } else if (code == 22) {
      bold = false;
    } else if (code == 25) {
      blink = false;
    } else if (code == 27) {
      p.reverse = false;
    } else if (code >= 30 && code <= 37) {
      fgBase = ansiColourIndex(code - 30);
    } else if (code == 39) {
      fgBase = 7;
    } else if (code >= 40 && code <= 47) {
      bg = ansiColourIndex(code - 40);
    } else if (code == 49) {
      bg = 0;
    } else if (code >= 90 && code <= 97) {
      fgBase = ansiColourIndex(code - 90), bold = true;
    } else if (code >= 100 && code <= 107) {
      bg = ansiColourIndex(code - 100);
    } else if (code == 38 || code == 48) {
      break;  // extended colours have no place in the 16-colour palette
    }
  }
  int shownFg = fgBase + (bold ? 8 : 0), shownBg = bg;
  if (p.reverse) shownFg = bg + (bold ? 8 : 0), shownBg = fgBase;
  textColor(shownFg + (blink ? colour::blink : 0));
  textBackground(shownBg);
  p.lastAttr = textAttribute();
}

void finishCsi(AnsiParser& p, uint8_t final) {
  if (p.privateMarker) return;
  int column = whereX(), row = whereY();
  switch (final) {
    case 'A': moveClamped(column, row - param(p, 0, 1)); break;
    case 'B': moveClamped(column, row + param(p, 0, 1)); break;
    case 'C': moveClamped(column + param(p, 0, 1), row); break;
    case 'D': moveClamped(column - param(p, 0, 1), row); break;
    case 'E': moveClamped(1, row + param(p, 0, 1)); break;
    case 'F': moveClamped(1, row - param(p, 0, 1)); break;
    case 'G': moveClamped(param(p, 0, 1), row); break;
    case 'd': moveClamped(column, param(p, 0, 1)); break;
    case 'H':
    case 'f': moveClamped(param(p, 1, 1), param(p, 0, 1)); break;
    case 'J': eraseInDisplay(p.paramCount ? p.params[0] : 0); break;
    case 'K': eraseInLine(p.paramCount ? p.params[0] : 0); break;
    case 'm': selectGraphicRendition(p); break;
    case 's': p.savedColumn = column, p.savedRow = row; break;
    case 'u': moveClamped(p.savedColumn, p.savedRow); break;
    default: break;
  }
}

void tab() {
  int next = ((whereX() - 1) / 8 + 1) * 8 + 1;
  moveClamped(std::min(next, windowWidth()), whereY());
}

void startSequence(AnsiParser& p) {
  p.state = AnsiParser::State::escape;
  p.paramCount = 0;
  p.privateMarker = false;
  std::fill(std::begin(p.params), std::end(p.params), 0);
}

}  // namespace

void ansiFeed(AnsiParser& p, uint8_t byte) {
  using State = AnsiParser::State;
  switch (p.state) {
    case State::ground:
      if (byte == 27) startSequence(p);
      else if (byte == 9) tab();
      else if (byte != 0) writeChar(byte);
      return;
    case State::escape:
      if (byte == '[') p.state = State::csi;
      else if (byte == 27) startSequence(p);
      else if (byte >= 0x20 && byte <= 0x2F) p.state = State::escapeIntermediate;  // ESC ( B and the like
      else p.state = State::ground;  // a two-byte escape this console has no use for
      return;
    case State::escapeIntermediate:
      if (byte == 27) startSequence(p);
      else if (byte < 0x20 || byte > 0x2F) p.state = State::ground;  // the final byte ends it unseen
      return;
    case State::csi:
    case State::csiIgnore:
      if (byte == 27) {
        startSequence(p);
      } else if (byte >= '0' && byte <= '9') {
        if (p.paramCount == 0) p.paramCount = 1;
        int& value = p.params[p.paramCount - 1];
        value = std::min(value * 10 + (byte - '0'), 9999);
      } else if (byte == ';') {
        if (p.paramCount == 0) p.paramCount = 1;
        if (p.paramCount < AnsiParser::maxParams) ++p.paramCount;
        else p.state = State::csiIgnore;
      } else if (byte >= 0x3C && byte <= 0x3F) {
        p.privateMarker = true;
      } else if (byte >= 0x20 && byte <= 0x2F) {
        p.state = State::csiIgnore;  // intermediates: nothing this console implements
      } else if (byte >= 0x40 && byte <= 0x7E) {
        if (p.state == State::csi) finishCsi(p, byte);
        p.state = State::ground;
      } else {
        p.state = State::ground;  // a control byte cuts the sequence off
        if (byte != 0 && byte != 24 && byte != 26) ansiFeed(p, byte);
      }
      return;
  }
}

void writeAnsi(std::string_view bytes) {
  AnsiParser& parser = terminal().ansi;
  for (char c : bytes) ansiFeed(parser, static_cast<uint8_t>(c));
}
