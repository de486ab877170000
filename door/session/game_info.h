#pragma once
#include <cstdint>
#include <string>

// Enter at the prompt: the game and the climber at a glance. Looking costs no turn.
void gameInfo();
// "Entrance of Vekhold" up to "Peak of Vekhold".
std::string locationName(int32_t height);
