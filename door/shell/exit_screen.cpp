#include "door/shell/exit_screen.h"

#include <string>

#include "console/colours.h"
#include "console/console.h"
#include "data/file_names.h"
#include "data/game_dir.h"
#include "data/in_use_lock.h"
#include "door/door_state.h"
#include "door/shell/turns_left.h"

void exitScreen() {
  writeLine();
  textColor(colour::cyan);
  writeText("                   Come again, you have ");
  textColor(colour::yellow);
  writeText(std::to_string(turnsLeftToday()));
  textColor(colour::cyan);
  writeText(" turns left today. ");
  writeLine();
  writeLine();
  removeGameFile(workFileName);
  releaseInUseLock(door->lock);
}
