#include "data/climber_table.h"

#include <algorithm>

#include "base/letter_case.h"
#include "data/clamped.h"
#include "data/elementals.h"
#include "data/game_dir.h"
#include "data/game_state.h"
#include "data/mail_file.h"
#include "data/record_codec.h"
#include "data/sides.h"
#include "data/text_file.h"


namespace {

// Byte offsets of ClimberRecord in Scores.Vek.
namespace at {
constexpr size_t alias = 0, realName = 256, slot = 282, daysAway = 283, life = 284, magic = 288, height = 292,
                 turns = 296, stoppedTime = 298, drankWater = 299, shielded = 300, elemental = 301, iceBlocked = 302,
                 cold = 303, banished = 304, initiationPassed = 305, gender = 309, bankMagic = 310, esteem = 314,
                 prayersToday = 315, position = 316, reserved317 = 317, reserved318 = 318,
                 initiationTriedToday = 319, pack = 320, reserved325 = 325, reserved326 = 326, reserved327 = 327;
}

const char* const reservedNames[] = {"VEK LORD", "VEK-LORD", "THE VEK LORD", "THE-VEK-LORD", "THE VEK-LORD"};

bool onBadNameList(const std::string& upperCandidate) {
  TextFileReader names;
  if (!openTextFile(badNamesFileName, names)) return false;
  for (std::string line; readTextLine(names, line);)
    if (upperCopy(line.substr(0, 255)) == upperCandidate) return true;
  return false;
}

}  // namespace

std::string encodeClimber(const ClimberRecord& c) {
  std::string r(climberRecordSize, '\0');
  putString(r, at::alias, 255, c.alias);
  putString(r, at::realName, 25, c.realName);
  putU8(r, at::slot, c.slot);
  putU8(r, at::daysAway, c.daysAway);
  putI32(r, at::life, c.life);
  putI32(r, at::magic, c.magic);
  putI32(r, at::height, c.height);
  putI16(r, at::turns, c.turns);
  putU8(r, at::stoppedTime, static_cast<uint8_t>(c.stoppedTime));
  putU8(r, at::drankWater, static_cast<uint8_t>(c.drankWater));
  putU8(r, at::shielded, static_cast<uint8_t>(c.shielded));
  putU8(r, at::elemental, c.elemental);
  putU8(r, at::iceBlocked, c.iceBlocked);
  putU8(r, at::cold, c.cold);
  putU8(r, at::banished, c.banished);
  for (size_t k = 0; k < 4; ++k) putU8(r, at::initiationPassed + k, static_cast<uint8_t>(c.initiationPassed[k]));
  putU8(r, at::gender, static_cast<uint8_t>(c.gender));
  putI32(r, at::bankMagic, c.bankMagic);
  putU8(r, at::esteem, c.esteem);
  putU8(r, at::prayersToday, c.prayersToday);
  putU8(r, at::position, c.position);
  putU8(r, at::reserved317, c.reserved317);
  putU8(r, at::reserved318, c.reserved318);
  putU8(r, at::initiationTriedToday, c.initiationTriedToday);
  for (size_t k = 0; k < 5; ++k) putU8(r, at::pack + k, c.pack[k]);
  putU8(r, at::reserved325, c.reserved325);
  putU8(r, at::reserved326, c.reserved326);
  putU8(r, at::reserved327, c.reserved327);
  return r;
}

ClimberRecord decodeClimber(std::string_view r) {
  ClimberRecord c;
  c.alias = getString(r, at::alias, 255);
  c.realName = getString(r, at::realName, 25);
  c.slot = getU8(r, at::slot);
  c.daysAway = getU8(r, at::daysAway);
  c.life = getI32(r, at::life);
  c.magic = getI32(r, at::magic);
  c.height = getI32(r, at::height);
  c.turns = getI16(r, at::turns);
  c.stoppedTime = static_cast<char>(getU8(r, at::stoppedTime));
  c.drankWater = static_cast<char>(getU8(r, at::drankWater));
  c.shielded = static_cast<char>(getU8(r, at::shielded));
  c.elemental = getU8(r, at::elemental);
  c.iceBlocked = getU8(r, at::iceBlocked);
  c.cold = getU8(r, at::cold);
  c.banished = getU8(r, at::banished);
  for (size_t k = 0; k < 4; ++k) c.initiationPassed[k] = static_cast<char>(getU8(r, at::initiationPassed + k));
  c.gender = static_cast<char>(getU8(r, at::gender));
  c.bankMagic = getI32(r, at::bankMagic);
  c.esteem = getU8(r, at::esteem);
  c.prayersToday = getU8(r, at::prayersToday);
  c.position = getU8(r, at::position);
  c.reserved317 = getU8(r, at::reserved317);
  c.reserved318 = getU8(r, at::reserved318);
  c.initiationTriedToday = getU8(r, at::initiationTriedToday);
  for (size_t k = 0; k < 5; ++k) c.pack[k] = getU8(r, at::pack + k);
  c.reserved325 = getU8(r, at::reserved325);
  c.reserved326 = getU8(r, at::reserved326);
  c.reserved327 = getU8(r, at::reserved327);
  return c;
}

