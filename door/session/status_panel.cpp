#include "door/session/status_panel.h"

#include <string>

#include "console/colours.h"
#include "console/console.h"
#include "console/layout.h"
#include "console/text.h"
#include "data/climber_table.h"
#include "data/sides.h"
#include "door/door_state.h"
#include "door/session/panels.h"
#include "host/host.h"

namespace {

void label(int column, int row, const char* text) {
  gotoXY(column, row);
  textColor(colour::lightCyan);
  writeChar(static_cast<uint8_t>(text[0]));
  textColor(colour::cyan);
  writeText(text + 1);
}

void bracket(int column, int row, const char* text) {
  gotoXY(column, row);
  textColor(colour::lightBlue);
  writeText(text);
}

void field(int column, int row, size_t width, int colour, const std::string& value) {
  gotoXY(column, row);
  writeText(std::string(width, ' '));
  gotoXY(column, row);
  textColor(colour);
  writeText(value);
}

const char* positionName(uint8_t position) {
  switch (position) {
    case side::north: return "North";
    case side::east: return "East ";
    case side::south: return "South";
    case side::west: return "West ";
    default: return "";
  }
}

}  // namespace

void drawStatusPanel() {
  useFullWindow();
  clearScreen();
  useUpperPanel();
  gotoXY(1, 1);
  textColor(colour::lightBlue);
  drawFrame(6, 1, 73, 6);
  drawFrame(4, 7, 75, 10);
  label(8, 2, "Magic");
  bracket(15, 2, "[");
  label(8, 3, "Life");
  bracket(15, 3, "[");
  label(8, 5, "Esteem");
  bracket(15, 5, "[   ]");
  gotoXY(29, 2);
  textColor(colour::white);
  writeText("Location               System");
  label(29, 4, "Height");
  bracket(38, 4, "[");
  label(29, 5, "Position");
  bracket(38, 5, "[     ]");
  label(52, 4, "Time Left");
  bracket(64, 4, "[    ]");
  label(52, 5, "Turns Left ");
  bracket(64, 5, "[   ]");
  useLowerPanel();
}

void updateStatusPanel() {
  const ClimberRecord& c = door->climbers[door->current];
  int minutes = minutesLeft();
  inUpperPanel([&] {
    field(16, 2, 10, colour::cyan, formatThousands(c.magic));
    field(16, 3, 10, colour::cyan, formatThousands(c.life));
    field(16, 5, 3, colour::cyan, std::to_string(c.esteem));
    field(39, 4, 7, colour::cyan, formatThousands(c.height));
    field(39, 5, 5, colour::cyan, positionName(c.position));
    field(65, 4, 4, minutes <= 2 ? colour::yellow + colour::blink : colour::yellow, std::to_string(minutes));
    field(65, 5, 3, colour::yellow, formatThousands(c.turns));
  });
}
