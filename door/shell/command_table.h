// The door's command table: every entry the turn loop takes and the command it runs. A new
// command of any part of the door is added here.
#pragma once
#include "door/session/commands.h"
#include "door/session/session_parts.h"

// The table, and what the session's entry calls from the other parts of the door.
SessionParts sessionParts();
