// The play screen's windows: the upper panel (rows 1-11: the status box and two message lines),
// the lower panel (rows 12-23: the command prompt and the dialogue) and the full window (rows 1-24).
#pragma once
#include <string_view>

// The upper panel's two message lines, below the status box, each as wide as the box's inside.
constexpr int messageColumn = 5;
constexpr int messageRow = 8;
constexpr int secondMessageRow = 9;
constexpr int messageWidth = 70;
// Where a message carried over onto the second line goes on: one column further in.
constexpr int carriedMessageColumn = messageColumn + 1;

void useUpperPanel();
void useLowerPanel();
void useFullWindow();

// Writes at the start of the first or the second message line in the colour, over the whole line,
// then returns to the lower panel with its cursor where it was.
void showMessage(int colour, std::string_view text);
void showSecondMessage(int colour, std::string_view text);
// Blanks both message lines.
void clearMessages();
// In the upper panel: blanks the first message line and puts the cursor at its start, for a message
// written in pieces. What an earlier message left there would otherwise show behind a shorter one.
void startMessageLine();

// Runs `draw` in the upper panel and comes back to the lower panel's cursor.
template <class Draw>
void inUpperPanel(Draw&& draw);

// The lower panel's cursor, kept across a visit to the upper panel.
struct LowerCursor {
  int column, row;
};
LowerCursor leaveLowerPanel();
void returnToLowerPanel(const LowerCursor& cursor);

template <class Draw>
void inUpperPanel(Draw&& draw) {
  LowerCursor cursor = leaveLowerPanel();
  draw();
  returnToLowerPanel(cursor);
}
