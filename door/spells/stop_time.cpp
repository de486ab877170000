// ST: time stands still once a day and the climber gains turns; casting it a second time the
// same day costs him all but one turn, and the Vek-Lord reminds his node of the rule.
#include <cstdint>
#include <string>

#include "console/colours.h"
#include "console/console.h"
#include "data/clamped.h"
#include "data/climber_table.h"
#include "data/news_log.h"
#include "door/door_state.h"
#include "door/session/dialogue.h"
#include "door/spells/boons.h"
#include "door/spells/spell_rules.h"
#include "host/host.h"
#include "host/random.h"

namespace {

constexpr int32_t stopTimePrice = 400;

int mostExtraTurns(int32_t height) {
  if (height <= 15000) return 15;
  if (height <= 75000) return 27;
  if (height <= 130000) return 22;
  return 20;
}

void punishGreed(ClimberRecord& c) {
  c.turns = 1;
  blankLine();
  textColor(colour::lightRed);
  writeLine("   \"You are too greedy for your own good, player!  That spell can only be cast ");
  writeLine(" once a day, you will be punished!\" chants the Vek-Lords voice... ");
  writeLine("     < You tried that once today already>");
  writeLine();
  writeLine("   You notice you only have one turn left..... ");
  appendNews({R"(   \lb)" + c.alias + R"(\wh mysteriously lost )" + hisOrHer(c.gender) + " turns for the day.."});
  sendNodeMessage(hostNode(), "The Vek-Lord", "Remember not to cast Stop Time more than once a day.");
}

void stopTime(ClimberRecord& c, int extra) {
  addClamped(c.turns, extra);
  c.magic -= stopTimePrice;
  c.stoppedTime = 'Y';
  blankLine();
  textColor(colour::cyan);
  writeLine(" Everything seems to get slower and slower and time seems to come to a stop,");
  writeText(" When the world begins moving again again you find that you have ");
  textColor(colour::yellow + colour::blink);
  writeText(std::to_string(extra));
  textColor(colour::cyan);
  writeLine(" extra");
  writeLine(" turns.");
}

}  // namespace

void stopTimeCommand() {
  ClimberRecord& c = door->callersClimber();
  if (!spellMayBegin(
          {.height = 9000,
           .tooLow = {Where::belowBlankLine, " \"You are not high enough!\" Notes the Vek-Lord. "},
           .magic = stopTimePrice,
           .tooPoor = {Where::belowBlankLine, " A voice booms from above : \"I see you lack Magic Points... \" "},
           .dial = DialFailure{.threshold = 90,
                               .always = true,
                               .line = {Where::belowBlankLine,
                                        " \"My the mystic dial is getting high isn't it?\" asks the Vek-Lord..."}}}))
    return;
  commandName("Stop Time");
  reseedRandomFromClock();
  int extra = randomNumber(mostExtraTurns(c.height)) + 10;
  if (c.stoppedTime == 'Y') punishGreed(c);
  else stopTime(c, extra);
}
