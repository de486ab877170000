#include "door/spells/spell_rules.h"

#include <algorithm>

#include "console/console.h"
#include "data/game_state.h"
#include "door/door_state.h"
#include "door/session/dialogue.h"
#include "door/session/panels.h"
#include "host/random.h"

void showSpellLine(const SpellLine& line) {
  if (line.where == Where::messageLine) {
    showMessage(line.colour, line.text);
    return;
  }
  blankLine();
  textColor(line.colour);
  writeLine(line.text);
}

void refuseSpell(const SpellLine& line) {
  giveTurnBack();
  showSpellLine(line);
}

bool dialFailed(const DialFailure& dial) {
  if (door->gameState.dialPercent < dial.threshold) return false;
  if (!dial.always && randomNumber(10) < 5) return false;
  showSpellLine(dial.line);
  return true;
}

bool spellMayBegin(const SpellNeeds& needs) {
  const ClimberRecord& caster = door->callersClimber();
  for (auto [met, refusal] : {std::pair{caster.height >= needs.height, &needs.tooLow},
                              std::pair{caster.magic >= needs.magic, &needs.tooPoor}}) {
    if (met) continue;
    refuseSpell(*refusal);
    return false;
  }
  return !(needs.dial && dialFailed(*needs.dial));
}

void castOnAnother(const SpellOnAnother& spell) {
  if (!spellMayBegin(spell.needs)) return;
  commandTitle(spell.title);
  if (spell.beforePrompt) spell.beforePrompt();
  TargetChoice choice =
      promptForTarget({.question = spell.question, .notFound = spell.notFound, .blankBeforeNotFound = true});
  ClimberRecord& caster = door->callersClimber();
  if (choice.kind == TargetKind::self) spell.onSelf(caster);
  else if (choice.kind == TargetKind::target) spell.onTarget(caster, door->climbers[choice.slot]);
}

bool holdsPlatinum(const ClimberRecord& climber) { return climber.alias == door->gameState.platinumHolder; }

void raiseEsteem(ClimberRecord& climber, int k) {
  if (climber.esteem <= 100 - k) climber.esteem = static_cast<uint8_t>(climber.esteem + k);
}

void lowerEsteem(ClimberRecord& climber, int k) {
  if (climber.esteem > k) climber.esteem = static_cast<uint8_t>(climber.esteem - k);
}

int32_t atMostWhatIsThere(int32_t loss, int32_t there) { return std::clamp(loss, 0, std::max(there, 0)); }
