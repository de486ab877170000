#include "editor/main_menu.h"

#include <string>
#include <vector>

#include "console/colours.h"
#include "console/console.h"
#include "editor/add_import_questions.h"
#include "editor/edit_climbers.h"
#include "editor/edit_staffs.h"
#include "editor/editor_state.h"
#include "editor/field_menu.h"
#include "editor/general_setup.h"
#include "editor/system_configuration.h"

namespace {

struct MenuEntry {
  const char* item;
  char hotKey;
  void (*open)();
};

const MenuEntry entries[] = {
    {"1. System Configuration", '1', [] { systemConfiguration(false); }},
    {"2. General Setup Screen", '2', generalSetup},
    {"3. Edit/View Climbers", '3', editClimbers},
    {"4. Edit/View Staffs of Power", '4', editStaffs},
    {"5. Add/Import questions", '5', addImportQuestions},
};

constexpr int menuColumn = 35, menuRow = 5;

// "VHEDIT" in block letters, underlined; it stands left of the menu, on rows 3 to 8 from column 2.
const char* const logo[] = {
    "\xDB  \xDB \xDB  \xDB \xDB\xDB\xDB\xDB \xDB\xDB\xDB  \xDB\xDB\xDB \xDB\xDB\xDB\xDB\xDB",
    "\xDB  \xDB \xDB  \xDB \xDB    \xDB  \xDB  \xDB    \xDB",
    "\xDB  \xDB \xDB\xDB\xDB\xDB \xDB\xDB\xDB  \xDB  \xDB  \xDB    \xDB",
    "\xDE\xDD\xDE\xDD \xDB  \xDB \xDB    \xDB  \xDB  \xDB    \xDB",
    " \xDE\xDD  \xDB  \xDB \xDB\xDB\xDB\xDB \xDB\xDB\xDB  \xDB\xDB\xDB   \xDB",
    "\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF",
};

// The frame stands clear of the menu's highlight bar, which reaches from column 34 to 63.
constexpr int frameLeft = 32, frameRight = 65, frameTop = menuRow - 1, frameBottom = menuRow + 5;

void drawLogo() {
  textColor(colour::lightBlue);
  for (const char* line : logo) writeLine(std::string(" ") + line);
  writeLine();
}

void frameRow(int row, char left, std::string middle, char right) {
  middle.resize(static_cast<size_t>(frameRight - frameLeft - 1), '\xC4');
  gotoXY(frameLeft, row);
  writeChar(static_cast<uint8_t>(left));
  writeText(middle);
  writeChar(static_cast<uint8_t>(right));
}

// The bottom edge tells a new sysop how to leave.
void drawFrame() {
  textColor(colour::darkGrey);
  frameRow(frameTop, '\xDA', "", '\xBF');
  for (int row = frameTop + 1; row < frameBottom; ++row) {
    gotoXY(frameLeft, row);
    writeChar(0xB3);
    gotoXY(frameRight, row);
    writeChar(0xB3);
  }
  frameRow(frameBottom, '\xC0', std::string(9, '\xC4') + " ESC to exit ", '\xD9');
}

}  // namespace

void mainMenu() {
  std::vector<std::string> items;
  std::string hotKeys;
  for (const MenuEntry& entry : entries) {
    items.emplace_back(entry.item);
    hotKeys += entry.hotKey;
  }
  for (;;) {
    clearScreen();
    writeLine();
    writeLine();
    drawLogo();
    drawFrame();
    editor->menuCursor = 1;
    gotoXY(menuColumn, menuRow);
    char chosen = fieldMenu(items, hotKeys, menuColumn);
    if (chosen == 'Q') return;
    for (const MenuEntry& entry : entries)
      if (entry.hotKey == chosen) entry.open();
  }
}
