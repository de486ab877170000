// DR, drain magic: for 2,500 magic a climber at least 60,000 feet up sends an invisible stalker
// into another climber's magic pouch. The draw gives either an amount to steal or one of three
// mishaps, coded 1 (caught), 2 (the stalker turns) and 3 (the victim rolls over); capped by the
// victim's magic, a small amount becomes one of these codes too. Climbers below 25,000 feet and
// the holder of the Staff of Platinum are safe from it. Naming oneself throws magic away.
#include <string>

#include "console/colours.h"
#include "console/console.h"
#include "console/input.h"
#include "console/layout.h"
#include "console/pause_prompt.h"
#include "console/text.h"
#include "data/clamped.h"
#include "data/climber_table.h"
#include "data/event_notice.h"
#include "data/news_log.h"
#include "door/session/dialogue.h"
#include "door/session/panels.h"
#include "door/spells/attack_spells.h"
#include "door/spells/spell_rules.h"
#include "host/random.h"

namespace {

constexpr int32_t drainCost = 2500;
constexpr int32_t protectedBelow = 25000;

// What the stalker comes back with, when it is not an amount to steal.
constexpr int32_t nothingThere = 0;
constexpr int32_t caught = 1;
constexpr int32_t stalkerTurns = 2;
constexpr int32_t rolledOver = 3;

void throwMagicAway(ClimberRecord& caster) {
  showMessage(colour::lightRed, " \"Stealing from yourself, now thats a sick mind..\"");
  int32_t loss = atMostWhatIsThere(randomNumber(2000) + 2000, caster.magic);
  inUpperPanel([&] {
    gotoXY(carriedMessageColumn, secondMessageRow);
    textColor(colour::lightGreen);
    writeText(" I'll take ");
    textColor(colour::lightRed + colour::blink);
    writeText(formatThousands(loss));
    textColor(colour::lightGreen);
    writeText(" magic if you really want to get rid of them ...");
  });
  caster.magic -= loss;
}

int32_t drawAmount(const ClimberRecord& caster, const ClimberRecord& target) {
  int r = randomNumber(100);
  int32_t amount = r <= 30               ? 5000
                   : r >= 44 && r <= 54 ? caught
                   : r >= 60 && r <= 65 ? stalkerTurns
                   : r >= 80 && r <= 92 ? 7000
                   : r >= 94 && r <= 98 ? 10000
                                        : rolledOver;
  if (caster.height < target.height && amount >= 5000) amount += amount / 2;
  return atMostWhatIsThere(amount, target.magic);
}

void handedOver(ClimberRecord& caster, ClimberRecord& target) {
  int32_t gift = atMostWhatIsThere(randomNumber(2000) + 4000, caster.magic);
  writeLine(" Something goes drastically wrong, your stalker hands over " + formatThousands(gift) + " of your");
  writeLine("magic to " + target.alias + "!");
  writeLine();
  pausePrompt();
  textColor(colour::lightBlue);
  writeLine(" \"I guess you don't pay your stalkers enough...\" grins The Vek-Lord.");
  caster.magic -= gift;
  addClamped(target.magic, gift);
  postEventNotice(target.alias, R"( \lcSomething went wrong in an attempt to drain magic. \lm)" + caster.alias + "'s",
                  R"( \lcinvisible stalker gave you \wh)" + formatThousands(gift) + R"(\lc magic points.)");
}

const char* const intoThePouch = " What luck!  Your victim is sound asleep, your stalker dips into the exposed";

void stalkerCaught(const ClimberRecord& caster, const ClimberRecord& target) {
  writeLine(intoThePouch);
  writeLine("magic pouch and -- OPPS! " + target.alias + " wakens suddenly...");
  writeLine();
  pausePrompt();
  textColor(colour::white);
  writeLine(" Your stalker has been caught!  Under torture your stalker quickly reveals you");
  writeLine("as his master.");
  postEventNotice(target.alias, R"(  \lbYou woke up last night to discover )" + caster.alias + "'s invisible",
                  "stalker with its hands in your magic pouch!");
}

void drained(ClimberRecord& caster, ClimberRecord& target, int32_t amount) {
  writeLine(intoThePouch);
  writeText("magic pouch and returns with ");
  textColor(colour::lightRed + colour::blink);
  writeText(formatThousands(amount));
  textColor(colour::lightCyan);
  writeLine(" magic points.");
  target.magic -= amount;
  addClamped(caster.magic, amount);
  const std::string& o = caster.alias;
  const std::string& t = target.alias;
  postEventNotice(t, R"(\lc  )" + o + R"('s \yestalker drained \lc)" + formatThousands(amount) + R"( \yemagic)",
                  R"( \yepoints from you!)");
  if (randomNumber(10) <= 5) appendNews({R"(   \lc)" + t + R"( \cylost )" + formatThousands(amount) +
                                         R"( magic points to \lr)" + o + R"(\cy.)"});
  else appendNews({R"(   \lg)" + o + R"(\gr drained many \yeMagic\gr points from \lg)" + t + R"(\gr.)"});
}

void stalkerReturns(ClimberRecord& caster, ClimberRecord& target, int32_t amount) {
  delayMilliseconds(400);
  textColor(colour::lightCyan);
  switch (amount) {
    case stalkerTurns: handedOver(caster, target); break;
    case caught: stalkerCaught(caster, target); break;
    case rolledOver:
      writeLine(intoThePouch);
      writeLine("magic pouch and -- before he can grab anything your victim rolls over.");
      break;
    case nothingThere:
      writeLine(intoThePouch);
      writeLine("magic pouch and -- its hand comes up empty, theres nothing in it.");
      break;
    default: drained(caster, target, amount);
  }
}

void sendDrainingStalker(ClimberRecord& caster, ClimberRecord& target) {
  clearPanelTop();
  caster.magic -= drainCost;
  textColor(colour::cyan);
  writeLine(" You use your magical abilities to summon a stalker to drain magic from your");
  writeLine("victim.");
  writeLine();
  int32_t amount = drawAmount(caster, target);
  if (target.height < protectedBelow) {
    showMessage(colour::lightGreen, " \"Sorry, this climber is still under my protection!\"");
    lowerEsteem(caster, 1);
  } else if (holdsPlatinum(target)) {
    textColor(colour::lightCyan);
    writeLine(" Unfortunately, this player holds the Staff of Platinum.  As your stalker");
    writeLine("aproaches its sleeping victim your control over it fades.");
    postEventNotice(target.alias, R"(  \ye)" + caster.alias + R"(\lc attempted to drain magic from you.)",
                    R"(\cy But your Staff of \brPlatinum \cy protected you.)");
  } else {
    stalkerReturns(caster, target, amount);
  }
}

}  // namespace

void drainMagicCommand() {
  castOnAnother(
      {.needs = {.height = 60000,
                 .tooLow = {Where::messageLine, " \"Maybe when you are higher up...\" speaks the Vek-Lord."},
                 .magic = drainCost,
                 .tooPoor = {Where::messageLine, " The Vek-Lord : \"Do you expect me to give you the points?\""},
                 .dial = DialFailure{.threshold = 86,
                                     .always = false,
                                     .line = {Where::messageLine, " The Mountain becomes quieter, but nothing happens.",
                                              colour::white}}},
       .title = "Drain Magic",
       .question = " Enter the climber to drain magic from ",
       .notFound = " Climber not found!",
       .onSelf = throwMagicAway,
       .onTarget = sendDrainingStalker});
}
