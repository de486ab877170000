#pragma once
#include <span>

#include "door/session/commands.h"

// Play from the opening menu: the caller's climber is found or made, the day's entry runs, then
// the turn loop with the commands of `commands` until the turns run out or the caller quits; the
// game is saved at the end.
void playSession(std::span<const Command> commands);
