// BR and GR: turns from the Vek-Lord for magic, for the climber himself (a bribe, which the
// Vek-Lord thanks him for on his node) or for another climber (a grant, which reaches that
// climber's node when he is on line).
#include <cstdint>
#include <string>

#include "console/colours.h"
#include "console/console.h"
#include "data/clamped.h"
#include "data/climber_table.h"
#include "data/event_notice.h"
#include "data/news_log.h"
#include "door/door_state.h"
#include "door/session/dialogue.h"
#include "door/spells/boons.h"
#include "door/spells/spell_rules.h"
#include "door/spells/target_prompt.h"
#include "host/host.h"
#include "host/random.h"

namespace {

constexpr int32_t bribe = 70000;
constexpr int16_t bribedTurns = 25;
constexpr int32_t grantPrice = 10000;
constexpr int16_t grantedTurns = 20;
constexpr const char* overlord = "The Vek-Lord";

// The host's messages between nodes mean something only where there are other nodes.
bool severalNodes() { return nodeCount() >= 2; }

void takeTheBribe(ClimberRecord& c) {
  commandTitle("Bribery");
  textColor(colour::yellow);
  writeLine(" \"Ok - heres an extra 25 turns, but lets keep this between us ok?\" says");
  writeLine(" the Vek-Lord as he counts his magic points...");
  c.magic -= bribe;
  addClamped(c.turns, bribedTurns);
  if (randomNumber(10) <= 5)
    appendNews({R"(   \lcThe \rdVek-Lord\lc recently came into an extra \lr70,000\lc magic points.)"});
  else appendNews({R"(   \lcThe \brVek-Lord\lc became \ye70,000\lc Magic Points richer today...)"});
  if (severalNodes())
    sendNodeMessage(hostNode(), overlord, "Just want to say thanks again for those 70000 Magic Points.");
}

void refuseSelfGrant() {
  blankLine();
  textColor(colour::lightGreen);
  writeLine(" \"You can't Grant yourself turns - that would be bribery!\" says the Vek-Lord in disbelief.");
}

void grantTurns(ClimberRecord& c, ClimberRecord& target) {
  addClamped(target.turns, grantedTurns);
  c.magic -= grantPrice;
  textColor(colour::lightGreen);
  writeLine();
  writeLine();
  writeText(" " + target.alias + " now has an extra 20 turns, for a total of ");
  textColor(colour::yellow);
  writeText(std::to_string(target.turns));
  textColor(colour::lightGreen);
  writeLine(" turns.");
  writeLine();
  writeLine();
  textColor(colour::white);
  writeLine(" \"I remind you these extra turns are only good for today.\" says the Vek-Lord.");
  postEventNotice(
      target.alias,
      R"(  \lg)" + c.alias + R"( \lcused )" + hisOrHer(c.gender) + R"( magic power to grant you \ye20 \lcextra turns!)",
      R"(   \wh<Only good for the day casted!>)");
  // To the user the climber belongs to: the alias he is known by in the game is not his name on
  // the BBS.
  if (severalNodes())
    sendMessageToUser(target.realName, overlord, c.alias + " granted you some extra turns on the Mountain.");
}

}  // namespace

void briberyCommand() {
  ClimberRecord& c = door->callersClimber();
  if (c.height < 175000)
    return refuseSpell(
        {Where::belowBlankLine, " \"I can't *hear* you, perhaps you should climb some more.\" Smirks the Vek-Lord."});
  if (c.magic >= bribe && door->gameState.dialPercent < 78) return takeTheBribe(c);
  if (c.magic < bribe)
    return refuseSpell({Where::belowBlankLine, " \"I am not that cheap!\" Says the astonished Vek-Lord."});
  showSpellLine({Where::belowBlankLine, " The desired affect does not happen "});
}

void grantCommand() {
  ClimberRecord& c = door->callersClimber();
  if (!spellMayBegin({.height = 230000,
                      .tooLow = {Where::belowBlankLine,
                                 " \"You must climb further to be able to cast this spell.\" Speaks the Vek-Lord."},
                      .magic = grantPrice,
                      .tooPoor = {Where::belowBlankLine,
                                  " \" You lack the Magic points to accomplish this...\" points out the Vek-Lord."},
                      .dial = DialFailure{.threshold = 74,
                                          .always = true,
                                          .line = {Where::belowBlankLine, " It doesn't seem to have any effect."}}}))
    return;
  commandTitle("Grant");
  TargetChoice choice = promptForTarget({.question = " Enter the Player to Grant 20 turns ",
                                         .notFound = " Player Not Found!",
                                         .quitCancels = true,
                                         .selfThenAgain = refuseSelfGrant,
                                         .blankBeforeNotFound = true});
  if (choice.kind == TargetKind::target) grantTurns(c, door->climbers[choice.slot]);
}
