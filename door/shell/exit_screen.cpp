#include "door/shell/exit_screen.h"

#include <string>

#include "console/console.h"
#include "data/game_dir.h"
#include "data/in_use_lock.h"
#include "door/shell/turns_left.h"

void exitScreen() {
  writeLine();
  textColor(3);
  writeText("                   Come again, you have ");
  textColor(14);
  writeText(std::to_string(turnsLeftToday()));
  textColor(3);
  writeText(" turns left today. ");
  writeLine();
  writeLine();
  removeGameFile("Work.Vek");
  releaseInUseLock();
}
