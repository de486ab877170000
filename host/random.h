// The game's one random generator. randomNumber(n) is uniform in 0..n-1 and 0 for n <= 0.
// Tests queue forced draws, which are taken before the generator is consulted.
#pragma once
#include <cstdint>
#include <cstddef>
#include <initializer_list>

int randomNumber(int n);

// Seeds the generator from the time of day, as the game does at start-up and before some draws.
void reseedRandomFromClock();
void seedRandom(uint64_t seed);

// Draws a test wants, in order. A forced draw outside 0..n-1 for the Random(n) that takes it is a
// fault of the test and is reported by throwing std::logic_error.
void forceRandomDraws(std::initializer_list<int> draws);
void clearForcedRandomDraws();
size_t forcedRandomDrawsLeft();
