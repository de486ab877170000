// The climber table and the game state saved as one: what a session changed in both (a staff that
// changed hands, magic paid into the game's funds) reaches the files together or not at all, even
// when the door is killed between the two.
#pragma once
#include "data/climber_table.h"
#include "data/game_state.h"

void saveTablesTogether(const ClimberTable& climbers, const GameState& state);
