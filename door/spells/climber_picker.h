// Picking another climber by name: the list hint after every question for a name, the list of
// the climbers (two a row, highest first, paged), and the lookup of an entry by whole alias or by
// its beginning, which asks " Do you mean ... ? " for a partial match.
#pragma once
#include <string>

void writeListHint();
void listClimbers();
// The slot the entry names, or 0. A whole alias is taken at once (the caller's own included);
// the caller's own alias is never offered for a partial match, and free slots are never found.
int findClimberByEntry(std::string entry);
