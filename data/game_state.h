// The game-wide record: the Mystic Dial, the holders of the four Staffs of Power, the values a
// new climber starts with, the Trading Post's construction and the daily cycle's bookkeeping.
// Game.Vek holds exactly one 239-byte record; the layout is in game_state.cpp.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "data/file_names.h"
#include "data/game_dir.h"

constexpr size_t gameStateRecordSize = 239;
constexpr const char* overlordHolder = "VEK LORD";

enum class Staff { thunder, gold, heaven, platinum };

struct GameState {
  int8_t dialPercent = 7;
  uint8_t climbersToday = 0;
  std::string lastClimber = "The Vek Lord";
  int16_t lastMaintenanceDay = 0;
  uint8_t staffGivenToday = 0;
  std::string thunderHolder = overlordHolder;
  uint8_t thunderUsesToday = 0;
  std::string goldHolder = overlordHolder;
  std::string heavenHolder = overlordHolder;
  uint8_t heavenUsesToday = 0;
  std::string platinumHolder = overlordHolder;
  int16_t startMagic = 800;
  int16_t startLife = 1800;
  int16_t startTurns = 35;
  uint8_t daysTillDeletion = 20;
  uint8_t reserved149 = 4;
  uint8_t tradingPostStage = 0;
  uint8_t triviaQuestionCount = 2;
  int32_t tradingPostFunds = 500;
  std::array<std::string, 3> previousDisciples;
  uint8_t reserved234 = 1;
  uint8_t reserved235 = 5;
  uint8_t reserved236 = 6;
  int16_t gameDays = 1;

  bool operator==(const GameState&) const = default;
};

std::string encodeGameState(const GameState& state);
GameState decodeGameState(std::string_view bytes);

// The values of a game the door creates on `dayOfMonth`, with its random draws.
GameState newGameState(int dayOfMonth);

// Game.Vek must hold exactly one record; any other size is a damaged file that ends the program.
GameState loadGameState();
void saveGameState(const GameState& state);
// The new Game.Vek among files that change together (data/game_dir.h).
void stageGameState(StagedFiles& staged, const GameState& state);
// A missing Game.Vek is made with the values of a new game.
void ensureGameFile();

std::string& staffHolder(GameState& state, Staff staff);
const std::string& staffHolder(const GameState& state, Staff staff);
bool overlordHolds(const GameState& state, Staff staff);
// Whether the climber of that alias holds the staff (aliases compared exactly).
bool holds(const GameState& state, Staff staff, const std::string& alias);
