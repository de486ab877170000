#pragma once
#include <cstdint>
#include <string>

// CL: climb up or down, paying life per foot, with the weather's price and risk.
void climbCommand();
// MO: go round to a neighbouring side of the mountain for a tenth of the height in life.
void moveCommand();

struct Weather {
  const char* name;
  int costPerFoot;
  int mishapChance;
};
Weather weatherFor(int code);
int baseCostPerFoot(int32_t height);
