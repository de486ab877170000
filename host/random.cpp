#include "host/random.h"

#include <deque>
#include <stdexcept>
#include <string>

#include "host/clock.h"

namespace {

// The random seam: the one generator of the process and the draws a test forces on it.
uint64_t generatorState = 0x9E3779B97F4A7C15ull;
std::deque<int> forcedDraws;

// splitmix64: small, fast and well distributed; the game needs nothing stronger.
uint64_t nextRandom() {
  uint64_t z = (generatorState += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace

int randomNumber(int n) {
  if (!forcedDraws.empty()) {
    int draw = forcedDraws.front();
    forcedDraws.pop_front();
    if (n <= 0 ? draw != 0 : (draw < 0 || draw >= n))
      throw std::logic_error("forced draw " + std::to_string(draw) + " is outside Random(" +
                             std::to_string(n) + ")");
    return draw;
  }
  if (n <= 0) return 0;
  // Rejection keeps the draw exactly uniform.
  uint64_t range = static_cast<uint64_t>(n);
  uint64_t limit = UINT64_MAX - UINT64_MAX % range;
  uint64_t value;
  do value = nextRandom();
  while (value >= limit);
  return static_cast<int>(value % range);
}

void seedRandom(uint64_t seed) { generatorState = seed; }

void reseedRandomFromClock() {
  ClockReading now = clockNow();
  uint64_t seed = static_cast<uint64_t>(now.year) * 10000 + now.month * 100 + now.day;
  seed = seed * 100000000ull + static_cast<uint64_t>(secondsOfDay(now)) * 100 + now.hundredths;
  seedRandom(seed ^ static_cast<uint64_t>(clockCentis()) << 20);
}

void forceRandomDraws(std::initializer_list<int> draws) {
  forcedDraws.insert(forcedDraws.end(), draws.begin(), draws.end());
}
void clearForcedRandomDraws() { forcedDraws.clear(); }
size_t forcedRandomDrawsLeft() { return forcedDraws.size(); }
