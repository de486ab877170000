#include "console/pause_prompt.h"

#include "console/console.h"
#include "console/input.h"

namespace {

constexpr Centis hintAfter = 3500;

void spaceBarHint() {
  textColor(9);
  writeText(" \"Feel free to press that Space Bar!\" Notes the Vek-Lord");
}

}  // namespace

void discardKey(int key) {
  if (key == 0) readKey();
}

void writePausedPrompt() {
  textColor(3);
  writeText(" \xAF>");
  textColor(11);
  writeText("Paused");
  textColor(3);
  writeText("<\xAE");
}

void clearPromptRow() {
  gotoXY(1, whereY());
  clearToEndOfLine();
}

void pausePrompt() {
  discardWaitingKeys();
  writePausedPrompt();
  discardKey(waitForKeyWithHint(hintAfter, spaceBarHint));
  clearPromptRow();
}
