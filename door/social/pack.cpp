#include "door/social/pack.h"

#include "data/items.h"

uint8_t packItem(const ClimberRecord& climber, int compartment) {
  if (compartment < 1 || compartment > packCompartments) return itemCode::none;
  return climber.pack[compartment - 1];
}

int firstEmptyCompartment(const ClimberRecord& climber) {
  for (int k = 1; k <= packCompartments; ++k)
    if (climber.pack[k - 1] == itemCode::none) return k;
  return 0;
}

bool packIsFull(const ClimberRecord& climber) { return firstEmptyCompartment(climber) == 0; }

bool packHolds(const ClimberRecord& climber, uint8_t code) {
  for (uint8_t held : climber.pack)
    if (held == code) return true;
  return false;
}

bool addToPack(ClimberRecord& climber, uint8_t code) {
  int k = firstEmptyCompartment(climber);
  if (k == 0) return false;
  climber.pack[k - 1] = code;
  return true;
}
