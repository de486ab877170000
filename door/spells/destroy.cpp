// DE, destroy: for 1,000,000 magic a climber on the peak may take all of another's height, life
// and magic. The chance depends on how much stronger the caster is than the target (at best
// moderately, never vastly) and is halved against a target in the lower half of the mountain;
// the caster sees it and may still decline, the price already paid. A failure gives half back.
// Nothing protects from it.
#include <cstdint>
#include <limits>
#include <string>

#include "console/colours.h"
#include "console/console.h"
#include "console/text.h"
#include "console/word_choice.h"
#include "data/clamped.h"
#include "data/climber_table.h"
#include "data/elementals.h"
#include "data/event_notice.h"
#include "data/news_log.h"
#include "door/door_state.h"
#include "door/session/dialogue.h"
#include "door/session/panels.h"
#include "door/spells/attack_spells.h"
#include "door/spells/spell_rules.h"
#include "host/random.h"

namespace {

constexpr int32_t destroyCost = 1000000;
constexpr int32_t failureRefund = 500000;
constexpr int32_t halvedAtOrBelow = 120500;  // the target's height at which the chance is halved

// The caster's magic and life against the target's magic, life and height: each band holds the
// differences above the band before it, up to and including `upTo`.
struct ChanceBand {
  int64_t upTo;
  int chance;
};
constexpr ChanceBand chanceBands[] = {
    {-5000000, 10}, {-4000000, 14}, {-3500000, 18}, {-3000000, 23}, {-2500000, 26},
    {-2000000, 30}, {-1500000, 35}, {-1000000, 39}, {-750000, 43},  {-500000, 46},
    {500000, 50},   {750000, 59},   {1000000, 64},  {1500000, 68},  {2000000, 71},
    {3500000, 75},  {4500000, 70},  {5500000, 60},  {std::numeric_limits<int64_t>::max(), 49},
};

int chanceFor(int64_t difference) {
  for (const ChanceBand& band : chanceBands)
    if (difference <= band.upTo) return band.chance;
  return chanceBands[std::size(chanceBands) - 1].chance;
}

int successChance(const ClimberRecord& caster, const ClimberRecord& target) {
  int64_t difference = (int64_t{caster.magic} + caster.life) - (int64_t{target.magic} + target.life + target.height);
  int chance = chanceFor(difference);
  if (target.height <= halvedAtOrBelow) chance /= 2;
  return chance - randomNumber(3);
}

bool stillCast(int chance) {
  blankLine();
  textColor(colour::lightCyan);
  writeText(" The spell has a ");
  textColor(colour::lightGreen);
  writeText(std::to_string(chance));
  textColor(colour::lightCyan);
  writeLine("% chance of success.");
  writeLine();
  writeText(" Do you still wish to cast it? ");
  return chooseWord({"Yes", "No"}, "YN") == 'Y';
}

void failure(ClimberRecord& caster, const ClimberRecord& target) {
  blankLine();
  textColor(colour::lightGreen);
  writeLine(" \"The spell is a complete failure!  Just like you...\" laughs The Vek-Lord.");
  addClamped(caster.magic, failureRefund);
  blankLine();
  textColor(colour::lightCyan);
  writeLine(" Feeling a little guilty, The Vek Lord gives you back 500,000 of your magic.");
  const std::string& o = caster.alias;
  const std::string& t = target.alias;
  if (randomNumber(10) <= 5)
    appendNews({R"(   \lcAs usual\lb, )" + o + R"(\lc failed in an attempt to cast \lcthe \lrdestroy\lc spell on\lb )" + t +
                R"(\lc.)"});
  else
    appendNews({R"(   \rd)" + o + R"(\lc attempted to cast the \lrDESTROY\lc spell on \rd)" + t + R"(\lc but failed...)"});
  postEventNotice(t, R"( \lc)" + o + R"(\wh attempted to cast the \lrDESTROY\wh spell on you!)", "");
}

void writeZero(const char* after) {
  textColor(colour::lightBlue);
  writeText("0");
  textColor(colour::lightCyan);
  writeText(after);
}

void success(const ClimberRecord& caster, ClimberRecord& target) {
  blankLine();
  textColor(colour::cyan);
  writeLine(" \"Success!  It worked...\" Cheers The Vek-Lord");
  writeLine();
  textColor(colour::lightCyan);
  writeText(" " + target.alias + " is now at: ");
  writeZero(" height, ");
  writeZero(" life, and ");
  writeZero(" magic...");
  writeLine();
  target.height = target.magic = target.life = 0;
  target.elemental = elemental::unset;
  const std::string& o = caster.alias;
  const std::string& t = target.alias;
  appendNews({R"(   \lb)" + o + R"(\lc cast the \lrDESTROY\lc spell today on \lb)" + t + R"(\lc.  \lb)" + t +
              R"(\lc was totally destroyed.)"});
  postEventNotice(t, R"( \lb )" + o + R"(\lc cast the \lrDESTROY\lc spell on you, you were totally)", "");
}

void castDestroy(ClimberRecord& caster, ClimberRecord& target) {
  caster.magic -= destroyCost;
  int chance = successChance(caster, target);
  if (!stillCast(chance)) return;
  if (randomNumber(105) > chance) failure(caster, target);
  else success(caster, target);
}

void warning() {
  textColor(colour::brown);
  writeLine(" The mighty voice of The Vek Lord reaches your ears...");
  textColor(colour::yellow);
  writeLine(" \"You are about to attempt the most powerful spell on the mountain.  To limit");
  writeLine("its abuse - its chances of success depend on who you want to cast it on.\"");
}

}  // namespace

void destroyCommand() {
  int32_t magic = door->callersClimber().magic;
  castOnAnother(
      {.needs = {.height = peakHeight,
                 .tooLow = {Where::messageLine, " A voice from above: \"This is not the peak of the mountain!\""},
                 .magic = destroyCost,
                 .tooPoor = {Where::messageLine, " \"" + formatThousands(magic) + " magic is not enough!\""},
                 .dial = DialFailure{.threshold = 70,
                                     .always = false,
                                     .line = {Where::messageLine, " Your magical powers are blocked.", colour::white}}},
       .title = "Destroy",
       .question = " Enter the climber to totally DESTROY ",
       .notFound = " Climber not found!",
       .onSelf = [](ClimberRecord&) {
         showMessage(colour::lightRed, " \"You really aren't too swift are you?!\" asks The Vek-Lord.");
       },
       .onTarget = castDestroy,
       .beforePrompt = warning});
}
