#include "door/session/panels.h"

#include <string>

#include "console/colours.h"
#include "console/console.h"

void useUpperPanel() { setWindow(1, 1, 80, 11); }
void useLowerPanel() { setWindow(1, 12, 80, 23); }
void useFullWindow() { setWindow(1, 1, 80, 24); }

LowerCursor leaveLowerPanel() {
  LowerCursor cursor{whereX(), whereY()};
  useUpperPanel();
  return cursor;
}

void returnToLowerPanel(const LowerCursor& cursor) {
  useLowerPanel();
  gotoXY(cursor.column, cursor.row);
}

namespace {

// Blanks the message line and leaves the cursor at its start.
void blankMessageRow(int row) {
  gotoXY(messageColumn, row);
  writeText(std::string(messageWidth, ' '));
  gotoXY(messageColumn, row);
}

void messageAt(int row, int colour, std::string_view text) {
  inUpperPanel([&] {
    blankMessageRow(row);
    textColor(colour);
    writeText(text);
  });
}

}  // namespace

void startMessageLine() { blankMessageRow(messageRow); }

void showMessage(int colour, std::string_view text) { messageAt(messageRow, colour, text); }
void showSecondMessage(int colour, std::string_view text) { messageAt(secondMessageRow, colour, text); }

void clearMessages() {
  inUpperPanel([] {
    for (int row : {messageRow, secondMessageRow}) blankMessageRow(row);
  });
}
