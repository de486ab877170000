// Create: trivia for life. A question from the sysop's Question.dat, worth more the higher the
// climber stands; a right answer gives its worth and a quick one a bonus, a wrong or slow one
// costs life, never below 0. Every use may bring a visit of the Riddle Master.
#pragma once
#include <cstdint>

// CR: 10 magic for a question; the turn is given back when there is no question to ask.
void createCommand();

// What a question is worth before its random part: a sixteenth of the height, a twentieth above
// 200,000 feet, at least 100.
int32_t createBase(int32_t height);
