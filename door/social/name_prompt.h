// The question for another climber's name that the pack and the Trading Post ask (a rope, a
// throw, a bank transfer): the question, the list hint, " -> " and a highlighted field of 25
// characters. Unlike the spells' target prompt it gives no turn back; each caller handles "?",
// its own alias, an empty entry and a name nobody has in its own way.
#pragma once
#include <string>

// The entry, upper-cased.
std::string askClimberName(int colour, const std::string& question);
// Whether the entry names the caller himself, in any letter case.
bool namesCaller(const std::string& entry);
