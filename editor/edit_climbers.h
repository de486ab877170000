// The Edit/View Climbers screen: one climber of Scores.Vek, found by the start of its alias or
// its real name, in any letter case.
#pragma once
#include <string>

// Asks for the name, finds the climber and runs the form over its name, alias, magic, life,
// height and turns. Scores.Vek is created when missing and rewritten on the way out, found or
// not.
void editClimbers();

// The slot of the climber `entry` (upper case, not empty) names in the loaded table, or 0. A
// climber whose alias or real name is exactly the entry is found; one whose alias or real name
// only begins with it is offered with a Yes/No/Quit question, unless it was the one edited last.
int searchClimber(const std::string& entry);
