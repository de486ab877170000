// Arbitrary bytes written as ANSI art into a window chosen by the first four bytes: the cursor
// must stay in the window, nothing outside it may change, and colour sequences must still mean
// what they say after whatever came before.
#include <cstring>
#include <string_view>

#include "console/ansi_parser.h"
#include "console/console.h"
#include "console/terminal.h"
#include "testing/fuzz_target.h"

namespace {

ConsoleState& fuzzedModel() { return terminal().console; }

void checkAnsi(bool holds, const char* what) { fuzzCheck(holds, "ANSI parser", what); }

bool inside(const ConsoleWindow& w, int column, int row) {
  return column >= w.left && column <= w.right && row >= w.top && row <= w.bottom;
}

bool sameWindow(const ConsoleWindow& a, const ConsoleWindow& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace

VEKHOLD_FUZZ_TARGET(ansi_parser) {
  if (size < 4) return 0;
  Terminal fresh;
  ConsoleWindow w;
  w.left = 1 + data[0] % screenColumns;
  w.right = w.left + data[1] % (screenColumns + 1 - w.left);
  w.top = 1 + data[2] % screenRows;
  w.bottom = w.top + data[3] % (screenRows + 1 - w.top);
  for (int row = 1; row <= screenRows; ++row)
    for (int column = 1; column <= screenColumns; ++column)
      cellAt(fuzzedModel().callerScreen, column, row) = cellAt(fuzzedModel().localScreen, column, row) =
          Cell{static_cast<uint8_t>('a' + (row + column) % 26), static_cast<uint8_t>(row * column)};
  setWindow(w.left, w.top, w.right, w.bottom);
  checkAnsi(sameWindow(fuzzedModel().window, w), "the window was not set");
  const ScreenGrid before = fuzzedModel().callerScreen;

  // Byte by byte, each checked as it lands; the checks cost little beside the writing.
  const ConsoleState& model = fuzzedModel();
  const char* art = reinterpret_cast<const char*>(data) + 4;
  for (const char* at = art; at < art + (size - 4); ++at) {
    writeAnsi(std::string_view(at, 1));
    checkAnsi(inside(w, model.cursorColumn, model.cursorRow), "the cursor left the window");
    checkAnsi(sameWindow(model.window, w), "the window changed");
  }
  checkAnsi(std::memcmp(&fuzzedModel().callerScreen, &fuzzedModel().localScreen, sizeof(ScreenGrid)) == 0,
        "the caller's screen and the local view differ");
  for (int row = 1; row <= screenRows; ++row)
    for (int column = 1; column <= screenColumns; ++column)
      if (!inside(w, column, row))
        checkAnsi(cellAt(fuzzedModel().callerScreen, column, row) == cellAt(before, column, row),
              "a cell outside the window changed");

  // Each starts with Esc, so it is read whole whatever state the art left behind.
  writeAnsi("\x1b[1m");
  checkAnsi(attrForeground(fuzzedModel().attr) >= 8, "ESC[1m did not make the text bright");
  writeAnsi("\x1b[22m");
  checkAnsi(attrForeground(fuzzedModel().attr) < 8, "ESC[22m did not make the text normal");
  writeAnsi("\x1b[5m");
  checkAnsi(attrBlink(fuzzedModel().attr), "ESC[5m did not make the text blink");
  writeAnsi("\x1b[25m");
  checkAnsi(!attrBlink(fuzzedModel().attr), "ESC[25m did not stop the blink");
  writeAnsi("\x1b[0m");
  checkAnsi(fuzzedModel().attr == 0x07, "ESC[0m did not restore grey on black");
  writeAnsi("\x1b[H");
  checkAnsi(whereX() == 1 && whereY() == 1, "ESC[H did not home the cursor");
  return 0;
}
