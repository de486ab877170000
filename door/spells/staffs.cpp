// The Staffs of Power in the hands of climbers: their holders use Thunder and Heaven, and a
// thief with a stalker may take the first staff another climber holds.
#include "door/spells/staffs.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "console/colours.h"
#include "console/console.h"
#include "console/text.h"
#include "console/word_choice.h"
#include "data/climber_table.h"
#include "data/event_notice.h"
#include "data/game_state.h"
#include "data/news_log.h"
#include "door/door_state.h"
#include "door/session/dialogue.h"
#include "door/session/panels.h"
#include "door/spells/spell_rules.h"
#include "door/spells/target_prompt.h"
#include "host/random.h"

namespace {

struct StaffLook {
  Staff staff;
  const char* name;
  int colour;
};

// In the order in which they are listed and stolen.
const StaffLook staffs[] = {{Staff::thunder, "Thunder", colour::white},
                            {Staff::gold, "Gold", colour::yellow},
                            {Staff::heaven, "Heaven", colour::lightBlue},
                            {Staff::platinum, "Platinum", colour::brown}};

bool holdsAny(const std::string& alias) {
  return std::any_of(std::begin(staffs), std::end(staffs),
                     [&](const StaffLook& s) { return holds(door->gameState, s.staff, alias); });
}

// ---- use staffs ----

constexpr int16_t thunderTurns = 5;
constexpr int16_t heavenTurns = 15;
constexpr int32_t heavenRise = 15000;
constexpr int32_t highestHeavenStart = 226000;  // a rise from here ends at the peak
constexpr int usesPerDay = 2;

void listHeldStaffs(const std::string& alias) {
  writeLine();
  textColor(colour::cyan);
  writeText(" You have the following Staffs : ");
  for (const StaffLook& s : staffs) {
    if (!holds(door->gameState, s.staff, alias)) continue;
    textColor(s.colour);
    writeText(std::string(" ") + s.name + " ");
  }
  writeLine();
}

void strike(ClimberRecord& c, ClimberRecord& target) {
  ++door->gameState.thunderUsesToday;
  int32_t lifeDamage = atMostWhatIsThere(30000, target.life);
  int32_t magicDamage = atMostWhatIsThere(20000, target.magic);
  writeLine();
  textColor(colour::lightCyan);
  writeLine(" Boom! In a flash the bolt of lightening strikes " + target.alias);
  textColor(colour::lightRed);
  writeLine(" Damage: " + formatThousands(lifeDamage) + " Life Points and " + formatThousands(magicDamage) +
            " Magic Points.");
  c.turns -= thunderTurns;
  target.life -= lifeDamage;
  target.magic -= magicDamage;
  postEventNotice(target.alias, "  " + c.alias + " Used the Staff of Thunder to cast a lightening",
                  "  spell on you.  Damage: " + formatThousands(lifeDamage) + " life and " +
                      formatThousands(magicDamage) + " magic points.");
  appendNews({R"(   \lm)" + c.alias + R"(\wh cast a lightening bolt on \lm)" + target.alias + R"(\wh.)",
              std::string(R"(    \lcWitnesses claim )") + heOrSheInLine(c.gender) + " used the Staff of Thunder."});
}

void refuseSelfStrike() {
  showMessage(colour::lightGreen, " \"This does not work on yourself!?!\" says the astonished Vek-Lord");
}

void tellTheBoltsPrice() {
  blankLine();
  textColor(colour::lightCyan);
  writeLine(" Each use costs you 5 turns.");
}

void useThunder(ClimberRecord& c) {
  if (c.turns < thunderTurns) {
    showMessage(colour::white, " \"You need at least 5 turns to use the Staff of Thunder\"");
    return;
  }
  if (door->gameState.thunderUsesToday >= usesPerDay) {
    showMessage(colour::lightGreen, " \"The Staff of Thunder must be recharged before being used again.\"");
    return;
  }
  TargetChoice choice = promptForTarget({.question = " Enter a climber to strike with lightening (Return to Skip) ",
                                         .notFound = " Climber not found!",
                                         .selfThenAgain = refuseSelfStrike,
                                         .beforeAsking = tellTheBoltsPrice,
                                         .emptyKeepsTurn = true});
  if (choice.kind == TargetKind::target) strike(c, door->climbers[choice.slot]);
}

void rise(ClimberRecord& c) {
  ++door->gameState.heavenUsesToday;
  textColor(colour::lightCyan);
  writeLine(" Zaaap... the Staff of Heaven transports you 15,000 feet up the Mountain.");
  appendNews({R"(   \ye)" + c.alias + R"(\wh climbed \lb15,000\wh feet up the mountain today.)",
              std::string(R"(    \lcWitnesses claim )") + heOrSheInLine(c.gender) + " used the Staff of Heaven."});
  c.turns -= heavenTurns;
  c.height += heavenRise;
}

void useHeaven(ClimberRecord& c) {
  if (c.turns < heavenTurns) {
    showSecondMessage(colour::yellow, " \"The Staff of Heaven requires 15 turns to use.\"");
    return;
  }
  if (c.height > highestHeavenStart) {
    showSecondMessage(colour::lightRed, " \"The Staff of Heaven cannot increase your height anymore.\"");
    return;
  }
  if (door->gameState.heavenUsesToday >= usesPerDay) {
    showSecondMessage(colour::lightRed, " \"The Staff of Heaven must be recharged before being used again.\"");
    return;
  }
  writeLine();
  textColor(colour::lightBlue);
  writeLine(" You have the Staff of Heaven - It requires 15 of your turns to activate");
  writeLine("its power.");
  writeLine();
  textColor(colour::lightCyan);
  writeText(" Do you wish to use it : ");
  bool yes = chooseWord({"Yes", "No"}, "YN") == 'Y';
  writeLine();
  if (yes) rise(c);
}

// ---- steal staff ----

constexpr int32_t stalkerPrice = 10000;
constexpr int32_t punishmentFall = 5000;

void refuseSelfTheft() {
  blankLine();
  textColor(colour::lightGreen);
  writeLine(" \"You have got to be kidding! Thats you - nimwit!?!\" says the Vek-Lord");
  writeLine(" in disbelief.");
}

void punishTheThief(ClimberRecord& c) {
  writeLine();
  textColor(colour::lightBlue);
  writeLine(" Zaaaaaappppp! A hugh lightening bolt hits you and knocks you 5000 feet down");
  writeLine(" the mountain.  It appears the Vek-Lord does not take kindly to thieves.... ");
  appendNews({R"(   \gr)" + c.alias +
              R"(\lg attempted to steal from the \grVek-Lord\lg and was consequently \whseverely\lg punished.)"});
  c.height = std::max<int32_t>(c.height - punishmentFall, 0);
}

std::string theftNews(Staff staff, const std::string& o, const std::string& t) {
  if (staff == Staff::platinum)
    return R"(   \cy)" + o + R"(\gr was lucky enough to steal the Staff of \brPlatinum\gr off of \cy)" + t + R"(\gr.)";
  if (staff != Staff::gold) reseedRandomFromClock();
  bool first = randomNumber(10) <= 5;
  switch (staff) {
    case Staff::thunder:
      return first ? R"(   \whTo the amazement of watchers \lb)" + o + R"(\wh stole the Staff of Thunder off of \lb)" +
                         t + R"(\wh.)"
                   : R"(   \lgDisplaying great agility \lc)" + o +
                         R"(\lg stole the Staff of \whThunder\lg off of \lc)" + t + R"(\lg.)";
    case Staff::gold:
      return first ? R"(   \lcIn the never ending struggle,\mg )" + o +
                         R"(\lc stole the Staff of \yeGold\lc off of \mg)" + t + R"(\lc.)"
                   : R"(   \lmSurprising even the Vek-Lord,\lc )" + o +
                         R"(\lm stole the Staff of \yeGold\lm off of \lc)" + t + R"(\lm.)";
    default:
      return first ? R"(   \lgThe power struggles continues as \wh)" + o +
                         R"(\lg steals the Staff \lgof \lbHeaven\lg off of\wh )" + t + R"(\lg.)"
                   : R"(   \wh)" + o + R"(\lc stole the Staff of \lbHeaven\lc off of \wh)" + t + R"(\lc.)";
  }
}

// Only the first staff the victim holds changes hands.
void takeStaff(ClimberRecord& c, ClimberRecord& victim) {
  const StaffLook& s = *std::find_if(std::begin(staffs), std::end(staffs), [&](const StaffLook& look) {
    return holds(door->gameState, look.staff, victim.alias);
  });
  writeLine();
  textColor(colour::lightGreen);
  writeText(" Success! You managed to steal the staff of ");
  textColor(s.colour);
  writeLine(std::string(s.name) + ".");
  staffHolder(door->gameState, s.staff) = c.alias;
  saveGameState(door->gameState);
  postEventNotice(victim.alias, "  " + c.alias + " stole your Staff of " + s.name + ".", "");
  appendNews({theftNews(s.staff, c.alias, victim.alias)});
}

void sendStaffStalker(ClimberRecord& c, ClimberRecord& victim) {
  c.magic -= stalkerPrice;
  if (!holdsAny(victim.alias)) {
    blankLine();
    textColor(colour::lightGreen);
    writeLine(" \"You know you might waste less Magic Points is you knew who had the staffs");
    writeLine("  first..\" Grins the Vek-Lord.");
    return;
  }
  reseedRandomFromClock();
  if (randomNumber(100) >= 85) return takeStaff(c, victim);
  blankLine();
  textColor(colour::lightRed);
  writeLine(" \"You were not able to steal a staff this time, try again!\" encourages");
  writeLine(" the Vek-Lord.");
  postEventNotice(victim.alias, "  " + c.alias + " attempted to steal a staff but failed.", "");
}

}  // namespace

