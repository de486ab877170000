// The question for another climber's name that the pack and the Trading Post ask (a rope, a
// throw, a bank transfer): the question, the list hint, " -> " and a highlighted field of 25
// characters. Unlike the spells' target prompt it gives no turn back; each caller handles "?",
// its own alias, an empty entry and a name nobody has in its own way.
#pragma once
#include <string>

// The entry, upper-cased.
std::string askClimberName(int colour, const std::string& question);
// The climber an item of the pack is used on (a rope's, a throw's), asked for in light cyan until
// the entry is empty, the caller's own alias (`selfMessage` on the upper panel) or a climber; "?"
// lists the climbers and a name nobody has is said and asked again. His slot, or 0.
int askClimberForItem(const std::string& question, const char* selfMessage);
// Whether the entry names the caller himself, in any letter case.
bool namesCaller(const std::string& entry);