bool slotIsFree(const ClimberRecord& record) { return record.alias == unusedRecordMarker; }

ClimberTable loadClimberTable() {
  std::string bytes;
  if (!readGameFile(scoresFileName, bytes)) fatalMissingFile(scoresFileName);
  requireFileSize(scoresFileName, bytes.size(), climberSlots * climberRecordSize, "50 records of 328 bytes");
  ClimberTable table;
  for (int slot = 1; slot <= climberSlots; ++slot)
    table[slot] = decodeClimber(std::string_view(bytes).substr((slot - 1) * climberRecordSize, climberRecordSize));
  return table;
}

namespace {

std::string encodeClimberTable(const ClimberTable& table) {
  std::string bytes;
  bytes.reserve(climberSlots * climberRecordSize);
  for (int slot = 1; slot <= climberSlots; ++slot) bytes += encodeClimber(table[slot]);
  return bytes;
}

}  // namespace

void saveClimberTable(const ClimberTable& table) { writeGameFileAtomic(scoresFileName, encodeClimberTable(table)); }

void stageClimberTable(StagedFiles& staged, const ClimberTable& table) {
  stageGameFile(staged, scoresFileName, encodeClimberTable(table));
}

void ensureScoresFile() {
  if (gameFileExists(scoresFileName)) return;
  ClimberTable table;
  for (int slot = 1; slot <= climberSlots; ++slot) clearClimberSlot(table, slot);
  saveClimberTable(table);
}

void clearClimberSlot(ClimberTable& table, int slot) {
  ClimberRecord free;
  free.alias = unusedRecordMarker;
  free.realName = unusedRecordMarker;
  free.slot = static_cast<uint8_t>(slot);
  table[slot] = free;
}

std::vector<int> usedSlotsRanked(const ClimberTable& table, int64_t (*key)(const ClimberRecord&)) {
  std::vector<int> slots;
  for (int slot = 1; slot <= climberSlots; ++slot)
    if (!slotIsFree(table[slot])) slots.push_back(slot);
  std::stable_sort(slots.begin(), slots.end(), [&](int a, int b) { return key(table[a]) > key(table[b]); });
  return slots;
}

int findClimberByRealName(const ClimberTable& table, const std::string& name) {
  std::string wanted = upperCopy(name);
  for (int slot = 1; slot <= climberSlots; ++slot)
    if (upperCopy(table[slot].realName) == wanted) return slot;
  return 0;
}

int findFreeSlot(const ClimberTable& table) {
  for (int slot = 1; slot <= climberSlots; ++slot)
    if (slotIsFree(table[slot])) return slot;
  return 0;
}

void initNewClimber(ClimberTable& table, int slot, const std::string& userName, const GameState& game) {
  ClimberRecord c;
  c.alias = userName;
  c.realName = userName;
  c.slot = table[slot].slot;
  c.daysAway = 255;
  c.life = game.startLife;
  c.magic = game.startMagic;
  c.height = 0;
  c.turns = clampTo<int16_t>(static_cast<int64_t>(game.startTurns) + 7);
  c.elemental = elemental::none;
  c.gender = 'N';
  c.esteem = 100;
  c.position = side::north;
  c.reserved325 = 100;
  c.reserved326 = 1;
  c.reserved327 = 1;
  table[slot] = c;
}

bool aliasAcceptable(const ClimberTable& table, const std::string& candidate, int slot) {
  std::string upper = upperCopy(candidate);
  for (const char* reserved : reservedNames)
    if (upper == reserved) return false;
  if (upper == unusedRecordMarker) return false;  // even when no other slot is free to show it
  if (!mailCanAddress(candidate)) return false;
  for (int other = 1; other <= climberSlots; ++other) {
    if (other == slot) continue;
    if (upperCopy(table[other].realName) == upper || upperCopy(table[other].alias) == upper) return false;
  }
  return !onBadNameList(upper);
}
