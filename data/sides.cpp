#include "data/sides.h"

const char* sideName(int code) {
  static const char* const names[] = {"North", "East", "South", "West"};
  return code >= side::north && code <= side::west ? names[code - side::north] : "";
}
