#include <cstdlib>
#include <string>

#include "console/colours.h"
#include "console/console.h"
#include "console/layout.h"
#include "console/pause_prompt.h"
#include "data/climber_table.h"
#include "data/items.h"
#include "data/sides.h"
#include "door/door_state.h"
#include "door/session/dialogue.h"
#include "door/session/panels.h"
#include "door/social/items_menu.h"
#include "door/social/pack.h"

namespace {

constexpr int32_t sightRange = 5000;
// A line of names is ended before it would reach this length, commas included.
constexpr size_t nameLineRoom = 76;

bool inSight(const ClimberRecord& me, const ClimberRecord& other) {
  return std::llabs(static_cast<long long>(other.height) - me.height) <= sightRange;
}

// The names of the climbers in sight, as many to a line as fit; whether there was anyone.
bool listClimbersInSight(const ClimberRecord& me) {
  size_t lineLength = 0;
  bool anyone = false;
  for (int slot = 1; slot <= climberSlots; ++slot) {
    const ClimberRecord& other = door->climbers[slot];
    if (slot == door->current || slotIsFree(other) || !inSight(me, other)) continue;
    if (!anyone) {
      textColor(colour::white);
      writeLine("You see the following climber(s) :");
      textColor(colour::lightCyan);
      writeLine();
      writeText(other.alias);
      lineLength = other.alias.size();
    } else if (lineLength + 2 + other.alias.size() < nameLineRoom) {
      writeText(", " + other.alias);
      lineLength += 2 + other.alias.size();
    } else {
      writeLine();
      writeText(other.alias);
      lineLength = other.alias.size();
    }
    anyone = true;
  }
  return anyone;
}

void summitVision() {
  textColor(colour::lightBlue);
  writeLine(" Your vision begins to blur... as you strain your eyes to see -- you see a");
  writeLine("large wooden door set into the rock of the summit, where a moment ago there was");
  writeLine("nothing but bare stone.");
  pausePrompt();
  writeLine();
  textColor(colour::lightCyan);
  writeLine(" You run your hand over the door.  It is heavy oak bound in iron, finer work");
  writeLine("than any you have seen on the mountain, and it does not move when you push it.");
  writeLine("\"It must be locked\" you think to yourself as you look at the keyhole in it.");
}

}  // namespace

void lookAround() {
  const ClimberRecord& c = door->callersClimber();
  commandTitle("Look");
  textColor(colour::yellow);
  writeLine("You quickly take a look around you, trying not to be observed ...");
  writeLine();
  textColor(colour::lightCyan);
  bool found = listClimbersInSight(c);
  if (found) {
    writeLine();
    writeLine();
    pausePrompt();
  }
  if (c.height == peakHeight && c.position == side::south) {
    clearPanelTop();
    found = true;
    if (packHolds(c, itemCode::eyeOfBelar)) summitVision();
  }
  textColor(colour::lightCyan);
  if (!found) {
    showMessage(colour::lightCyan, " You don't find anything of any interest. ");
    gotoXY(1, whereY());
  }
}
