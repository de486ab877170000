// VI, virus: for 10,000 magic a climber at least 120,000 feet up gives another a cold, which
// makes him sneeze life away in his sessions and climb less safely. A cold eased by soup is
// caught again; one at its height cannot be made worse. The virus knows no protection and makes
// no news.
#include <string>

#include "console/colours.h"
#include "console/console.h"
#include "data/climber_table.h"
#include "data/event_notice.h"
#include "door/session/dialogue.h"
#include "door/spells/attack_spells.h"
#include "door/spells/spell_rules.h"

namespace {

constexpr int32_t virusCost = 10000;
constexpr uint8_t fullCold = 1;  // 2 is a cold eased by soup

void infectYourself(ClimberRecord& caster) {
  caster.magic -= virusCost;
  caster.cold = fullCold;
  blankLine();
  textColor(colour::lightCyan);
  writeLine(" \"Suit yourself, you now have a cold...\" Smirks the Vek-Lord");
}

void infect(ClimberRecord& caster, ClimberRecord& target) {
  caster.magic -= virusCost;
  blankLine();
  textColor(colour::cyan);
  writeLine(" You send a virus infected mist floating at " + target.alias + " it");
  writeLine("  quickly reaches your victim ...");
  writeLine();
  textColor(colour::lightBlue);
  if (target.cold == fullCold) {
    writeLine(" \"What a needless waste of magic points, how do you make a sick person sick?\"");
    writeLine("  asks the Vek-Lord.");
    return;
  }
  target.cold = fullCold;
  writeLine(" The infected cloud covers " + target.alias + " within seconds " + heOrSheInLine(target.gender) + " ");
  writeLine("  begins to cough and sneeze.");
  postEventNotice(target.alias, "  Damn mountain air - You have come down with a Cold", "");
}

}  // namespace

void virusCommand() {
  castOnAnother(
      {.needs = {.height = 120000,
                 .tooLow = {Where::belowBlankLine, " The Vek-Lord thunders : \"Climb higher first!\""},
                 .magic = virusCost,
                 .tooPoor = {Where::belowBlankLine,
                             " The Vek-Lord speaks: \" You are lacking something... and not just magic points..."},
                 .dial =
                     DialFailure{.threshold = 83, .always = true, .line = {Where::belowBlankLine, " Nothing Occurs "}}},
       .title = "Virus",
       .question = " Enter the Player to infect with a Virus ",
       .notFound = " Player Not Found! ",
       .onSelf = infectYourself,
       .onTarget = infect});
}
