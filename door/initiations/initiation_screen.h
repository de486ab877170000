// What the four initiations share on the screen: they take the whole screen from the play
// screen's panels and give it back redrawn.
#pragma once
#include <initializer_list>
#include <string_view>

struct ClimberRecord;

// Marks today's try, before anything is drawn, and clears the whole screen (rows 1-24).
void beginInitiation(ClimberRecord& climber);
// The pause, then the play screen's status panel drawn afresh with the climber's new numbers.
void endInitiation();

// Lines in one colour, each ended.
void writeLines(int colour, std::initializer_list<std::string_view> lines);
