#include "door/door_state.h"

DoorState* door = nullptr;

DoorState::DoorState() : previous(door) { door = this; }

DoorState::~DoorState() { door = previous; }
