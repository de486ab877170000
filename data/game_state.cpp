#include "data/game_state.h"

#include <utility>

#include "data/game_dir.h"
#include "data/record_layout.h"
#include "host/clock.h"
#include "host/random.h"


namespace {

// The record of Game.Vek.
constexpr RecordField<GameState> gameStateLayout[] = {
    fieldAt<&GameState::dialPercent>(0),
    fieldAt<&GameState::climbersToday>(1),
    textAt<&GameState::lastClimber>(2, 30),
    fieldAt<&GameState::lastMaintenanceDay>(33),
    fieldAt<&GameState::staffGivenToday>(35),
    textAt<&GameState::thunderHolder>(36, 25),
    fieldAt<&GameState::thunderUsesToday>(62),
    textAt<&GameState::goldHolder>(63, 25),
    textAt<&GameState::heavenHolder>(89, 25),
    fieldAt<&GameState::heavenUsesToday>(115),
    textAt<&GameState::platinumHolder>(116, 25),
    fieldAt<&GameState::startMagic>(142),
    fieldAt<&GameState::startLife>(144),
    fieldAt<&GameState::startTurns>(146),
    fieldAt<&GameState::daysTillDeletion>(148),
    fieldAt<&GameState::reserved149>(149),
    fieldAt<&GameState::tradingPostStage>(150),
    fieldAt<&GameState::triviaQuestionCount>(151),
    fieldAt<&GameState::tradingPostFunds>(152),
    textAt<&GameState::previousDisciples>(156, 25),
    fieldAt<&GameState::reserved234>(234),
    fieldAt<&GameState::reserved235>(235),
    fieldAt<&GameState::reserved236>(236),
    fieldAt<&GameState::gameDays>(237),
};
static_assert(fieldsTile(gameStateLayout, gameStateRecordSize));

}  // namespace

std::string encodeGameState(const GameState& state) { return encodeRecord(gameStateLayout, state); }

GameState decodeGameState(std::string_view record) { return decodeRecord(gameStateLayout, record); }

GameState newGameState(int dayOfMonth) {
  GameState g;
  g.lastMaintenanceDay = static_cast<int16_t>(dayOfMonth);
  g.triviaQuestionCount = static_cast<uint8_t>(randomNumber(2) + 2);
  g.reserved234 = static_cast<uint8_t>(randomNumber(4) + 1);
  g.reserved235 = static_cast<uint8_t>(randomNumber(4) + 5);
  do g.reserved236 = static_cast<uint8_t>(randomNumber(4) + 5);
  while (g.reserved236 == g.reserved235);
  return g;
}

GameState loadGameState() {
  std::string bytes;
  if (!readGameFileOfSize(gameFileName, bytes, gameStateRecordSize, "one record of 239 bytes"))
    fatalMissingFile(gameFileName);
  return decodeGameState(bytes);
}

void saveGameState(const GameState& state) { writeGameFileAtomic(gameFileName, encodeGameState(state)); }

void stageGameState(StagedFiles& staged, const GameState& state) {
  stageGameFile(staged, gameFileName, encodeGameState(state));
}

void ensureGameFile() {
  if (gameFileExists(gameFileName)) return;
  writeGameFileAtomic(gameFileName, encodeGameState(newGameState(clockNow().day)));
}

const std::string& staffHolder(const GameState& state, Staff staff) {
  switch (staff) {
    case Staff::thunder: return state.thunderHolder;
    case Staff::gold: return state.goldHolder;
    case Staff::heaven: return state.heavenHolder;
    case Staff::platinum: break;
  }
  return state.platinumHolder;
}

std::string& staffHolder(GameState& state, Staff staff) {
  return const_cast<std::string&>(staffHolder(std::as_const(state), staff));
}

bool overlordHolds(const GameState& state, Staff staff) { return staffHolder(state, staff) == overlordHolder; }

bool holds(const GameState& state, Staff staff, const std::string& alias) { return staffHolder(state, staff) == alias; }
