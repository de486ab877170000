// The four sides of the mountain, where a climber (ClimberRecord.position) or a loose item
// (ItemRecord.position) is, and their names.
#pragma once
#include <cstdint>

namespace side {
constexpr uint8_t north = 1;
constexpr uint8_t east = 2;
constexpr uint8_t south = 3;
constexpr uint8_t west = 4;
}  // namespace side

// "North", "East", "South" or "West"; empty for any other code.
const char* sideName(int code);
