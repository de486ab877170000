#include "door/shell/turns_left.h"

#include "data/climber_table.h"
#include "data/game_state.h"
#include "door/door_state.h"

// A caller without a climber is told the turns a new climber starts with.
int turnsLeftToday() { return door->current ? door->callersClimber().turns : door->gameState.startTurns + 7; }
