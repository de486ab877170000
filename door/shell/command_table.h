// The door's command table: every entry the turn loop takes and the command it runs. A new
// command of any part of the door is added here.
#pragma once
#include <span>

#include "door/session/commands.h"

std::span<const Command> turnLoopCommands();
