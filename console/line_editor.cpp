#include "console/line_editor.h"

#include "console/colours.h"
#include "console/console.h"
#include "console/input.h"

namespace {

void highlightColours() {
  textColor(colour::white);
  textBackground(colour::blue);
}

}  // namespace

std::string readLine(int maxLen, int low, int high, bool autoEnter, bool highlight) {
  if (highlight) {
    highlightColours();
    writeChar(' ');
    int column = whereX(), row = whereY();
    writeText(std::string(static_cast<size_t>(maxLen) + 1, ' '));
    gotoXY(column, row);
  }
  std::string text;
  for (;;) {
    int key = waitForKey();
    if (key == 0) {
      // An arrow or function key: its scan code is not a character to type.
      readKey();
    } else if (key == 8) {
      if (!text.empty()) {
        text.pop_back();
        writeText("\b \b");
      }
    } else if (static_cast<int>(text.size()) < maxLen && low < key && key < high && key != 13) {
      text += static_cast<char>(key);
      if (highlight) highlightColours();
      writeChar(static_cast<uint8_t>(key));
    }
    if (key == 13 || (autoEnter && static_cast<int>(text.size()) == maxLen)) break;
  }
  textColor(colour::lightCyan);
  textBackground(colour::black);
  return text;
}
