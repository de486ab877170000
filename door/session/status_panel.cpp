#include "door/session/status_panel.h"

#include <algorithm>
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

// A value's place in the status box. It is cleared as wide as the widest value it may show: up to
// the next thing on its row, leaving a blank between. One in brackets has the "]" after it, where
// the frame draws it for a value that fits inside and just after a wider one.
struct PanelField {
  int column, row;
  size_t room;        // the columns it may take
  size_t inside = 0;  // for one in brackets, the columns the frame leaves between them
};

constexpr PanelField magicField{.column = 16, .row = 2, .room = 12};  // up to "Location"
constexpr PanelField lifeField{.column = 16, .row = 3, .room = 14};   // an int32 with its commas and sign
constexpr PanelField esteemField{.column = 16, .row = 5, .room = 3, .inside = 3};
constexpr PanelField heightField{.column = 39, .row = 4, .room = 12};  // up to "Time Left"
constexpr PanelField positionField{.column = 39, .row = 5, .room = 5, .inside = 5};
// Its "]" at the most just inside the box's edge.
constexpr PanelField timeField{.column = 65, .row = 4, .room = 7, .inside = 4};
constexpr PanelField turnsField{.column = 65, .row = 5, .room = 7, .inside = 3};

// A number as its field shows it: whole where it fits, else in thousands or millions (rounded
// toward zero), so that it never runs over the box or the item beside it.
std::string fitted(int32_t n, size_t room, std::string (*format)(int32_t)) {
  std::string whole = format(n);
  if (whole.size() <= room) return whole;
  std::string thousands = format(n / 1000) + "K";
  if (thousands.size() <= room) return thousands;
  return format(n / 1000000) + "M";
}

std::string plainNumber(int32_t n) { return std::to_string(n); }

void field(const PanelField& f, int colour, const std::string& value) {
  gotoXY(f.column, f.row);
  writeText(std::string(f.room + (f.inside > 0 ? 1 : 0), ' '));
  if (f.inside > 0) bracket(f.column + static_cast<int>(std::max(f.inside, value.size())), f.row, "]");
  gotoXY(f.column, f.row);
  textColor(colour);
  writeText(value);
}

void number(const PanelField& f, int colour, int32_t n, std::string (*format)(int32_t) = formatThousands) {
  field(f, colour, fitted(n, f.room, format));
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
  const ClimberRecord& c = door->callersClimber();
  int minutes = minutesLeft();
  inUpperPanel([&] {
    number(magicField, colour::cyan, c.magic);
    number(lifeField, colour::cyan, c.life);
    number(esteemField, colour::cyan, c.esteem, plainNumber);
    number(heightField, colour::cyan, c.height);
    field(positionField, colour::cyan, positionName(c.position));
    number(timeField, minutes <= 2 ? colour::yellow + colour::blink : colour::yellow, minutes, plainNumber);
    number(turnsField, colour::yellow, c.turns);
  });
}
