// Casting a spell (or running any command on others) in a game of real files: the caster in slot 1
// and the other climbers in the slots after his, each set as the test describes him, the game
// state's dial and Platinum holder, then the command run on the play screen with the test's keys
// and forced draws. The tables are
// saved afterwards, as the end of a session saves them, so that a climber's next call finds what
// the spell did to him.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/climber_table.h"
#include "data/elementals.h"
#include "data/event_notice.h"
#include "data/game_state.h"
#include "data/sides.h"
#include "testing/game_directory.h"
#include "testing/session_harness.h"

// A climber's values that spells (and the pack and the Trading Post) read; his user name is his
// alias.
struct Climber {
  std::string alias = {};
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
  uint8_t position = side::north;
  std::array<uint8_t, 5> pack = {};  // compartments 1..5
  int32_t bankMagic = 0;
};

struct Cast {
  void (*command)() = nullptr;
  Climber caster = {};
  std::vector<Climber> others = {};  // slots 2, 3, ...
  Script keys = {};
  std::vector<int> draws = {};
  int8_t dial = 0;
  std::string platinumHolder = overlordHolder;
  std::function<void()> before = {};  // inside the call, the tables saved, just before the command
  std::function<void()> check = {};   // inside the call, once the command has returned
};

// What a climber's next call shows at the page of his event notices, the caller hanging up there.
struct NextEntry {
  std::string notices;   // the screen at that page, its rows one per line
  ClimberRecord record;  // his record as the call saved it
};

struct SpellCastGame {
  GameDirectory game;
  std::string newsBefore;  // today's log as the game was made: only its header
  SpellCastGame();

  // Runs the cast and keeps the table it left: slot 1 the caster, slot k + 1 the kth other.
  void cast(const Cast& cast);
  ClimberTable climbers;
  const ClimberRecord& caster() const { return climbers[1]; }
  const ClimberRecord& other(int n = 1) const { return climbers[1 + n]; }

  std::vector<EventNotice> notices() const;  // Events.Vek, in posting order
  std::string todaysNews() const;            // the cast's items, as stored
  // The same climbers written to the game's files, for whole calls: the caster in slot 1, the
  // others after him, all of them having played today (and tried the day's initiation).
  void seat(const Climber& caster, const std::vector<Climber>& others);
  // A whole call of the climber: Play, through the entry's pauses to the command prompt, the
  // script there, then quitting the game; the draws are the call's after its start-up's.
  RunResult play(const std::string& alias, const Script& atThePrompt, std::vector<int> draws = {}) const;
  // `penaltyPauses`: what the entry's penalties add to its pauses before the notices; the draws
  // are the entry's.
  NextEntry nextEntry(const std::string& alias, int penaltyPauses = 0, std::vector<int> draws = {}) const;
};
