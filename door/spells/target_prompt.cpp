#include "door/spells/target_prompt.h"

#include "base/letter_case.h"
#include "console/colours.h"
#include "console/console.h"
#include "console/line_editor.h"
#include "data/climber_table.h"
#include "data/game_state.h"
#include "door/door_state.h"
#include "door/session/dialogue.h"
#include "door/spells/climber_picker.h"

TargetChoice promptForTarget(const TargetPrompt& prompt) {
  for (;;) {
    if (prompt.beforeAsking) prompt.beforeAsking();
    textColor(colour::lightCyan);
    writeText(prompt.question);
    writeListHint();
    writeText(" -> ");
    std::string entry = readLine(25, 31, 128, false, true);
    upperCase(entry);
    if (entry == "?") {
      listClimbers();
      continue;
    }
    if (entry == upperCopy(door->callersClimber().alias)) {
      if (!prompt.selfThenAgain) return {TargetKind::self, door->current};
      prompt.selfThenAgain();
      continue;
    }
    if (prompt.overlordCounts && entry == overlordHolder) return {TargetKind::overlord, 0};
    if (entry.empty() && prompt.emptyKeepsTurn) return {TargetKind::cancelled, 0};
    if (entry.empty() || (prompt.quitCancels && entry == "Q")) {
      giveTurnBack();
      return {TargetKind::cancelled, 0};
    }
    if (int slot = findClimberByEntry(entry)) return {TargetKind::target, slot};
    if (prompt.blankBeforeNotFound) blankLine();
    textColor(colour::red + colour::blink);
    writeLine(prompt.notFound);
  }
}
