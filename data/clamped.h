// Arithmetic on record fields: a caller can repeat a gain many times, so every change is
// computed wide and stored clamped to the field's range (signed overflow would be undefined).
#pragma once
#include <algorithm>
#include <cstdint>
#include <limits>

template <class Field>
constexpr Field clampTo(int64_t value) {
  return static_cast<Field>(std::clamp<int64_t>(value, std::numeric_limits<Field>::min(),
                                                std::numeric_limits<Field>::max()));
}

template <class Field>
constexpr void addClamped(Field& field, int64_t delta) {
  field = clampTo<Field>(static_cast<int64_t>(field) + delta);
}
