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
