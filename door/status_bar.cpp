#include "door/status_bar.h"

#include <string>

#include "console/colours.h"
#include "console/console.h"
#include "door/door_state.h"
#include "host/host.h"

namespace {

void padTo(std::string& text, size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
}

}  // namespace

void drawStatusBar(int column, int row) {
  std::string bar = " " + door->me.substr(0, 30);
  padTo(bar, 31);
  // The title segment's spaces are widened so that the minutes start in column 70.
  bar += "\xB3    Vekhold   v1.10    \xB3  Time Left: ";
  bar += std::to_string(minutesLeft());
  padTo(bar, 79);
  setLocalOnly(true);
  setWindow(1, 25, 80, 25);
  textColor(colour::white);
  textBackground(colour::blue);
  writeText(bar.substr(0, 79));
  setWindow(1, 1, 80, 24);
  setLocalOnly(false);
  textBackground(colour::black);
  gotoXY(column, row);
}
