#include "door/shell/title_screen.h"

#include <cerrno>
#include <string>

#include "console/colours.h"
#include "console/console.h"
#include "console/input.h"
#include "console/pause_prompt.h"
#include "data/file_names.h"
#include "data/game_dir.h"

void titleScreen() {
  clearScreen();
  std::string art;
  if (!readGameFile(titleArtFileName, art)) {
    errno = ENOENT;
    fatalFileError(titleArtFileName, "cannot open");
  }
  for (char byte : art) {
    // A DOS end-of-file mark ends the art; what follows (a SAUCE record) is not for display.
    if (byte == '\x1A') break;
    if (keyPressed()) {
      textColor(colour::red);
      writeText(" ^C");
      break;
    }
    writeAnsi(std::string_view(&byte, 1));
  }
  gotoXY(whereX(), whereY() + 2);
  pausePrompt();
}
