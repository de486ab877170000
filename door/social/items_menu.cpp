#include "door/social/items_menu.h"

#include <string>
#include <vector>

#include "console/colours.h"
#include "console/console.h"
#include "console/line_editor.h"
#include "console/word_choice.h"
#include "data/climber_table.h"
#include "data/items.h"
#include "door/door_state.h"
#include "door/social/amount_question.h"
#include "door/social/item_uses.h"
#include "door/social/pack.h"

namespace {

// The pick-up list has room for this many; what lies beyond stays on the ground for a later look.
constexpr size_t nearListRoom = 24;
constexpr int nearListColumns[] = {1, 20, 39, 58};

void (*useRoutine(uint8_t code))(int) {
  switch (code) {
    case itemCode::goldKey:
    case itemCode::silverKey:
    case itemCode::bronzeKey:
    case itemCode::crystalKey: return useKey;
    case itemCode::eyeOfBelar: return useEye;
    case itemCode::magicRope:
    case itemCode::longRope:
    case itemCode::shortRope: return useRope;
    case itemCode::crystalShard:
    case itemCode::largeRock:
    case itemCode::smallRock: return throwItem;
    case itemCode::kerosene: return useKerosene;
    case itemCode::lantern:
    case itemCode::filledLantern: return useLantern;
    default: return nullptr;
  }
}

// A compartment number typed as one character; 0 when nothing was typed.
int askCompartment(int low, int high) { return static_cast<int>(typedNumber(readLine(1, low, high, true, false))); }

void useItem(const ClimberRecord& c) {
  writeLine();
  textColor(colour::lightCyan);
  writeText(" Which item? ");
  int k = askCompartment(47, 58);
  writeLine();
  for (int row = 1; row <= 11; ++row) {
    gotoXY(1, row);
    clearToEndOfLine();
  }
  gotoXY(1, 2);
  uint8_t code = packItem(c, k);
  if (code == itemCode::none) {
    textColor(colour::lightRed);
    writeLine();
    writeLine("That compartment of your pack is empty.");
  } else if (void (*use)(int) = useRoutine(code)) {
    use(k);
  } else {
    textColor(colour::cyan);
    writeLine();
    writeLine("There does not appear to be a use for that here.");
  }
}

void dropItem(ClimberRecord& c) {
  writeLine();
  writeText("Drop which item? ");
  int k = askCompartment(48, 54);
  writeLine();
  uint8_t code = packItem(c, k);
  if (code == itemCode::none) {
    writeLine(" You search, but that pocket is empty.");
    return;
  }
  writeLine("You have dropped the " + itemName(code) + ".");
  c.pack[k - 1] = itemCode::none;
  if (code == itemCode::eyeOfBelar) {
    textColor(colour::lightGreen);
    writeLine("It turns to dust as it hits the ground...");
  } else {
    placeItem({code, c.height, c.position});
  }
}

// Lists the items near the climber, four to a row; returns their record numbers.
std::vector<NearItem> listNearItems(const ClimberRecord& c) {
  std::vector<NearItem> listed = itemsNear(c.height, c.position, nearListRoom);
  for (size_t k = 0; k < listed.size(); ++k) {
    gotoXY(nearListColumns[k % 4], whereY());
    writeText(std::to_string(k + 1) + ". " + itemName(listed[k].code));
    if ((k + 1) % 4 == 0) writeLine();
  }
  return listed;
}

size_t askWhichNearItem(size_t count) {
  for (;;) {
    textColor(colour::yellow);
    gotoXY(1, whereY());
    clearToEndOfLine();
    writeText("Pick up which item? ");
    textColor(colour::lightCyan);
    int64_t choice = typedNumber(readLine(2, 47, 58, true, false));
    if (choice <= static_cast<int64_t>(count)) return static_cast<size_t>(choice);
  }
}

void pickUpItem(ClimberRecord& c) {
  for (int row = 1; row <= 10; ++row) {
    gotoXY(1, row);
    writeText(std::string(80, ' '));
  }
  gotoXY(1, 2);
  textColor(colour::lightCyan);
  writeLine(" The following items are nearby:");
  writeLine();
  textColor(colour::cyan);
  std::vector<NearItem> listed = listNearItems(c);
  if (listed.empty()) {
    writeLine(" Theres nothing around to pick up.");
    return;
  }
  writeLine();
  writeLine();
  size_t choice = askWhichNearItem(listed.size());
  if (choice == 0) return;
  writeLine();
  if (packIsFull(c)) {
    textColor(colour::lightRed);
    writeLine("You don't have any place for it!");
    return;
  }
  uint16_t code = takeItem(listed[choice - 1].record);
  writeLine(" You have picked up the " + itemName(code) + ".");
  addToPack(c, static_cast<uint8_t>(code & 0xFF));
  textColor(colour::lightGreen);
}

}  // namespace

void itemsMenu() {
  ClimberRecord& c = door->callersClimber();
  writeLine();
  textColor(colour::lightBlue);
  writeText("You have the following items: ");
  writeLine();
  writeLine();
  for (int k = 1; k <= packCompartments; ++k) {
    textColor(colour::lightCyan);
    writeText(std::to_string(k) + ". " + itemName(packItem(c, k)));
    writeLine();
    textColor(colour::white);
  }
  writeLine();
  writeText(" ");
  switch (chooseWord({"Use", "Drop", "Pick up", "Quit"}, "UDPQ")) {
    case 'U': useItem(c); break;
    case 'D': dropItem(c); break;
    case 'P': pickUpItem(c); break;
    default: break;
  }
}
