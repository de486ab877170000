#include "editor/editor_pause.h"

#include "console/console.h"
#include "console/input.h"
#include "console/pause_prompt.h"

void editorPause() {
  discardWaitingKeys();
  textColor(3);
  writeText(" \xAF>");
  textColor(11);
  writeText("Paused");
  textColor(3);
  writeText("<\xAE");
  discardKey(idleForKey());
  gotoXY(1, whereY());
  clearToEndOfLine();
}
