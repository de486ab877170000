#include "door/spells/fight.h"

#include <string>

#include "console/colours.h"
#include "console/console.h"
#include "console/input.h"
#include "console/text.h"
#include "data/clamped.h"
#include "data/climber_table.h"
#include "data/event_notice.h"
#include "data/news_log.h"
#include "door/door_state.h"
#include "door/session/dialogue.h"
#include "door/spells/climber_picker.h"
#include "door/spells/spell_rules.h"
#include "door/spells/target_prompt.h"
#include "host/random.h"

namespace {

void refuse(int colour, const std::string& line) {
  refuseSpell({Where::belowBlankLine, line, colour});
}

void punchYourself(ClimberRecord& caster) {
  blankLine();
  textColor(colour::lightCyan);
  writeLine(" You punch yourself wildly in the face, gee that hurts! ");
  reseedRandomFromClock();
  int32_t loss = std::min<int32_t>(randomNumber(1500) + 500, caster.life);
  textColor(colour::lightGreen);
  writeText(" Wow, that was great, it cost you ");
  textColor(colour::lightRed + colour::blink);
  writeText(formatThousands(loss));
  textColor(colour::lightGreen);
  writeLine(" life points... ");
  writeLine();
  textColor(colour::lightRed);
  writeLine(" The Vek-Lord appears faintly amused by your stupidity.");
  addClamped(caster.life, -static_cast<int64_t>(loss));
}

// The ways a fight is refused before a blow is struck; true when one of them applied.
bool targetIsProtected(const ClimberRecord& caster, const ClimberRecord& target) {
  const std::string& o = caster.alias;
  if (holdsPlatinum(target)) {
    textColor(colour::lightBlue);
    writeLine(" This player holds the Staff of Platinum - A fight would be suicide!");
    postEventNotice(target.alias, "  " + o + " tried to fight you, but you held the Staff of", "   Platinum.");
    return true;
  }
  if (target.iceBlocked == 1) {
    textColor(colour::lightBlue);
    writeLine(std::string(" This player is frozen in a block of ice, you cannot fight ") + himOrHer(target.gender) + "!");
    postEventNotice(target.alias, "  " + o + " tried to fight you, but you were frozen", "   in a block of ice.");
    return true;
  }
  if (target.shielded == 'Y') {
    textColor(colour::yellow);
    writeLine(" " + target.alias + " appears to be protected by a magical shield");
    writeLine(std::string("  fighting ") + himOrHer(target.gender) + " would be suicide!");
    postEventNotice(target.alias, "  " + o + " tried to fight you, but you were protected", "   by your magical shield.");
    return true;
  }
  return false;
}

void casterWins(ClimberRecord& caster, ClimberRecord& target) {
  const std::string& o = caster.alias;
  const std::string& t = target.alias;
  int32_t n = target.life;
  textColor(colour::lightCyan);
  writeLine(" You totally massacre " + t + ".  You then pick " + himOrHer(target.gender) + " up and ");
  writeLine(std::string(" throw ") + himOrHer(target.gender) + " 15,000 feet down the mountain! ");
  textColor(colour::lightRed);
  writeLine(" " + t + " loses all " + hisOrHer(target.gender) + " life and you lose " + formatThousands(n) +
            " points.");
  addClamped(caster.life, -static_cast<int64_t>(n));
  target.life = 0;
  target.height = std::max<int32_t>(target.height - 15000, 0);
  postEventNotice(t, "  " + o + " totally massacred you in a fight. You lost all life",
                  "   and were shot down the mountain 15,000 feet!");
  appendNews({R"(   \lg)" + o + R"(\lc brutally massacred \cy)" + t + R"( \lcin a fight.  )" + heOrShe(caster.gender) +
              " then pitched " + t + R"( \ye15,000\lc feet down the mountain.)"});
}

void casterLoses(ClimberRecord& caster, ClimberRecord& target) {
  const std::string& o = caster.alias;
  const std::string& t = target.alias;
  int32_t n = caster.life;
  textColor(colour::lightCyan);
  writeLine(" You loss the fight, " + t + " knees you in the stomach and ");
  writeLine(" tosses you 20,000 feet down the mountain as a reminder! ");
  textColor(colour::lightRed);
  writeLine(" You lose all of your life points and " + t + " loses " + formatThousands(n) + " points.");
  addClamped(target.life, -static_cast<int64_t>(n));
  caster.life = 0;
  caster.height = std::max<int32_t>(caster.height - 20000, 0);
  postEventNotice(t, "  " + o + " atacked you. You won the fight losing " + formatThousands(n) + " life points.",
                  std::string("   You then tossed ") + himOrHer(caster.gender) + " 20,000 feet down the mountain for fun.");
  appendNews({R"(   \gr)" + o + R"(\cy tried to attack \gr)" + t +
              R"(\cy but \cymiserably lost and was consequently tossed \ye20,000\cy feet down the mountain.)"});
}

}  // namespace

void fightCommand() {
  ClimberRecord& caster = door->callersClimber();
  if (caster.height < 40000) {
    refuse(colour::lightGreen, " \"Fighting is not recommended at your current height!\" Laughs the Vek-Lord.");
    return;
  }
  if (caster.life < 100) {
    refuse(colour::lightGreen, " \"How do you expect to win with only " + std::to_string(caster.life) +
                   " life points?\"  Asks the Vek-Lord?");
    return;
  }
  commandTitle("Fight");
  TargetChoice choice = promptForTarget({.question = " Who do you wish to fight ",
                                         .notFound = " Climber not found!",
                                         .quitCancels = true,
                                         .selfThenAgain = nullptr});
  if (choice.kind == TargetKind::cancelled) return;
  if (choice.kind == TargetKind::self) {
    punchYourself(caster);
    return;
  }
  ClimberRecord& target = door->climbers[choice.slot];
  if (std::abs(static_cast<int64_t>(target.height) - caster.height) > 500) {
    refuse(colour::lightGreen, " That player is not +/- 500 feet from you! ");
    return;
  }
  blankLine();
  textColor(colour::cyan);
  writeLine(" You aproach " + target.alias + " and draw your dagger..... ");
  writeLine();
  delayMilliseconds(400);
  if (targetIsProtected(caster, target)) return;
  bool wins = caster.life > target.life;
  addClamped(caster.life, -100);
  if (wins) casterWins(caster, target);
  else casterLoses(caster, target);
}

void othersCommand() {
  ClimberRecord& c = door->callersClimber();
  if (c.magic >= 50 && c.height >= 2000) {
    commandTitle("Others");
    c.magic -= 50;
    listClimbers();
  } else if (c.height < 2000) {
    refuse(colour::lightGreen, " \"Your still not high enough.. \" Mumbles the Vek-Lord.");
  } else {
    refuse(colour::lightRed,
           " \"You need 50 Magic points not " + std::to_string(c.magic) + " points!\" points out the Vek-Lord.");
  }
}
