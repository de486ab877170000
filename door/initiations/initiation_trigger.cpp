#include "data/climber_table.h"
#include "data/elementals.h"
#include "door/door_state.h"
#include "door/initiations/initiations.h"
#include "host/random.h"

namespace {

struct Initiation {
  int32_t heightAbove;  // the climber must stand higher than this
  void (*run)();
};

// In order: only the first not yet passed is ever a candidate.
constexpr Initiation initiationBands[] = {
    {45677, dragonInitiation},
    {95000, triviaInitiation},
    {160000, squaresInitiation},
    {230000, punishmentInitiation},
};

constexpr int startsOnDrawFrom = 80;  // of Random(100): one turn in five

}  // namespace

void checkInitiation() {
  const ClimberRecord& c = door->callersClimber();
  if (c.initiationTriedToday == 1 || c.elemental == elemental::forming) return;
  for (size_t i = 0; i < std::size(initiationBands); ++i) {
    if (c.initiationPassed[i] == 'Y') continue;
    if (c.height > initiationBands[i].heightAbove && randomNumber(100) >= startsOnDrawFrom) initiationBands[i].run();
    return;
  }
}
