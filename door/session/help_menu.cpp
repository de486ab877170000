#include "door/session/help_menu.h"

#include <string>
#include <vector>

#include "console/coded_text.h"
#include "console/colours.h"
#include "console/console.h"
#include "console/input.h"
#include "console/pager.h"
#include "console/pause_prompt.h"
#include "data/climber_table.h"
#include "data/help_text.h"
#include "door/door_state.h"
#include "door/session/panels.h"
#include "door/session/status_panel.h"

namespace {

const struct {
  int from;
  int lines;
} helpBands[] = {{241000, 23}, {230000, 22}, {200000, 21}, {175000, 20}, {145000, 19}, {120000, 18}, {90000, 17},
                 {60000, 16},  {40000, 15},  {15000, 14},  {9000, 13},   {5000, 12},   {2000, 11}};

}  // namespace

int helpLinesFor(int height) {
  for (const auto& band : helpBands)
    if (height >= band.from) return band.lines;
  return 10;
}

// The menu's closing line, as wide as the screen.
const std::string closingLine =
    " \xC8" + std::string(28, '\xC4') + "\xCD\xCD\xCD Main  Menu \xCD\xCD\xCD" + std::string(31, '\xC4') + "\xBC";

void helpMenu() {
  ClimberRecord& c = door->callersClimber();
  int count = helpLinesFor(c.height);
  // Without a "{MAIN}" line every line is empty, as past the end of the file.
  std::vector<std::string> lines = readHelpSection("{MAIN}", static_cast<size_t>(count), listenToCaller).lines;
  textColor(colour::lightCyan);
  useFullWindow();
  clearScreen();
  // The window's last row is kept for the pause: a menu too long for the rest goes on after a
  // pause on a cleared window, so that nothing it shows scrolls away unread.
  Pager pager;
  auto roomForARow = [&] {
    if (!turnPage(pager)) return;
    int colour = textAttribute() & 0x8F;  // the menu's colour goes on past the pause
    pausePrompt();
    clearScreen();
    textColor(colour);
  };
  bool stopped = false;
  for (int i = 0; i < count && !stopped; ++i) {
    checkCarrier();
    roomForARow();
    stopped = writeCodedLine(static_cast<size_t>(i) < lines.size() ? lines[static_cast<size_t>(i)] : "");
    ++pager.lines;
  }
  textColor(colour::lightMagenta);
  if (!stopped) {
    roomForARow();
    writeText(closingLine);  // filling the row, it ends it
  }
  pausePrompt();
  giveTurnBack();
  drawStatusPanel();
}
