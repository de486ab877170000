// The console: the screen model every part of both programs draws into, with the current window,
// cursor and colours of a PC text console. Cursor coordinates are relative to the window, from
// (1, 1); writing past the window's right edge wraps, writing past its bottom line scrolls the
// window only, and placing the cursor outside the window is ignored.
//
// Two grids are kept: what the caller sees, and the local view, which also holds local-only
// output (the status bar in row 25). Everything written goes to both unless local-only mode is
// on, in which case it goes to the local view alone and never reaches the caller.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "console/console_model.h"

// Colours as a PC console sets them: textColor keeps the background, 0..15 plus 128 for blink;
// textBackground keeps the text colour and blink, 0..7.
void textColor(int colour);
void textBackground(int colour);
uint8_t textAttribute();  // what the next glyph is written in

// Sets the window (absolute coordinates) and homes the cursor; impossible rectangles are ignored.
void setWindow(int left, int top, int right, int bottom);
ConsoleWindow currentWindow();
void restoreWindow(const ConsoleWindow& window);  // as setWindow

void gotoXY(int column, int row);
int whereX();
int whereY();
int windowHeight();

void clearScreen();       // the window, in the current colours; cursor to (1, 1)
void clearToEndOfLine();  // from the cursor to the window's right edge

// Writes text the way the PC console does: CR returns to column 1, LF moves down (scrolling the
// window at its bottom), backspace moves left within the row, BEL is silent, and every other byte
// is a glyph.
void writeText(std::string_view text);
void writeChar(uint8_t glyph);
void writeLine(std::string_view text = {});  // the text and a line end (CR LF)

void setLocalOnly(bool on);
