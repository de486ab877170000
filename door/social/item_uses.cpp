#include "door/social/item_uses.h"

#include "console/colours.h"
#include "console/console.h"
#include "console/pause_prompt.h"
#include "data/climber_table.h"
#include "data/items.h"
#include "door/door_state.h"
#include "door/social/pack.h"

namespace {

struct KeyLines {
  uint8_t code;
  const char* first;
  const char* second;
};

const KeyLines keyLines[] = {
    {itemCode::goldKey, " You turn the key over in your hand, it is very finely crafted and appears",
     "to be made of solid gold.  Its coolness sends a shiver down your spine."},
    {itemCode::silverKey, " The key appears to be made of pure silver.  You polish it slightly and",
     "admire how it shines in the light."},
    {itemCode::bronzeKey, " Although made of cheap bronze, it is intricately designed with a ver lavish",
     "handle.  It appears to be very old."},
    {itemCode::crystalKey, " It feels very fragile in your hands.  Your careful not to drop it as crystal",
     "will shatter very easily."},
};

// The last compartment holding `code`, or 0.
int lastCompartmentWith(const ClimberRecord& c, uint8_t code) {
  for (int k = packCompartments; k >= 1; --k)
    if (packItem(c, k) == code) return k;
  return 0;
}

}  // namespace

void useKey(int compartment) {
  uint8_t code = packItem(door->callersClimber(), compartment);
  textColor(colour::white);
  for (const KeyLines& key : keyLines) {
    if (key.code != code) continue;
    writeLine(key.first);
    writeLine(key.second);
  }
  writeLine();
  textColor(colour::lightCyan);
  writeLine(" Seeing that nothing around here requires a key, you place it back in your pack.");
}

void useEye(int) {
  textColor(colour::yellow);
  writeLine(" You hold the Eye of Belar in your hand.  It appears to be a gem of some kind.");
  writeLine(" It is warm to the touch, and deep inside it a faint light seems to move, as if");
  writeLine(" it were watching you.  You feel a mystical power in it, and put it away again.");
}

void useKerosene(int compartment) {
  ClimberRecord& c = door->callersClimber();
  int empty = lastCompartmentWith(c, itemCode::lantern);
  int filled = lastCompartmentWith(c, itemCode::filledLantern);
  textColor(colour::yellow);
  if (empty != 0) {
    writeLine(" You empty the contents of the kerosene can into your empty lantern.  Making");
    writeLine("sure no one is looking, you toss the empty can into the brush behind you.");
    c.pack[empty - 1] = itemCode::filledLantern;
    c.pack[compartment - 1] = itemCode::none;
  } else if (filled != 0) {
    writeLine(" You double check your lantern, its full.  \"No sense wasting this valuable");
    writeLine("kerosene.\" you think to yourself as you place it back in your pack.");
  } else {
    writeLine(" You can't seem to find anything in your pack that needs kerosene.");
  }
}

void useLantern(int compartment) {
  uint8_t code = packItem(door->callersClimber(), compartment);
  textColor(colour::yellow);
  writeLine(" You take the lantern from your pack, and shake it slightly ...");
  writeLine();
  pausePrompt();
  textColor(colour::lightCyan);
  if (code == itemCode::lantern) {
    writeLine(" \"Damn!\" you think to yourself, out of kerosene again.");
  } else {
    writeLine(" \"Still full, good.\" you think to yourself.  You put it back in your pack,");
    writeLine("you don't want to waste precious fuel for no reason.");
  }
}
