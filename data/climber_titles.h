// A climber's power and the title it earns, as the rankings show them and the league's standings
// carry them: power is life div 2 + magic, and fourteen titles cover every power from "Neophyte"
// (below 6,000, negative powers included) to "Full God" (12,000,000 and more).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

constexpr int climberTitleCount = 14;

// A climber's power, life div 2 + magic, computed wide so that it cannot overflow.
int64_t climberPower(int32_t life, int32_t magic);
// "Full God" down to "Neophyte".
std::string powerTitle(int64_t power);
// The titles by rank, 0 "Full God" to 13 "Neophyte"; -1 for a text that is none of them.
int titleRank(std::string_view title);
const char* titleOfRank(int rank);
