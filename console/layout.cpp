#include "console/layout.h"

#include <string>

#include "console/colours.h"
#include "console/console.h"
#include "host/host.h"

void centreLine(std::string_view text) {
  int spaces = 40 - static_cast<int>(text.size()) / 2;
  if (spaces > 0) writeText(std::string(static_cast<size_t>(spaces), ' '));
  writeLine(text);
}

namespace {

void frameRow(int left, int row, char first, char fill, char last, int inner) {
  gotoXY(left, row);
  writeChar(static_cast<uint8_t>(first));
  writeText(std::string(static_cast<size_t>(inner), fill));
  writeChar(static_cast<uint8_t>(last));
}

}  // namespace

void drawFrame(int left, int top, int right, int bottom) {
  int inner = right - left - 1;
  frameRow(left, top, '\xDA', '\xC4', '\xBF', inner);
  for (int row = top + 1; row < bottom; ++row) frameRow(left, row, '\xB3', ' ', '\xB3', inner);
  frameRow(left, bottom, '\xC0', '\xC4', '\xD9', inner);
}

void clearPanelTop() {
  int lastRow = whereY();
  for (int row = 1; row <= lastRow; ++row) {
    gotoXY(1, row);
    clearToEndOfLine();
  }
  gotoXY(1, 2);
}

void refreshTimeLeft(int column, int row) {
  ConsoleWindow saved = currentWindow();
  textColor(colour::white);
  textBackground(colour::blue);
  setLocalOnly(true);
  setWindow(1, 25, 80, 25);
  gotoXY(70, 1);
  writeText(std::to_string(minutesLeft()) + "   ");
  restoreWindow(saved);
  setLocalOnly(false);
  textColor(colour::lightCyan);
  textBackground(colour::black);
  gotoXY(column, row);
}
