#include "data/coded_text.h"

#include "console/console.h"
#include "console/input.h"
#include "console/text.h"

namespace {

// The family letters after which the next letter belongs to the code too.
bool isFamily(char family) {
  switch (upperKey(static_cast<unsigned char>(family))) {
    case 'L': case 'B': case 'G': case 'C': case 'R': case 'M': case 'D': case 'Y': case 'W': return true;
    default: return false;
  }
}

}  // namespace

int codedColour(char family, char letter) {
  int f = upperKey(static_cast<unsigned char>(family)), l = upperKey(static_cast<unsigned char>(letter));
  switch (f) {
    case 'L':
      switch (l) {
        case 'G': return 10;
        case 'B': return 9;
        case 'C': return 11;
        case 'R': return 12;
        case 'M': return 13;
      }
      return -1;
    case 'B': return l == 'L' ? 1 : l == 'R' ? 6 : -1;
    case 'G': return l == 'R' ? 2 : l == 'Y' ? 7 : -1;
    case 'C': return l == 'Y' ? 3 : -1;
    case 'R': return l == 'D' ? 4 : -1;
    case 'M': return l == 'G' ? 5 : -1;
    case 'D': return l == 'G' ? 8 : -1;
    case 'Y': return l == 'E' ? 14 : -1;
    case 'W': return l == 'H' ? 15 : -1;
  }
  return -1;
}

bool writeCodedLine(std::string_view text) {
  if (text.empty()) {
    writeLine();
    return false;
  }
  size_t i = 0;
  while (i < text.size()) {
    checkCarrier();
    if (text[i] == '\\') {
      if (i + 1 < text.size() && isFamily(text[i + 1])) {
        if (i + 2 < text.size()) {
          int colour = codedColour(text[i + 1], text[i + 2]);
          if (colour >= 0) textColor(colour);
        }
        i += 3;
      } else {
        i += 2;  // the backslash and the letter after it are dropped
      }
    } else {
      writeChar(static_cast<uint8_t>(text[i]));
      if (i + 1 == text.size()) writeText("\r\n");
      ++i;
    }
    if (i < text.size() && keyPressed()) break;
  }
  if (!keyPressed()) return false;
  int key = readKey();
  if (key == 0) readKey();
  writeLine();
  return true;
}
