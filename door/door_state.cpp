#include "door/door_state.h"

DoorState* door = nullptr;

DoorState::DoorState() : inUse(door, this) {}
