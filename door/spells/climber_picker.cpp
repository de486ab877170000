#include "door/spells/climber_picker.h"

#include <vector>

#include "base/letter_case.h"
#include "console/colours.h"
#include "console/console.h"
#include "console/input.h"
#include "console/pager.h"
#include "console/pause_prompt.h"
#include "console/text.h"
#include "console/word_choice.h"
#include "data/climber_table.h"
#include "door/door_state.h"

namespace {

// The row counter starts at the two header rows, so the first page holds 7 rows and every later
// one 9.
constexpr int pageRows = 9;

int64_t heightOf(const ClimberRecord& c) { return c.height; }

void clearRows(int from, int to) {
  for (int row = from; row <= to; ++row) {
    gotoXY(1, row);
    clearToEndOfLine();
  }
}

void listEntry(int slot) {
  const ClimberRecord& c = door->climbers[slot];
  textColor(colour::lightGreen);
  writeText(c.alias == door->callersClimber().alias && door->current != 0 ? "> " : "  ");
  writeText(c.alias);
  if (c.alias.size() < 27) writeText(std::string(27 - c.alias.size(), ' '));
  textColor(colour::lightCyan);
  std::string height = formatThousands(c.height);
  writeText(std::string(height.size() < 8 ? 8 - height.size() : 0, ' ') + height);
}

}  // namespace

void writeListHint() {
  checkCarrier();
  textColor(colour::cyan);
  writeText("(");
  textColor(colour::lightBlue);
  writeText("?");
  textColor(colour::cyan);
  writeText("=");
  textColor(colour::lightBlue);
  writeText("List");
  textColor(colour::cyan);
  writeText(")");
  textColor(colour::lightCyan);
  writeLine(" : ");
}

void listClimbers() {
  std::vector<int> slots = usedSlotsRanked(door->climbers, heightOf);
  clearRows(1, whereY());
  gotoXY(1, 1);
  textColor(colour::lightBlue);
  writeLine("      Name                    Height           Name                    Height");
  textColor(colour::blue);
  writeLine(" " + std::string(36, '\xC4') + "\xC2" + std::string(1, '\xC4') + "\xC2" + std::string(39, '\xC4'));
  Pager pager{.lines = 2, .length = pageRows};
  for (size_t i = 0; i < slots.size(); ++i) {
    bool left = i % 2 == 0;
    if (left) ++pager.lines;
    listEntry(slots[i]);
    if (left) {
      writeText("    ");
      continue;
    }
    writeLine();
    if (turnPage(pager)) {
      pausePrompt();
      clearRows(3, whereY());
      gotoXY(1, 3);
    }
  }
  writeLine();
  pausePrompt();
}

int findClimberByEntry(std::string entry) {
  upperCase(entry);
  writeLine();
  for (int slot = 1; slot <= climberSlots; ++slot) {
    // A free slot is no one: whatever was done to it would reach nobody, and be lost with its
    // record when a newcomer takes the slot.
    if (slotIsFree(door->climbers[slot])) continue;
    const std::string& alias = door->climbers[slot].alias;
    if (alias.size() < entry.size() || upperCopy(alias.substr(0, entry.size())) != entry) continue;
    if (alias.size() == entry.size()) return slot;
    if (slot == door->current) continue;
    gotoXY(1, whereY());
    clearToEndOfLine();
    textColor(colour::cyan);
    writeText(" Do you mean " + alias + "? ");
    char answer = chooseWord({"Yes", "No", "Quit"}, "YNQ");
    if (answer == 'Y') return slot;
    if (answer == 'Q') return 0;
  }
  return 0;
}
