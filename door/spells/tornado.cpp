// TO, the tornado: for 2,500 magic a climber at least 15,000 feet up throws another down the
// mountain. Climbers below 20,000 feet are out of its reach, a shield quarters it, the Staff of
// Platinum stops it and two throws in ten miss. Naming oneself carries the caster down instead.
#include <string>

#include "console/colours.h"
#include "console/console.h"
#include "console/layout.h"
#include "console/text.h"
#include "data/climber_table.h"
#include "data/event_notice.h"
#include "door/session/dialogue.h"
#include "door/session/panels.h"
#include "door/spells/attack_spells.h"
#include "door/spells/spell_rules.h"
#include "host/random.h"

namespace {

constexpr int32_t tornadoCost = 2500;
constexpr int32_t tornadoBufferZoneTop = 20000;  // a climber below it is under the overlord's protection

struct Damage {
  int32_t life, feet;
};

void carriedDown(ClimberRecord& caster) {
  caster.magic -= tornadoCost;
  int32_t fall = atMostWhatIsThere(randomNumber(1000) + 700, caster.height);
  blankLine();
  textColor(colour::lightCyan);
  writeText(" The torndao carries you ");
  textColor(colour::lightRed + colour::blink);
  writeText(formatThousands(fall));
  textColor(colour::lightCyan);
  writeLine(" feet down the mountain! ");
  showMessage(colour::yellow, " The Vek-Lord's laugh rocks the mountain.");
  caster.height -= fall;
  lowerEsteem(caster, 2);
}

// A caster above his target sends half a tornado; one below sends it farther, to his credit.
Damage drawDamage(ClimberRecord& caster, const ClimberRecord& target) {
  Damage d{randomNumber(3000) + 2800, randomNumber(2500) + 2000};
  if (caster.height > target.height) {
    d.life /= 2;
    d.feet /= 2;
    lowerEsteem(caster, 1);
  } else {
    d.feet += randomNumber(1500) + 750;
    raiseEsteem(caster, 1);
  }
  return {atMostWhatIsThere(d.life, target.life), atMostWhatIsThere(d.feet, target.height)};
}

void writeNumber(int32_t n) {
  textColor(colour::lightRed);
  writeText(formatThousands(n));
  textColor(colour::lightCyan);
}

void strike(ClimberRecord& target, const Damage& d) {
  target.life -= d.life;
  target.height -= d.feet;
}

std::string damageReport(const Damage& d) {
  return formatThousands(d.life) + " Life points and " + formatThousands(d.feet) + " Feet.";
}

void throughTheShield(const std::string& o, ClimberRecord& target, Damage d) {
  d = {d.life / 4, d.feet / 4};
  strike(target, d);
  char g = target.gender;
  textColor(colour::lightCyan);
  writeLine(" You send the tornado hurling at " + target.alias + ", because " + heOrSheInLine(g) + " is magically");
  writeLine(std::string("shielded its damage is reduced.  It picks ") + himOrHer(g) + " up and sends " + himOrHer(g) +
            " flying down");
  writeText(std::string("the mountain.  ") + heOrShe(g) + " loses ");
  writeNumber(d.life);
  writeLine(" life points,");
  writeText(" and falls ");
  writeNumber(d.feet);
  writeLine(" feet!");
  postEventNotice(target.alias, R"(  \lr)" + o + R"(\lc sent a tornado at you, but your \whACME\lc shield absorbed)",
                  R"(\lc much of the impact.  \rdDamage Report: )" + damageReport(d));
}

void stoppedByPlatinum(const std::string& o, const ClimberRecord& target) {
  textColor(colour::lightCyan);
  writeLine(" You send the tornado hurling at " + target.alias + ", but because " + heOrSheInLine(target.gender));
  writeLine(" holds the Staff of Platinum the tornado has no effect.");
  postEventNotice(target.alias, R"(  \lg)" + o + R"(\lc sent a tornado at you, but your Staff of \brPlatinum)",
                  R"(\lc protected you from any damage.)");
}

void hit(const std::string& o, ClimberRecord& target, const Damage& d) {
  strike(target, d);
  char g = target.gender;
  textColor(colour::lightCyan);
  writeLine(" You send the tornado hurling at " + target.alias + ", it picks " + himOrHer(g) + " up and");
  writeText(std::string(" sends ") + himOrHer(g) + " flying down the mountain.  " + heOrShe(g) + " loses ");
  writeNumber(d.life);
  writeLine(" life points,");
  writeText(" and falls ");
  writeNumber(d.feet);
  writeLine(" feet!");
  postEventNotice(target.alias, "  " + o + " created a massive tornado and sent it hurdling at you!",
                  " Damage Report: " + damageReport(d));
}

void sendTornado(ClimberRecord& caster, ClimberRecord& target) {
  clearPanelTop();
  caster.magic -= tornadoCost;
  Damage d = drawDamage(caster, target);
  textColor(colour::yellow);
  writeLine(" Using immense concentration, you manage to summon the power of a tornado.");
  writeLine();
  if (target.height < tornadoBufferZoneTop) {
    showMessage(colour::lightGreen, " " + target.alias + " is in a protected 'buffer zone'.");
    lowerEsteem(caster, 1);
  } else if (target.shielded == 'Y') {
    throughTheShield(caster.alias, target, d);
  } else if (holdsPlatinum(target)) {
    stoppedByPlatinum(caster.alias, target);
  } else if (randomNumber(10) >= 8) {
    textColor(colour::lightCyan);
    writeLine(" Your aim must have been off, the tornado misses its target.");
  } else {
    hit(caster.alias, target, d);
  }
}

}  // namespace

void tornadoCommand() {
  castOnAnother(
      {.needs = {.height = 15000,
                 .tooLow = {Where::messageLine, " The Vek-Lord speaks : \"Try again when you are higher up!\""},
                 .magic = tornadoCost,
                 .tooPoor = {Where::messageLine, "\"With what magic points?\" quizes The Vek-Lord."},
                 .dial = std::nullopt},
       .title = "Tornado",
       .question = " Enter the climber to send a tornado to ",
       .notFound = " Climber not found!",
       .onSelf = carriedDown,
       .onTarget = sendTornado});
}
