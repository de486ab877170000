#include "editor/editor_pause.h"

#include "console/console.h"
#include "console/input.h"
#include "console/pause_prompt.h"

void editorPause() {
  discardWaitingKeys();
  writePausedPrompt();
  discardKey(idleForKey());
  clearPromptRow();
}
