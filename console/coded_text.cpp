#include "console/coded_text.h"

#include "base/letter_case.h"
#include "console/colours.h"
#include "console/console.h"
#include "base/cp437.h"
#include "console/input.h"
#include "console/renderer.h"

namespace {

struct ColourCode {
  char family, letter;
  int colour;
};

// Upper-case letters; the text may use either case.
const ColourCode colourCodes[] = {
    {'L', 'G', colour::lightGreen}, {'L', 'B', colour::lightBlue}, {'L', 'C', colour::lightCyan},
    {'L', 'R', colour::lightRed},   {'L', 'M', colour::lightMagenta}, {'B', 'L', colour::blue},
    {'B', 'R', colour::brown},      {'G', 'R', colour::green},      {'G', 'Y', colour::lightGrey},
    {'C', 'Y', colour::cyan},       {'R', 'D', colour::red},        {'M', 'G', colour::magenta},
    {'D', 'G', colour::darkGrey},   {'Y', 'E', colour::yellow},     {'W', 'H', colour::white},
};

// The family letters after which the next letter belongs to the code too, colour or not.
bool isFamily(char family) {
  int f = upperKey(static_cast<unsigned char>(family));
  for (const ColourCode& code : colourCodes)
    if (code.family == f) return true;
  return false;
}

}  // namespace

int codedColour(char family, char letter) {
  int f = upperKey(static_cast<unsigned char>(family)), l = upperKey(static_cast<unsigned char>(letter));
  for (const ColourCode& code : colourCodes)
    if (code.family == f && code.letter == l) return code.colour;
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

namespace {

// The line as a CP437 ANSI terminal shows it, from the colours `pen` holds (which it then holds).
std::string codedLineAsAnsi(std::string_view text, TerminalPen& pen) {
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] != '\\') {
      out += static_cast<char>(cp437WireByte(static_cast<uint8_t>(text[i])));
      ++i;
      continue;
    }
    if (i + 1 < text.size() && isFamily(text[i + 1])) {
      int colour = i + 2 < text.size() ? codedColour(text[i + 1], text[i + 2]) : -1;
      if (colour >= 0) appendColourChange(pen, out, static_cast<uint8_t>((pen.attr & 0x70) | colour));
      i += 3;
    } else {
      i += 2;
    }
  }
  return out;
}

}  // namespace

std::string codedLinesAsAnsi(const std::vector<std::string>& lines) {
  TerminalPen pen;
  std::string text;
  appendColourChange(pen, text, colour::lightGrey);
  for (size_t k = 0; k + 1 < lines.size(); ++k) text += codedLineAsAnsi(lines[k], pen) + "\r\n";
  return text + "\x1b[0m";
}
