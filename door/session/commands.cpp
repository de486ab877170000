#include "door/session/commands.h"

#include "console/colours.h"
#include "console/console.h"
#include "console/input.h"
#include "console/word_choice.h"
#include "data/clamped.h"
#include "data/climber_table.h"
#include "data/items.h"
#include "door/door_state.h"
#include "door/session/help_menu.h"
#include "door/session/status_panel.h"

void runCommand(std::span<const Command> table, const std::string& entry) {
  for (const Command& command : table) {
    if (entry == command.entry) {
      command.run();
      return;
    }
  }
  invalidCommand();
}

void invalidCommand() {
  discardWaitingKeys();
  textColor(colour::lightRed + colour::blink);
  writeLine("<Invalid Command>");
  textColor(colour::lightCyan);
  writeText(" Display Menu? ");
  char answer = chooseWord({"Yes", "No"}, "YN");
  writeLine();
  if (answer == 'Y') helpMenu();
  else giveTurnBack();
}

void confirmQuit() {
  giveTurnBack();
  updateStatusPanel();
  gotoXY(26, 1);
  textColor(colour::lightRed + colour::blink);
  writeLine("<Quit>");
  textColor(colour::lightCyan);
  writeText(" Confirm? ");
  door->session.quitFlag = chooseWord({"Yes", "No"}, "YN") == 'Y';
  writeLine();
}

void hiddenBonusCommand() {
  ClimberRecord& c = door->callersClimber();
  addClamped(c.magic, 200000);
  addClamped(c.life, 20000);
  addClamped(c.height, 5000);
  addClamped(c.turns, 10);
  c.cold = 0;
  c.stoppedTime = 'N';
  c.prayersToday = 0;
  c.pack[1] = itemCode::crystalShard;
  c.pack[2] = itemCode::largeRock;
  c.pack[3] = itemCode::filledLantern;
  c.pack[4] = itemCode::lantern;
  if (c.height > peakHeight) c.height = peakHeight;
}
