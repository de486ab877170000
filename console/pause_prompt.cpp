#include "console/pause_prompt.h"

#include "console/colours.h"
#include "console/console.h"
#include "console/input.h"

namespace {

constexpr Centis hintAfter = 3500;

void spaceBarHint() {
  textColor(colour::lightBlue);
  writeText(" \"Feel free to press that Space Bar!\" Notes the Vek-Lord");
}

}  // namespace

void discardKey(int key) {
  if (key == 0) readKey();
}

void writePausedPrompt() {
  textColor(colour::cyan);
  writeText(" \xAF>");
  textColor(colour::lightCyan);
  writeText("Paused");
  textColor(colour::cyan);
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