void useStaffsCommand() {
  ClimberRecord& c = door->callersClimber();
  if (!spellMayBegin(
          {.height = 5000,
           .tooLow = {Where::messageLine, " \"You are not high enough to use a Staff!?\" belows the Vek-Lord."},
           .magic = 500,
           .tooPoor = {Where::messageLine, " \"Still missing some scre-, I mean magic points?\""},
           .dial = std::nullopt}))
    return;
  commandName("Use Staffs");
  if (!holdsAny(c.alias)) {
    showSecondMessage(colour::cyan, " \"You do not have any Staffs!\" points out The Vek-Lord.");
    return;
  }
  listHeldStaffs(c.alias);
  bool thunder = holds(door->gameState, Staff::thunder, c.alias);
  bool heaven = holds(door->gameState, Staff::heaven, c.alias);
  if (!thunder && !heaven) {
    showSecondMessage(colour::lightCyan, " \"You do not have any Staffs that can be 'used'.\"");
    return;
  }
  if (thunder) useThunder(c);
  if (heaven) useHeaven(c);
}

void stealStaffCommand() {
  ClimberRecord& c = door->callersClimber();
  if (!spellMayBegin({.height = 145000,
                      .tooLow = {Where::belowBlankLine, " \"Your not high enough!?\" notes the Vek-Lord."},
                      .magic = stalkerPrice,
                      .tooPoor = {Where::belowBlankLine,
                                  " \"Invisible stalkers don't come for free you know!\" mentions the Vek-Lord."},
                      .dial = DialFailure{.threshold = 83,
                                          .always = true,
                                          .line = {Where::belowBlankLine, " What was supposed to occur doesn't."}}}))
    return;
  commandName("Steal Staff");
  writeLine();
  textColor(colour::cyan);
  writeLine(" You hire an Invisible stalker in an attempt to gain one of the Staffs of");
  writeLine(" power.");
  TargetChoice choice = promptForTarget({.question = " Who do you want to attempt to steal a staff from ",
                                         .notFound = " Player Not Found",
                                         .quitCancels = true,
                                         .selfThenAgain = refuseSelfTheft,
                                         .beforeAsking = [] { writeLine(); },
                                         .overlordCounts = true});
  if (choice.kind == TargetKind::overlord) punishTheThief(c);
  if (choice.kind == TargetKind::target) sendStaffStalker(c, door->climbers[choice.slot]);
}
