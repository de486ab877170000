// The entry into play, from the title line to the status panel: the night's rest or the
// welcome (a new climber's dialogue), what the other climbers did to him, the day's gifts, his
// mail, his notices and the dial; the caller's climber is door->callersClimber().
#pragma once
#include "door/session/session_parts.h"

void sessionEntry(const SessionParts& parts);
