#include "data/elementals.h"

const char* elementalName(uint8_t code) {
  static const char* const names[] = {"None", "Knowledge", "Sleep", "Ascending", "Hurling", "Malice", "Forming"};
  return code >= elemental::none && code <= elemental::forming ? names[code - elemental::none] : nullptr;
}
