#include "data/saved_tables.h"

void saveTablesTogether(const ClimberTable& climbers, const GameState& state) {
  StagedFiles staged;
  stageGameState(staged, state);
  stageClimberTable(staged, climbers);
  commitStagedFiles(staged);
}
