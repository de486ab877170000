// EL: the climber summons one of the elementals to follow him, or sends his away for nothing.
#include <cstdint>
#include <string>

#include "console/colours.h"
#include "console/console.h"
#include "console/word_choice.h"
#include "data/climber_table.h"
#include "data/elementals.h"
#include "door/door_state.h"
#include "door/session/dialogue.h"
#include "door/session/panels.h"
#include "door/spells/boons.h"
#include "door/spells/spell_rules.h"

namespace {

constexpr int32_t elementalPrice = 2000;

void presentElemental(uint8_t code) {
  textColor(colour::lightCyan);
  if (code == elemental::none) writeLine(" No Elemental is currently following you.");
  else if (const char* name = elementalName(code))
    writeLine(std::string(" The Elemental of ") + name + " is with you.");
}

// One row of the menu: its first choice after `lead`, the second (if any) from column 48.
void menuRow(const char* lead, uint8_t first, uint8_t second) {
  auto choice = [](uint8_t code) {
    textColor(colour::cyan);
    writeText(std::to_string(code) + "-");
    textColor(colour::yellow);
    writeText(std::string(" ") + elementalName(code));
  };
  writeText(lead);
  choice(first);
  if (second) {
    gotoXY(48, whereY());
    choice(second);
  }
  writeLine();
}

void showMenu() {
  blankLine();
  textColor(colour::lightGreen);
  writeLine(" You can summon ONE of the following...");
  blankLine();
  menuRow("             ", elemental::none, elemental::knowledge);
  menuRow("             ", elemental::sleep, elemental::ascending);
  menuRow("             ", elemental::hurling, elemental::malice);
  menuRow("                             ", elemental::forming, 0);
}

}  // namespace

void elementalCommand() {
  ClimberRecord& c = door->callersClimber();
  if (!spellMayBegin(
          {.height = 9000,
           .tooLow = {Where::messageLine, " \"Do not waste my time mortal! See me later.\" screams the Vek-Lord"},
           .magic = elementalPrice,
           .tooPoor = {Where::messageLine, " \"Elementals do not travel for free my friend.\" laughs the Vek-Lord.\""},
           .dial =
               DialFailure{.threshold = 91,
                           .always = true,
                           .line = {Where::messageLine,
                                    " \"My, my, look at that Mystic Dial\" Notes the Vek Lord as he ignores you."}}}))
    return;
  commandName("Elemental");
  c.magic -= elementalPrice;
  blankLine();
  presentElemental(c.elemental);
  showMenu();
  blankLine();
  textColor(colour::lightCyan);
  writeText(" Elemental [1-7]: ");
  char chosen = cycleChoice({"None", "Knowledge", "Sleep", "Ascending", "Hurling", "Malice", "Forming"}, "1234567", 1);
  c.elemental = static_cast<uint8_t>(chosen - '0');
  if (c.elemental == elemental::none) {
    showMessage(colour::lightGreen, " No Elemental is currently following you.");
    c.magic += elementalPrice;
  } else {
    showMessage(colour::lightGreen,
                std::string(" The Elemental of ") + elementalName(c.elemental) + " is now following you.");
  }
}
