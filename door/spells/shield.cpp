// SH: the body shield, which stays up until the climber's next entry and keeps fights off him.
#include <cstdint>

#include "console/colours.h"
#include "data/climber_table.h"
#include "door/door_state.h"
#include "door/session/dialogue.h"
#include "door/session/panels.h"
#include "door/spells/boons.h"
#include "door/spells/spell_rules.h"

namespace {

constexpr int32_t shieldPrice = 2000;

}  // namespace

void shieldCommand() {
  ClimberRecord& c = door->callersClimber();
  if (c.height < 15000)
    return refuseSpell({Where::messageLine, "\"Climb higher before attempting this spell again!\" Says the Vek-Lord.",
                        colour::lightBlue});
  if (c.magic < shieldPrice) {
    refuseSpell(
        {Where::messageLine, "\"Your missing a few magic points, as well as a few..... \" Grins", colour::lightGreen});
    showSecondMessage(colour::lightGreen, " the Vek-Lord.");
    return;
  }
  if (c.shielded == 'Y')
    return refuseSpell({Where::messageLine, "The Vek-Lord speaks : \"Your body is already protected!\""});
  commandName("Shield Body");
  c.magic -= shieldPrice;
  c.shielded = 'Y';
  showMessage(colour::white, "The ACME shield forms an invisible barrier that conforms to every ");
  showSecondMessage(colour::white, " contour of your body.");
}
