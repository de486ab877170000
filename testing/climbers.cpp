#include "testing/climbers.h"

#include "data/game_state.h"
#include "door/door_state.h"
#include "testing/game_files.h"

ClimberRecord& seat(ClimberTable& table, int slot, const Climber& climber) {
  // Every value the game's starting values would give is named below, so none of them matters.
  initNewClimber(table, slot, climber.realName.empty() ? climber.alias : climber.realName, GameState{});
  ClimberRecord& record = table[slot];
  record.alias = climber.alias;
  record.height = climber.height;
  record.magic = climber.magic;
  record.life = climber.life;
  record.gender = climber.gender;
  record.shielded = climber.shielded;
  record.iceBlocked = climber.iceBlocked;
  record.cold = climber.cold;
  record.banished = climber.banished;
  record.esteem = climber.esteem;
  record.elemental = climber.elemental;
  record.turns = climber.turns;
  record.daysAway = climber.daysAway;
  record.position = climber.position;
  for (size_t k = 0; k < climber.pack.size(); ++k) record.pack[k] = climber.pack[k];
  record.bankMagic = climber.bankMagic;
  return record;
}

ClimberRecord& seat(int slot, const Climber& climber) { return seat(door->climbers, slot, climber); }

void seat(const GameDirectory& game, int slot, const Climber& climber) {
  changeTables(game, [&] { seat(slot, climber); });
}
