#include "door/door_state.h"

#include "data/clamped.h"

DoorState* door = nullptr;

DoorState::DoorState() : inUse(door, this) {}

void giveTurnBack() { addClamped(door->callersClimber().turns, 1); }
