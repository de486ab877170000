#include "testing/initiation_run.h"

#include <algorithm>

#include "door/door_state.h"
#include "door/session/status_panel.h"
#include "host/random.h"
#include "testing/game_files.h"

void InitiationTest::SetUp() {
  createDataFiles(game);
  newsBefore = game.read("TodayNew.Vek").size();
}

void InitiationTest::meet(const std::function<void(ClimberRecord&)>& setUp, const std::vector<int>& draws,
                          const Script& script, ClockReading start, void (*initiation)()) {
  inGame(game, [&] {
    ClimberRecord& c = playAsNewClimber("Hero");
    c.gender = 'M';
    c.turns = 10;
    c.daysAway = 0;
    setUp(c);
    drawStatusPanel();
    for (int draw : draws) forceRandomDraws({draw});
    initiation();
    after = c;
    drawsLeft = forcedRandomDrawsLeft();
  }, script, start);
}

std::string InitiationTest::news() {
  std::string log = game.read("TodayNew.Vek");
  std::string written = log.substr(std::min(newsBefore, log.size()));
  newsBefore = log.size();
  return written;
}
