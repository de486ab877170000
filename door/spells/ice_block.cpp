// IB, ice block: for 25,000 magic a climber on the peak freezes another, who then spends all but
// one turn thawing at his next entry. Below 60,001 feet it is too warm, a frozen climber cannot
// be frozen twice, the Staff of Platinum stops it, and one storm in ten turns on the caster,
// leaving him one turn. The ice knows no shield.
#include <string>

#include "console/colours.h"
#include "console/console.h"
#include "console/text.h"
#include "data/climber_table.h"
#include "data/event_notice.h"
#include "data/news_log.h"
#include "door/door_state.h"
#include "door/session/dialogue.h"
#include "door/session/panels.h"
#include "door/spells/attack_spells.h"
#include "door/spells/spell_rules.h"
#include "host/random.h"

namespace {

constexpr int32_t iceBlockCost = 25000;
constexpr int32_t tooWarmAtOrBelow = 60000;
constexpr int backfireBelow = 10;  // of a roll of Random(100)

void backfire(ClimberRecord& caster) {
  textColor(colour::lightBlue);
  writeLine(" A large gust of wind pushes the storm back over your position, before you can");
  writeLine("scramble to safety you find yourself in the center of the storm... ");
  writeLine();
  textColor(colour::yellow);
  writeLine(" By the time the sun has melted the ice around you, you only have 1 turn left.");
  caster.turns = 1;
  if (caster.gender == 'M') appendNews({R"(   \ye)" + caster.alias + R"(\lc froze himself in a block of ice.)"});
  else appendNews({R"(   \lb)" + caster.alias + R"(\lc froze herself into a block of ice.)"});
}

void freeze(const ClimberRecord& caster, ClimberRecord& target) {
  target.iceBlocked = 1;
  textColor(colour::lightBlue);
  writeLine(" The storm consumes " + target.alias + " and in a flash a block of ice has");
  writeLine("formed.");
  postEventNotice(target.alias, R"(  \wh)" + caster.alias + R"( \lcfroze you in a block of Ice.)", "");
  appendNews({R"(   \lb)" + caster.alias + R"(\lc froze \wh)" + target.alias + R"(\lc into a solid block of Ice.)"});
}

void iceStorm(ClimberRecord& caster, ClimberRecord& target) {
  caster.magic -= iceBlockCost;
  int roll = randomNumber(100);
  blankLine();
  textColor(colour::lightCyan);
  writeLine(" You call up an Ice Storm to freeze " + target.alias + " in ice.");
  writeLine();
  writeLine();
  if (target.height <= tooWarmAtOrBelow) {
    showMessage(colour::yellow, " \"The temperature is to warm at that height - the spell fails.\"");
    lowerEsteem(caster, 1);
  } else if (target.iceBlocked == 1) {
    showMessage(colour::lightBlue, " \"What a waste, that climber was already frozen!\" grins The Vek-Lord.\"");
    lowerEsteem(caster, 1);
  } else if (holdsPlatinum(target)) {
    showMessage(colour::brown, " \"Your magic is wasted... this player holds the Staff of Platinum!\"");
    lowerEsteem(caster, 1);
    postEventNotice(target.alias, R"(  \ye)" + caster.alias + R"(\lg attempted to freeze you in ice!)",
                    R"(\lc But your Staff of \brPlatinum \lc protected you.)");
  } else if (roll < backfireBelow) {
    backfire(caster);
  } else {
    freeze(caster, target);
  }
}

}  // namespace

void iceBlockCommand() {
  int32_t magic = door->callersClimber().magic;
  castOnAnother({.needs = {.height = peakHeight,
                           .tooLow = {Where::messageLine, " The Vek-Lord thunders : \"Climb higher first!\""},
                           .magic = iceBlockCost,
                           .tooPoor = {Where::messageLine,
                                       " \"Last I knew " + formatThousands(magic) + " did no equal 25,000!\""},
                           .dial = DialFailure{.threshold = 70,
                                               .always = false,
                                               .line = {Where::messageLine,
                                                        " Nothing Happens.  Something blocks the magical powers.",
                                                        colour::white}}},
                 .title = "Ice Block",
                 .question = " Enter the climber to freeze ",
                 .notFound = " Climber not found!",
                 .onSelf = [](ClimberRecord&) {
                   showMessage(colour::lightRed, " \"You can't freeze yourself!\" claims The Vek-Lord.");
                 },
                 .onTarget = iceStorm});
}
