#include "door/session/commands.h"

#include "console/console.h"
#include "console/input.h"
#include "console/word_choice.h"
#include "data/clamped.h"
#include "data/climber_table.h"
#include "door/session/climb.h"
#include "door/session/game_info.h"
#include "door/session/help_menu.h"
#include "door/session/session_values.h"
#include "door/session/status_panel.h"
#include "door/spells/fight.h"

namespace {

struct Command {
  const char* entry;
  void (*run)();
};

const Command commandTable[] = {
    {"EX", confirmQuit},      {"?", helpMenu},       {"", gameInfo},       {"47", hiddenBonusCommand},
    {"CL", climbCommand},     {"OT", othersCommand}, {"FI", fightCommand}, {"MO", moveCommand},
};

}  // namespace

void runCommand(const std::string& entry) {
  for (const Command& command : commandTable) {
    if (entry == command.entry) {
      command.run();
      return;
    }
  }
  invalidCommand();
}

void invalidCommand() {
  discardWaitingKeys();
  textColor(140);
  writeLine("<Invalid Command>");
  textColor(11);
  writeText(" Display Menu? ");
  char answer = chooseWord({"Yes", "No"}, "YN");
  writeLine();
  if (answer == 'Y') helpMenu();
  else addClamped(climbers[current].turns, 1);
}

void confirmQuit() {
  addClamped(climbers[current].turns, 1);
  updateStatusPanel();
  gotoXY(26, 1);
  textColor(140);
  writeLine("<Quit>");
  textColor(11);
  writeText(" Confirm? ");
  session.quitFlag = chooseWord({"Yes", "No"}, "YN") == 'Y';
  writeLine();
}

void hiddenBonusCommand() {
  ClimberRecord& c = climbers[current];
  addClamped(c.magic, 200000);
  addClamped(c.life, 20000);
  addClamped(c.height, 5000);
  addClamped(c.turns, 10);
  c.cold = 0;
  c.stoppedTime = 'N';
  c.prayersToday = 0;
  c.pack[1] = 22;
  c.pack[2] = 62;
  c.pack[3] = 225;
  c.pack[4] = 101;
  if (c.height > 241000) c.height = 241000;
}
