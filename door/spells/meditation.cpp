// ME: the climber sleeps away half his turns and wakes with magic, more per turn the higher he
// meditates; a climber who keeps many turns back gets a third or a quarter of it.
#include <cstdint>

#include "console/colours.h"
#include "console/console.h"
#include "console/text.h"
#include "data/clamped.h"
#include "data/climber_table.h"
#include "door/door_state.h"
#include "door/session/dialogue.h"
#include "door/spells/boons.h"
#include "door/spells/spell_rules.h"
#include "host/random.h"

namespace {

constexpr int32_t meditationLifePrice = 2000;

int32_t magicPerTurn(int32_t height) {
  if (height < 78000) return 1552;
  if (height < 105000) return 1624;
  if (height < 135000) return 1711;
  if (height < 190000) return 1821;
  return 1721;
}

}  // namespace

void meditateCommand() {
  ClimberRecord& c = door->callersClimber();
  if (c.height < 60000)
    return refuseSpell({Where::messageLine, " Thy Lord speals: \"You are not advanced enough for this!\""});
  if (c.life < meditationLifePrice)
    return refuseSpell({Where::messageLine, " \"You lack the needed life points!\"", colour::lightGreen});
  if (dialFailed({.threshold = 86,
                  .always = false,
                  .line = {Where::messageLine, " What should normally occur does not ...", colour::white}}))
    return;
  commandName("Meditate");
  c.life -= meditationLifePrice;
  blankLine();
  textColor(colour::cyan);
  writeLine(" You find a comfortable nook in a ledge, safe from the elements.  You focus");
  writeLine("your mind and slowly lower your heart beat to a minimum.");
  blankLine();
  int16_t spent = static_cast<int16_t>(c.turns / 2);
  c.turns -= spent;
  int32_t reward = magicPerTurn(c.height) * spent + randomNumber(200);
  if (c.turns >= 300) reward /= 4;
  else if (c.turns >= 150) reward /= 3;
  addClamped(c.magic, reward);
  textColor(colour::lightGreen);
  writeText(" You awaken after ");
  textColor(colour::lightCyan);
  writeText(formatThousands(spent));
  textColor(colour::lightGreen);
  writeLine(" turns, you are rewarded for your meditation with an");
  writeText("extra ");
  textColor(colour::lightRed);
  writeText(formatThousands(reward));
  textColor(colour::lightGreen);
  writeLine(" magic.");
}
