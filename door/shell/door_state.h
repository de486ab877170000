// The door's program-wide values that are not the game's records: who the caller is, how far
// start-up has come, and the session flags the shell shares with the play session.
#pragma once
#include <string>

struct DoorState {
  std::string me;                // the caller's host user name
  bool startupComplete = false;  // the lock is held and both tables are loaded
  bool twoMinuteWarning = false; // the turn loop has warned that time is nearly up
};

extern DoorState door;
