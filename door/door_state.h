// The state of one run of the door: everything a call reads and changes in memory from its start
// to its exit code. One constructor makes it fresh (runDoor does, and so do the tests' fixtures);
// from then until it goes it is the run in progress, which `door` points at.
//
// How a new command reaches the state: include this header and go through `door`. The caller's
// own climber is door->callersClimber(); the game-wide record is door->gameState; what
// lasts for this play session only is door->session. Both tables are the working copies of their
// files, loaded at start-up (the climber table again as a play session begins, once the one before
// has saved it): while the run holds the in-use lock no other program writes those files, so the
// copies are the files plus what this run changed, and a command acts on them without reading the
// files again, which would undo the call's changes not yet saved. The data functions are handed
// what they work on (saveClimberTable(door->climbers)). The rooms below the door keep their parts
// of the run behind their own functions: the host's (host/host.h) work on door->host, the console's
// (console/*.h) on the terminal of the call (console/terminal.h). The clock, the random source,
// the connection and the game directory are not state but seams, which tests replace.
#pragma once
#include <cstdint>
#include <string>

#include "data/climber_table.h"
#include "data/game_state.h"
#include "data/in_use_lock.h"
#include "host/host.h"
#include "host/in_use.h"

// The values a play session keeps in memory only, never stored.
struct SessionValues {
  uint8_t weather = 1;            // 0..19, redrawn at most turns; read by climbing
  int sneezeCount = 0;            // sneezes so far this session
  bool quitFlag = false;          // ends the turn loop
  bool timeWarningShown = false;  // the two-minute warning; cleared by the opening menu
  int lastRow = 2;                // the lower-panel row where the last command's output ended
  // This entry is the climber's first since the daily maintenance (or his very first): the
  // day's gifts at entry go by it, as the record's daysAway is 0 from the entry's start.
  bool firstEntryToday = false;
};

struct DoorState {
  HostState host;                // who calls, over what, and this node's registry entry
  std::string me;                // the caller's host user name
  InUseLock lock;                // InUse.Vek, once start-up has taken it
  bool startupComplete = false;  // the lock is held and both tables are loaded
  ClimberTable climbers;         // Scores.Vek in memory
  int current = 0;               // the caller's own slot; 0 while he has none
  GameState gameState;           // Game.Vek in memory
  SessionValues session;

  DoorState();

  // The climber in the caller's own slot; while he has none, the table's element 0, which is no slot.
  ClimberRecord& callersClimber() { return climbers[current]; }

 private:
  InUse<DoorState> inUse;
};

// The run in progress, set by each DoorState for its lifetime; null between runs.
extern DoorState* door;

// The turn the turn loop took for the command goes back to the caller's climber: a command that
// costs none, a cancel, a spell refused.
void giveTurnBack();
