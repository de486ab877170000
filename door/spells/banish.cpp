// BA, banish: for 50,000 magic a climber at least 200,000 feet up has the overlord keep another
// off the mountain at his first entry of the next day. The holder of the Staff of Platinum, as the
// call's game state has him, is safe; the overlord keeps the magic whatever happens.
#include <string>

#include "console/colours.h"
#include "console/console.h"
#include "data/climber_table.h"
#include "data/event_notice.h"
#include "data/news_log.h"
#include "door/door_state.h"
#include "door/session/dialogue.h"
#include "door/spells/attack_spells.h"
#include "door/spells/spell_rules.h"

namespace {

constexpr int32_t banishCost = 50000;

void stoppedByPlatinum(const ClimberRecord& caster, const ClimberRecord& target) {
  textColor(colour::lightCyan);
  writeLine(" \"Gee - what a bad stroke of luck, the Staff of Platinum prevents me from");
  writeLine("  preforming the Banishment.. But hey, thanks for the Magic points anyways!\"");
  writeLine("  Grins the Vek-Lord as he counts his extra Magic points.");
  postEventNotice(target.alias, "  " + caster.alias + " attempted to Banish you from the Mountain,",
                  "   but your Staff of Platinum protected you.");
  appendNews({R"(   \lg)" + caster.alias + R"(\cy attempted to banish \lg)" + target.alias + R"(\lc.)"});
}

void banish(const ClimberRecord& caster, ClimberRecord& target) {
  target.banished = 1;
  textColor(colour::lightCyan);
  writeLine(" \"Wow! More Magic points and one less simpleton to deal with tomorrow, I feel");
  writeLine("  like it's my birthday.\" Mutters the Vek-Lord as he makes a note about the");
  writeLine("  banishment.");
  textColor(colour::lightBlue);
  writeLine(" \"Consider it done... this player will not be able to play for one day!\"");
  postEventNotice(target.alias, "  " + caster.alias + " Banished you from the Mountain for a day.", "");
  appendNews({R"(   \lc)" + caster.alias + R"(\mg cast the banish spell on \lc)" + target.alias + R"(\mg.)"});
}

void passTheMagic(ClimberRecord& caster, ClimberRecord& target) {
  caster.magic -= banishCost;
  blankLine();
  textColor(colour::lightBlue);
  writeLine(" You pass the Vek-Lord over some Magic points rubbing your hands together as ");
  writeLine("  you imagine the look on " + target.alias + " when " + heOrSheInLine(target.gender) + " next plays.");
  if (holdsPlatinum(target)) {
    stoppedByPlatinum(caster, target);
  } else if (target.banished == 1) {
    textColor(colour::lightCyan);
    writeLine(" \"Gee - wouldn't you know it.  That player is already Banished... Sorry no");
    writeLine("  refunds...\" Laughs the Vek-Lord.");
  } else {
    banish(caster, target);
  }
}

}  // namespace

void banishCommand() {
  castOnAnother(
      {.needs = {.height = 200000,
                 .tooLow = {Where::belowBlankLine, " \"Just a little higher Mortal...\" speaks the Vek-Lord. "},
                 .magic = banishCost,
                 .tooPoor = {Where::belowBlankLine, " Your Humble Lord : \"You need a few more Magic points.\" "},
                 .dial = DialFailure{.threshold = 78,
                                     .always = true,
                                     .line = {Where::belowBlankLine, " The Spell has no effect "}}},
       .title = "Banish",
       .question = " Enter the User to Banish from the Mountain ",
       .notFound = " Player Not Found! ",
       .onSelf = [](ClimberRecord&) {
         giveTurnBack();
         showSpellLine({Where::belowBlankLine, " \"You cannot Banish yourself you simpleton!\" mutters the Vek-Lord."});
       },
       .onTarget = passTheMagic});
}
