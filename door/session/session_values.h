// The values a play session keeps in memory only, never stored.
#pragma once
#include <cstdint>

struct SessionValues {
  uint8_t weather = 1;            // 0..19, redrawn at most turns; read by climbing
  int sneezeCount = 0;            // sneezes so far this session
  bool quitFlag = false;          // ends the turn loop
  bool timeWarningShown = false;  // the two-minute warning; cleared by the opening menu
  int lastRow = 2;                // the lower-panel row where the last command's output ended
};

extern SessionValues session;
