#include "editor/field_menu.h"

#include <algorithm>

#include "base/letter_case.h"
#include "console/colours.h"
#include "console/console.h"
#include "console/input.h"
#include "console/keys.h"
#include "editor/editor_state.h"

namespace {

struct Menu {
  const std::vector<std::string>& items;
  const std::string& hotKeys;
  int column, firstRow;
  size_t width;
};

int count(const Menu& menu) { return static_cast<int>(menu.items.size()); }

int wrap(const Menu& menu, int item) { return item < 1 ? count(menu) : item > count(menu) ? 1 : item; }

// The bar keeps its width whichever item it is on: a space, the item, and padding to W + 2.
void drawItem(const Menu& menu, int item, bool highlighted) {
  const std::string& text = menu.items[static_cast<size_t>(item - 1)];
  gotoXY(menu.column - 1, menu.firstRow + item - 1);
  textColor(highlighted ? colour::white : colour::lightCyan);
  textBackground(highlighted ? colour::blue : colour::black);
  writeChar(' ');
  writeText(text);
  writeText(std::string(menu.width - text.size() + 1, ' '));
  textColor(colour::lightCyan);
  textBackground(colour::black);
}

size_t longest(const std::vector<std::string>& items) {
  size_t width = 0;
  for (const std::string& item : items) width = std::max(width, item.size());
  return width;
}

// The item a hot key takes, or 0.
int itemWithHotKey(const Menu& menu, int key) {
  for (int item = 1; item <= count(menu); ++item)
    if (key == upperKey(static_cast<unsigned char>(menu.hotKeys[static_cast<size_t>(item - 1)]))) return item;
  return 0;
}

}  // namespace

char fieldMenu(const std::vector<std::string>& items, const std::string& hotKeys, int column) {
  Menu menu{.items = items, .hotKeys = hotKeys, .column = column, .firstRow = whereY(), .width = longest(items)};
  textColor(colour::lightCyan);
  textBackground(colour::black);
  for (int item = 1; item <= count(menu); ++item) {
    gotoXY(column, menu.firstRow + item - 1);
    writeLine(items[static_cast<size_t>(item - 1)]);
  }
  int highlighted = editor->menuCursor >= 1 && editor->menuCursor <= count(menu) ? editor->menuCursor : 1;
  drawItem(menu, highlighted, true);
  for (;;) {
    int key = upperKey(idleForKey());
    int next = highlighted;
    bool taken = false;
    if (key == 0) {
      int scanCode = readKey();
      if (scanCode == scan::down) next = wrap(menu, highlighted + 1);
      if (scanCode == scan::up) next = wrap(menu, highlighted - 1);
    } else if (key == ' ') {
      next = wrap(menu, highlighted + 1);
    } else if (key == 8) {
      next = wrap(menu, highlighted - 1);
    } else if (key == 13) {
      taken = true;
    } else if (key == 27) {
      return 'Q';
    } else if (int item = itemWithHotKey(menu, key)) {
      next = item;
      taken = true;
    }
    if (next != highlighted) {
      drawItem(menu, highlighted, false);
      drawItem(menu, next, true);
      highlighted = next;
    }
    if (taken) {
      textBackground(colour::black);
      writeChar(' ');
      return hotKeys[static_cast<size_t>(highlighted - 1)];
    }
  }
}
