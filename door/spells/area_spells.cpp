// The avalanche and the rock slide: one way of striking a band of heights, with each spell's
// numbers and words in its table. Every used slot in the band but the caster's is caught on 17
// draws in 20 and told what it cost him; the Staff of Platinum spares its holder (who still counts
// as caught) and a shield halves the loss. The caster learns how many were caught, and the news
// tells of it when anybody was.
#include "door/spells/area_spells.h"

#include <limits>
#include <string>

#include "console/colours.h"
#include "console/console.h"
#include "console/input.h"
#include "console/text.h"
#include "data/climber_table.h"
#include "data/event_notice.h"
#include "data/news_log.h"
#include "door/door_state.h"
#include "door/session/dialogue.h"
#include "door/session/panels.h"
#include "door/spells/spell_rules.h"
#include "host/random.h"

namespace {

// Assuming Random(n) runs from 0 to n - 1, range is one past the largest addition: {3000, 2500}
// gives 2500 to 5499.
struct Draw {
  int range, base;  // Random(range) + base
};

// A notice's first line: the caster's alias between the two.
struct AroundCaster {
  // The pieces are joined to the alias as they stand, so any space or colour code around the name
  // has to be in the strings.
  const char* before;
  const char* after;
};

// castOverTheBand reads everything that differs between the spells from here, so another spell of
// this kind needs only a table and a one-line command.
struct AreaSpell {
  SpellNeeds needs;
  const char* title;
  const char* opening[2];
  // A climber standing exactly on either limit is struck.
  int32_t lowest, highest;  // the band of heights it strikes, both included
  Draw feet, life;
  AroundCaster platinumLine1;
  const char* platinumLine2;
  AroundCaster shieldLine1;
  const char* shieldLine2;  // then the damage
  AroundCaster fullLine1;
  // The count itself is the index into report, so the order of its two entries matters; from two
  // upwards reportMany is used.
  int reportColour;
  const char* report[2];      // nobody caught, one caught
  const char* reportMany[2];  // more: the count goes between the two
  const char* news[3];  // the caster's alias and the count go between the three
};

// Shared by both spells. The feet lost follow it directly, then the life, whereas the shield
// notice gives life first.
const char* const fullLine2 = R"(\lcDamage Report: You fell \lr)";

// The band has no upper limit. An unshielded victim with enough to lose drops 2500 to 5499 feet
// and 3000 to 6499 life. The height needed to cast lies inside the band, so the caster would be
// hit too if inTheBand didn't leave him out.
const AreaSpell avalanche{
    .needs = {.height = 200000,
              .tooLow = {Where::messageLine, " \"Yes, Yes... and I assume you think you are high enough?\""},
              .magic = 25000,
              .tooPoor = {Where::messageLine, " \"What?? Do you want a loan on magic as well?\" asks The Vek-Lord."},
              .dial = DialFailure{.threshold = 78,
                                  .always = false,
                                  .line = {Where::messageLine, " Nothing results from you incantations."}}},
    .title = "Avalanche",
    .opening = {" You have created a massive avalanche in the Snowy regions that will affect", "many climbers ..."},
    .lowest = 125000,
    .highest = std::numeric_limits<int32_t>::max(),
    .feet = {.range = 3000, .base = 2500},
    .life = {.range = 3500, .base = 3000},
    .platinumLine1 = {R"(  \ye)", R"(\lc caused a large Avalanche near you...)"},
    .platinumLine2 = R"(\lrYour Staff of Platinum negated any damage.)",
    .shieldLine1 = {R"(  \ye)", R"(\lc caused a large Avalanche near you...)"},
    .shieldLine2 = R"(\lrLuckily your shield reduced the damage. )",
    .fullLine1 = {R"(  \ye)", R"(\lc created an Avalanche in the Snowy regions...)"},
    .reportColour = colour::cyan,
    .report = {"The avalanche did not affect anyone.",
               "The avalanche affected one person currently in the snowy regions."},
    .reportMany = {"The avalanche affected ", " people currently in the snowy regions."},
    .news = {R"(   \whClimbers in the Snowy regions were disturbed when \ye)",
             R"(\wh created a gigantic Avalanche that affected \lr)", R"(\wh climber(s).)"},
};

// Milder than the avalanche: 1700 to 2699 feet and 2000 to 3499 life. Climbers from 120000 to
// 124999 feet fall between the two bands, and neither spell reaches them.
const AreaSpell rockSlide{
    .needs = {.height = 90000,
              .tooLow = {Where::messageLine, " \"You again???\" Smirks The Vek-Lord."},
              .magic = 7500,
              .tooPoor = {Where::messageLine, " \"What?? Do you want a loan on magic as well?\" asks The Vek-Lord."},
              .dial =
                  DialFailure{.threshold = 70,
                              .always = false,
                              .line = {Where::messageLine,
                                       " \"And I used to think Bertram was annoying\" Says the astonished Vek-Lord."}}},
    .title = "Rock Slide",
    .opening = {" You have disrupted the rocky ledges in the lower regions, a large rock slide", "has started ..."},
    .lowest = 15000,
    .highest = 119999,
    .feet = {.range = 1000, .base = 1700},
    .life = {.range = 1500, .base = 2000},
    .platinumLine1 = {R"(  \lg)", R"(\lc caused a rock slide.)"},
    .platinumLine2 = R"(\yeYour Staff of Platinum protected you from all damage.)",
    .shieldLine1 = {R"(  \lr)", R"(\lc caused a large rock slide near you...)"},
    .shieldLine2 = R"(\lgLuckily your shield reduced the damage. )",
    .fullLine1 = {R"(  \cy)", R"(\ye created a rock slide in the lower regions...)"},
    .reportColour = colour::yellow,
    .report = {"Everyone was able to avoid the rock slide.",
               "One person got caught in the rock slide and suffered damage."},
    .reportMany = {"The rock slide affected ", " people who were in the lower regions."},
    .news = {R"(   \lcClimbers located in the lower regions were angered when \wh)",
             R"(\lc created a rock slide that affected \lr)", R"(\lc climber(s).)"},
};

int32_t drawn(const Draw& d) { return randomNumber(d.range) + d.base; }

std::string line1(const AroundCaster& around, const std::string& caster) { return around.before + caster + around.after; }

// The slot is compared as well as the height because a caster can stand in his own band. Free
// slots are refused so that leftover or blank records are neither counted nor sent a notice.
bool inTheBand(const AreaSpell& spell, int slot) {
  const ClimberRecord& c = door->climbers[slot];
  return c.height >= spell.lowest && c.height <= spell.highest && slot != door->current && !slotIsFree(c);
}

// Changes the victim's record in place and posts him exactly one notice, whichever way it goes.
// Both losses are limited by what he has before any halving, so the shield halves the limited
// figure: with 1000 life and a draw of 4000, a shielded victim loses 500 and an unshielded one all
// 1000.
void strike(const AreaSpell& spell, const std::string& caster, ClimberRecord& victim) {
  int32_t feet = atMostWhatIsThere(drawn(spell.feet), victim.height);
  int32_t life = atMostWhatIsThere(drawn(spell.life), victim.life);
  // Leaves before anything is subtracted; strikeTheBand has already counted him.
  if (holdsPlatinum(victim)) {
    postEventNotice(victim.alias, line1(spell.platinumLine1, caster), spell.platinumLine2);
    return;
  }
  bool shielded = victim.shielded == 'Y';
  if (shielded) {
    // Whole-number division rounds in the victim's favour: 4001 feet become 2000.
    feet /= 2;
    life /= 2;
  }
  // The notices below quote these same final figures, so any further change to the losses belongs
  // above this point.
  victim.height -= feet;
  victim.life -= life;
  if (shielded)
    postEventNotice(victim.alias, line1(spell.shieldLine1, caster),
                    spell.shieldLine2 + std::string(R"(\lc-- Damage: )") + formatThousands(life) + " life, and " +
                        formatThousands(feet) + " feet.");
  else
    postEventNotice(victim.alias, line1(spell.fullLine1, caster),
                    fullLine2 + formatThousands(feet) + R"(\lc feet and lost\lr )" + formatThousands(life) +
                        R"(\lc life.)");
}

// Every slot of the table, in order; the number of climbers caught.
int strikeTheBand(const AreaSpell& spell, const std::string& caster) {
  int count = 0;
  for (int slot = 1; slot <= climberSlots; ++slot) {
    // The chance is drawn only for climbers in the band. Draws of 0, 1 and 2 are misses, which
    // leaves 17 hits in 20.
    if (!inTheBand(spell, slot) || randomNumber(20) < 3) continue;
    ++count;
    strike(spell, caster, door->climbers[slot]);
  }
  return count;
}

// With a count of 7 the avalanche reads "The avalanche affected 7 people currently in the snowy
// regions."
void report(const AreaSpell& spell, int count) {
  std::string n = std::to_string(count);
  showMessage(spell.reportColour, count < 2 ? std::string(spell.report[count]) : spell.reportMany[0] + n + spell.reportMany[1]);
}

void castOverTheBand(const AreaSpell& spell) {
  // A refusal ends the command here, before any magic is taken or anybody is struck.
  if (!spellMayBegin(spell.needs)) return;
  // Has to be a reference: the magic is subtracted from the record in the table, not from a copy.
  ClimberRecord& caster = door->callersClimber();
  commandTitle(spell.title);
  // Paid before the strike and not given back, even when nobody is caught. The subtraction has no
  // check of its own and relies on spellMayBegin having turned away a caster with too little.
  caster.magic -= spell.needs.magic;
  textColor(colour::lightBlue);
  writeLine(spell.opening[0]);
  writeLine(spell.opening[1]);
  writeLine();
  textColor(colour::lightRed + colour::blink);
  writeText(" Calculating damage report ...");
  // All damage and notices are done by the time this returns; the pause after it is only for show.
  int count = strikeTheBand(spell, caster.alias);
  delayMilliseconds(75);
  // Sets the colour again without blink, so that the result doesn't flash like the waiting text.
  textColor(colour::lightRed);
  writeLine(" Calculated!");
  report(spell, count);
  // Unlike the report, the news has one wording for all counts, so a single victim appears as "1
  // climber(s)".
  if (count > 0) appendNews({spell.news[0] + caster.alias + spell.news[1] + std::to_string(count) + spell.news[2]});
}

}  // namespace

void avalancheCommand() { castOverTheBand(avalanche); }
void rockSlideCommand() { castOverTheBand(rockSlide); }
