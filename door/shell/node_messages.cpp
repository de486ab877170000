#include "door/shell/node_messages.h"

#include "console/colours.h"
#include "console/console.h"
#include "console/pause_prompt.h"
#include "host/host.h"

void showNodeMessages() {
  std::vector<NodeMessage> messages = takeNodeMessages();
  if (messages.empty()) return;
  clearScreen();
  writeLine();
  for (const NodeMessage& message : messages) {
    textColor(colour::yellow);
    writeText(" Message from " + message.from + ": ");
    textColor(colour::white);
    writeLine(message.text);
  }
  writeLine();
  pausePrompt();
}
