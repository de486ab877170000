#pragma once
#include <cstdint>
#include <string>

// A climber's power, life div 2 + magic, computed wide so that it cannot overflow.
int64_t climberPower(int32_t life, int32_t magic);
// "Full God" down to "Neophyte".
std::string powerTitle(int64_t power);
