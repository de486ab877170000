// Arbitrary bytes written as ANSI art into a window chosen by the first four bytes: the cursor
// must stay in the window, nothing outside it may change, and colour sequences must still mean
// what they say after whatever came before.
#include <cstring>
#include <string_view>

#include "console/console.h"
#include "console/terminal.h"
#include "testing/fuzz_target.h"

namespace {

ConsoleState& model() { return terminal().console; }

void check(bool holds, const char* what) { fuzzCheck(holds, "ANSI parser", what); }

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
      cellAt(model().callerScreen, column, row) = cellAt(model().localScreen, column, row) =
          Cell{static_cast<uint8_t>('a' + (row + column) % 26), static_cast<uint8_t>(row * column)};
  setWindow(w.left, w.top, w.right, w.bottom);
  check(sameWindow(model().window, w), "the window was not set");
  const ScreenGrid before = model().callerScreen;

  std::string_view art(reinterpret_cast<const char*>(data) + 4, size - 4);
  for (size_t i = 0; i < art.size(); ++i) {
    writeAnsi(art.substr(i, 1));
    check(inside(w, model().cursorColumn, model().cursorRow), "the cursor left the window");
    check(sameWindow(model().window, w), "the window changed");
  }
  check(std::memcmp(&model().callerScreen, &model().localScreen, sizeof(ScreenGrid)) == 0,
        "the caller's screen and the local view differ");
  for (int row = 1; row <= screenRows; ++row)
    for (int column = 1; column <= screenColumns; ++column)
      if (!inside(w, column, row))
        check(cellAt(model().callerScreen, column, row) == cellAt(before, column, row),
              "a cell outside the window changed");

  // Each starts with Esc, so it is read whole whatever state the art left behind.
  writeAnsi("\x1b[1m");
  check(attrForeground(model().attr) >= 8, "ESC[1m did not make the text bright");
  writeAnsi("\x1b[22m");
  check(attrForeground(model().attr) < 8, "ESC[22m did not make the text normal");
  writeAnsi("\x1b[5m");
  check(attrBlink(model().attr), "ESC[5m did not make the text blink");
  writeAnsi("\x1b[25m");
  check(!attrBlink(model().attr), "ESC[25m did not stop the blink");
  writeAnsi("\x1b[0m");
  check(model().attr == 0x07, "ESC[0m did not restore grey on black");
  writeAnsi("\x1b[H");
  check(whereX() == 1 && whereY() == 1, "ESC[H did not home the cursor");
  return 0;
}
