#include <algorithm>
#include <string>

#include "console/colours.h"
#include "console/console.h"
#include "console/text.h"
#include "data/clamped.h"
#include "data/climber_table.h"
#include "data/elementals.h"
#include "data/event_notice.h"
#include "data/items.h"
#include "door/door_state.h"
#include "door/session/dialogue.h"
#include "door/social/item_uses.h"
#include "door/social/name_prompt.h"
#include "door/social/pack.h"
#include "host/random.h"

namespace {

const char* const hitPlaces[] = {"the face!", "the shoulder!", "the left leg!", "... oh, we won't mention WHERE that hit."};

// What the throw would take, capped at the life the target has (none when he has none left).
int32_t throwDamage(uint8_t code, bool hurling, int32_t targetLife) {
  int64_t damage = code == itemCode::largeRock ? randomNumber(3000) + 500 : randomNumber(7000) + 750;
  damage *= hurling ? 4 : 3;
  if (damage >= targetLife) damage = std::max(targetLife, 0);
  return static_cast<int32_t>(damage);
}

void bounce(const std::string& name, char gender) {
  textColor(colour::yellow);
  writeLine(" The " + name +
            (gender == 'M' ? " bounces off his magic shield without causing any damage... "
                           : " bounces off her magical shield without causing any damage... "));
}

void shatterShield(const ClimberRecord& c, ClimberRecord& target) {
  textColor(colour::yellow);
  writeLine(std::string(" The crystal shard shatters against ") + hisOrHer(target.gender) +
            " magical shield causing it to vibrate");
  writeLine("wildly and explode.");
  target.shielded = 'N';
  postEventNotice(target.alias, "  \\lb" + c.alias + " \\lcshot an unknown object at you.",
                  "It caused your magical shield to explode on impact!");
}

void hit(const ClimberRecord& c, ClimberRecord& target, const std::string& name, int32_t damage, bool hurling) {
  addClamped(target.life, -static_cast<int64_t>(damage));
  writeLine();
  if (hurling) {
    textColor(colour::lightBlue);
    writeLine(" Your elemental guides your shot causing extra damage!");
    writeLine();
  }
  textColor(colour::lightCyan);
  writeLine("  You put all your power into it, and pitch the " + name + " at " + himOrHer(target.gender) + ".");
  writeLine(std::string("It hits ") + himOrHer(target.gender) + " in " + hitPlaces[randomNumber(4)]);
  writeLine();
  textColor(colour::cyan);
  writeLine(std::string("  ") + heOrShe(target.gender) + " loses " + formatThousands(damage) + " life points.");
  postEventNotice(target.alias, "\\ye  " + c.alias + " \\cypitched a " + name + " at you and hit!",
                  "\\cyYou lost \\lr" + formatThousands(damage) + "\\cy life points.");
}

// The throw at a climber found; the item is gone whatever comes of it.
void throwAt(ClimberRecord& c, int compartment, ClimberRecord& target, int missRoll) {
  uint8_t code = packItem(c, compartment);
  std::string name = itemName(code);
  bool hurling = c.elemental == elemental::hurling;
  writeLine();
  int32_t damage = throwDamage(code, hurling, target.life);
  bool shard = code == itemCode::crystalShard;
  if (target.shielded == 'Y' && !(shard && hurling)) {
    bounce(name, target.gender);
  } else if (target.shielded == 'Y') {
    shatterShield(c, target);
  } else if (missRoll >= 5) {
    writeLine();
    textColor(colour::lightCyan);
    writeLine(" \"What aim, what skill, what a hopeless shot!  Moron.\" chuckles The Vek-Lord.");
  } else {
    hit(c, target, name, damage, hurling);
  }
  c.pack[compartment - 1] = itemCode::none;
}

}  // namespace

void throwItem(int compartment) {
  ClimberRecord& c = door->callersClimber();
  int missRoll = randomNumber(10);
  int slot = askClimberForItem(" Select the climber to throw this at ",
                               " You throw it up in the air, it lands on your face.  Damn that hurt.");
  if (slot != 0) throwAt(c, compartment, door->climbers[slot], missRoll);
}
