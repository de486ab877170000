// DM, demote: for 100,000 magic a climber at least 230,000 feet up has the overlord strike another
// 20,000 feet down. Climbers at or below 30,000 feet are in the buffer zone, where the spell
// fails and half its price comes back; the Staff of Platinum stops it. Demote knows no shield.
#include <string>

#include "console/colours.h"
#include "console/console.h"
#include "data/climber_table.h"
#include "data/event_notice.h"
#include "data/news_log.h"
#include "door/session/dialogue.h"
#include "door/session/panels.h"
#include "door/spells/attack_spells.h"
#include "door/spells/spell_rules.h"

namespace {

constexpr int32_t demoteCost = 100000;
constexpr int32_t demoteBufferZoneTop = 30000;  // at or below it a climber cannot be demoted
constexpr int32_t demotion = 20000;

void bufferZone(ClimberRecord& caster, const ClimberRecord& target) {
  showMessage(colour::lightGreen, " " + target.alias + " is in a protected 'buffer zone', you lose");
  inUpperPanel([] {
    gotoXY(carriedMessageColumn, secondMessageRow);
    textColor(colour::lightGreen);
    writeText(" 50,000 magic points!");
  });
  caster.magic += demoteCost / 2;
  lowerEsteem(caster, 5);
  postEventNotice(target.alias, R"(  \lb)" + caster.alias + R"(\lc attempted to demote you 20,000 feet down the mountain)",
                  R"(\lc but you were protected by The Vek-Lords \ye'buffer zone'\lc.)");
}

void demote(ClimberRecord& caster, ClimberRecord& target) {
  if (target.height > caster.height) raiseEsteem(caster, 2);
  target.height -= demotion;
  blankLine();
  textColor(colour::white);
  writeLine(" The Vek-Lord's hand strikes down from the sky, his massive blow easily tosses");
  textColor(colour::lightBlue);
  writeText("  " + target.alias);
  textColor(colour::white);
  writeLine(" 20,000 feet down the mountain.");
  appendNews({R"(   \lm)" + caster.alias + R"(\wh demoted \mg)" + target.alias + R"(\lc 20,000 \whfeet down the mountain! )"});
  postEventNotice(target.alias,
                  R"( \lc )" + caster.alias + R"( \yeused )" + hisOrHer(caster.gender) +
                      R"( massive power to have you demoted \lc20,000 \yefeet )",
                  R"( \yedown the mountain.)");
}

void demoteYourself(ClimberRecord& caster) {
  showMessage(colour::lightGreen, " \"You can't demote yourself!\" says the disgusted Vek-Lord.");
  lowerEsteem(caster, 2);
}

void strikeDown(ClimberRecord& caster, ClimberRecord& target) {
  caster.magic -= demoteCost;
  if (target.height <= demoteBufferZoneTop) {
    bufferZone(caster, target);
  } else if (holdsPlatinum(target)) {
    showMessage(colour::lightCyan, " \"That climber holds the Staff of Platinum!\" laughs The Vek-Lord.");
    postEventNotice(target.alias, R"(  \lb)" + caster.alias + R"(\lc attempted to demote you 20,000 feet down the mountain)",
                    R"(\lc but you were protected by your Staff if \brPlatinum\lc.)");
  } else {
    demote(caster, target);
  }
}

}  // namespace

void demoteCommand() {
  castOnAnother(
      {.needs = {.height = 230000,
                 .tooLow = {Where::messageLine, " The Vek Lord : \"You have yet to learn this spell!"},
                 .magic = demoteCost,
                 .tooPoor = {Where::messageLine,
                             " \"And with what magic do you plan to do this with?\" asks the Vek-Lord."},
                 .dial =
                     DialFailure{.threshold = 74, .always = false, .line = {Where::messageLine, " Nothing Happens."}}},
       .title = "Demote",
       .question = " Enter the climber to demote ",
       .notFound = " Climber not found!",
       .onSelf = demoteYourself,
       .onTarget = strikeDown});
}
