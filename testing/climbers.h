// Climbers as tests describe them: the fields a test sets, by name, and `seat`, which puts such a
// climber into a slot of a climber table, as the game would have made him and then played him.
//
//   seat(4, {.alias = "Climber", .realName = "Real Name", .height = 50000, .daysAway = 1});
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "data/climber_table.h"
#include "data/elementals.h"
#include "data/sides.h"
#include "testing/game_directory.h"

// What a field left unnamed gets: a climber on the mountain who has played today (so his next
// entry gives no rest), with life to spend and no magic. The fields are in the order designated
// initializers must name them.
struct Climber {
  std::string alias = {};
  std::string realName = {};  // his BBS user's name; empty: the alias
  int32_t height = 0;
  int32_t magic = 0;
  int32_t life = 10000;
  char gender = 'M';
  char shielded = 'N';
  uint8_t iceBlocked = 0;
  uint8_t cold = 0;
  uint8_t banished = 0;
  uint8_t esteem = 100;
  uint8_t elemental = elemental::none;
  int16_t turns = 10;
  uint8_t daysAway = 0;  // 1: his next entry is the day's first; 255: a newcomer
  uint8_t position = side::north;
  std::array<uint8_t, 5> pack = {};  // compartments 1..5
  int32_t bankMagic = 0;
};

// The game's new climber in `slot` (initNewClimber), then every field of `climber`; the record,
// for what else a test sets.
ClimberRecord& seat(ClimberTable& table, int slot, const Climber& climber);
// The same in the run's tables (door->climbers), inside inGame or changeTables.
ClimberRecord& seat(int slot, const Climber& climber);
// The same in the game's files: both tables loaded, the climber seated, both saved.
void seat(const GameDirectory& game, int slot, const Climber& climber);
