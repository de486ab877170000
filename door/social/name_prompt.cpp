#include "door/social/name_prompt.h"

#include "base/letter_case.h"
#include "console/colours.h"
#include "console/console.h"
#include "console/line_editor.h"
#include "door/door_state.h"
#include "door/session/dialogue.h"
#include "door/session/panels.h"
#include "door/spells/climber_picker.h"

std::string askClimberName(int colour, const std::string& question) {
  textColor(colour);
  writeText(question);
  writeListHint();
  textColor(colour::lightCyan);
  writeText(" -> ");
  textColor(colour::lightMagenta);
  std::string entry = readLine(25, 31, 128, false, true);
  upperCase(entry);
  return entry;
}

bool namesCaller(const std::string& entry) { return entry == upperCopy(door->callersClimber().alias); }

int askClimberForItem(const std::string& question, const char* selfMessage) {
  for (;;) {
    std::string entry = askClimberName(colour::lightCyan, question);
    if (entry == "?") {
      listClimbers();
      continue;
    }
    if (entry.empty()) return 0;
    if (namesCaller(entry)) {
      showMessage(colour::lightRed, selfMessage);
      return 0;
    }
    if (int slot = findClimberByEntry(entry)) return slot;
    textColor(colour::red + colour::blink);
    blankLine();
    writeLine(" Climber not found!");
  }
}
