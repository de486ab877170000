// The door's program-wide values that are not the game's records: who the caller is and how far
// start-up has come.
#pragma once
#include <string>

struct DoorState {
  std::string me;                // the caller's host user name
  bool startupComplete = false;  // the lock is held and both tables are loaded
};

extern DoorState door;
