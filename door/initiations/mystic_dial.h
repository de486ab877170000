// The Mystic Dial: a game-wide gauge of 0..100 % in the game state, turned one percent at a
// time by climbers high enough to reach it, for life points. At 100 % the game is reset.
#pragma once
#include <cstdint>

// MD: turn the dial forward or backward, or leave it; a forward turn to 100 % resets the game.
void mysticDialCommand();

// What one percent costs at the dial's current value; a backward turn costs half as much.
int32_t dialForwardPrice(int dialPercent);
