#include "data/game_state.h"

#include <utility>

#include "data/game_dir.h"
#include "data/record_codec.h"
#include "host/clock.h"
#include "host/random.h"


namespace {

// Byte offsets of GameState in Game.Vek.
namespace at {
constexpr size_t dialPercent = 0, climbersToday = 1, lastClimber = 2, lastMaintenanceDay = 33, staffGivenToday = 35,
                 thunderHolder = 36, thunderUsesToday = 62, goldHolder = 63, heavenHolder = 89, heavenUsesToday = 115,
                 platinumHolder = 116, startMagic = 142, startLife = 144, startTurns = 146, daysTillDeletion = 148,
                 reserved149 = 149, tradingPostStage = 150, triviaQuestionCount = 151, tradingPostFunds = 152,
                 previousDisciples = 156, reserved234 = 234, reserved235 = 235, reserved236 = 236, gameDays = 237;
}

}  // namespace

std::string encodeGameState(const GameState& g) {
  std::string r(gameStateRecordSize, '\0');
  putU8(r, at::dialPercent, static_cast<uint8_t>(g.dialPercent));
  putU8(r, at::climbersToday, g.climbersToday);
  putString(r, at::lastClimber, 30, g.lastClimber);
  putI16(r, at::lastMaintenanceDay, g.lastMaintenanceDay);
  putU8(r, at::staffGivenToday, g.staffGivenToday);
  putString(r, at::thunderHolder, 25, g.thunderHolder);
  putU8(r, at::thunderUsesToday, g.thunderUsesToday);
  putString(r, at::goldHolder, 25, g.goldHolder);
  putString(r, at::heavenHolder, 25, g.heavenHolder);
  putU8(r, at::heavenUsesToday, g.heavenUsesToday);
  putString(r, at::platinumHolder, 25, g.platinumHolder);
  putI16(r, at::startMagic, g.startMagic);
  putI16(r, at::startLife, g.startLife);
  putI16(r, at::startTurns, g.startTurns);
  putU8(r, at::daysTillDeletion, g.daysTillDeletion);
  putU8(r, at::reserved149, g.reserved149);
  putU8(r, at::tradingPostStage, g.tradingPostStage);
  putU8(r, at::triviaQuestionCount, g.triviaQuestionCount);
  putI32(r, at::tradingPostFunds, g.tradingPostFunds);
  for (size_t k = 0; k < 3; ++k) putString(r, at::previousDisciples + 26 * k, 25, g.previousDisciples[k]);
  putU8(r, at::reserved234, g.reserved234);
  putU8(r, at::reserved235, g.reserved235);
  putU8(r, at::reserved236, g.reserved236);
  putI16(r, at::gameDays, g.gameDays);
  return r;
}

GameState decodeGameState(std::string_view r) {
  GameState g;
  g.dialPercent = static_cast<int8_t>(getU8(r, at::dialPercent));
  g.climbersToday = getU8(r, at::climbersToday);
  g.lastClimber = getString(r, at::lastClimber, 30);
  g.lastMaintenanceDay = getI16(r, at::lastMaintenanceDay);
  g.staffGivenToday = getU8(r, at::staffGivenToday);
  g.thunderHolder = getString(r, at::thunderHolder, 25);
  g.thunderUsesToday = getU8(r, at::thunderUsesToday);
  g.goldHolder = getString(r, at::goldHolder, 25);
  g.heavenHolder = getString(r, at::heavenHolder, 25);
  g.heavenUsesToday = getU8(r, at::heavenUsesToday);
  g.platinumHolder = getString(r, at::platinumHolder, 25);
  g.startMagic = getI16(r, at::startMagic);
  g.startLife = getI16(r, at::startLife);
  g.startTurns = getI16(r, at::startTurns);
  g.daysTillDeletion = getU8(r, at::daysTillDeletion);
  g.reserved149 = getU8(r, at::reserved149);
  g.tradingPostStage = getU8(r, at::tradingPostStage);
  g.triviaQuestionCount = getU8(r, at::triviaQuestionCount);
  g.tradingPostFunds = getI32(r, at::tradingPostFunds);
  for (size_t k = 0; k < 3; ++k) g.previousDisciples[k] = getString(r, at::previousDisciples + 26 * k, 25);
  g.reserved234 = getU8(r, at::reserved234);
  g.reserved235 = getU8(r, at::reserved235);
  g.reserved236 = getU8(r, at::reserved236);
  g.gameDays = getI16(r, at::gameDays);
  return g;
}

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
  if (!readGameFile(gameFileName, bytes)) fatalMissingFile(gameFileName);
  requireFileSize(gameFileName, bytes.size(), gameStateRecordSize, "one record of 239 bytes");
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
