// The elementals that may follow a climber: the codes of ClimberRecord.elemental and their names.
#pragma once
#include <cstdint>

namespace elemental {
// A free slot's, and every climber's after a game reset: unlike `none`, it has no name.
constexpr uint8_t unset = 0;
constexpr uint8_t none = 1;
constexpr uint8_t knowledge = 2;
constexpr uint8_t sleep = 3;
constexpr uint8_t ascending = 4;
constexpr uint8_t hurling = 5;
constexpr uint8_t malice = 6;
constexpr uint8_t forming = 7;
}  // namespace elemental

// "None", "Knowledge", ... "Forming"; null for a code without a name.
const char* elementalName(uint8_t code);
