#include "data/climber_table.h"

#include <algorithm>

#include "base/letter_case.h"
#include "data/clamped.h"
#include "data/elementals.h"
#include "data/game_dir.h"
#include "data/game_state.h"
#include "data/mail_file.h"
#include "data/record_layout.h"
#include "data/sides.h"
#include "data/text_file.h"


namespace {

// A record of Scores.Vek.
constexpr RecordField<ClimberRecord> climberLayout[] = {
    textAt<&ClimberRecord::alias>(0, 255),
    textAt<&ClimberRecord::realName>(256, 25),
    fieldAt<&ClimberRecord::slot>(282),
    fieldAt<&ClimberRecord::daysAway>(283),
    fieldAt<&ClimberRecord::life>(284),
    fieldAt<&ClimberRecord::magic>(288),
    fieldAt<&ClimberRecord::height>(292),
    fieldAt<&ClimberRecord::turns>(296),
    fieldAt<&ClimberRecord::stoppedTime>(298),
    fieldAt<&ClimberRecord::drankWater>(299),
    fieldAt<&ClimberRecord::shielded>(300),
    fieldAt<&ClimberRecord::elemental>(301),
    fieldAt<&ClimberRecord::iceBlocked>(302),
    fieldAt<&ClimberRecord::cold>(303),
    fieldAt<&ClimberRecord::banished>(304),
    fieldAt<&ClimberRecord::initiationPassed>(305),
    fieldAt<&ClimberRecord::gender>(309),
    fieldAt<&ClimberRecord::bankMagic>(310),
    fieldAt<&ClimberRecord::esteem>(314),
    fieldAt<&ClimberRecord::prayersToday>(315),
    fieldAt<&ClimberRecord::position>(316),
    fieldAt<&ClimberRecord::reserved317>(317),
    fieldAt<&ClimberRecord::reserved318>(318),
    fieldAt<&ClimberRecord::initiationTriedToday>(319),
    fieldAt<&ClimberRecord::pack>(320),
    fieldAt<&ClimberRecord::reserved325>(325),
    fieldAt<&ClimberRecord::reserved326>(326),
    fieldAt<&ClimberRecord::reserved327>(327),
};
static_assert(fieldsTile(climberLayout, climberRecordSize));

const char* const reservedNames[] = {"VEK LORD", "VEK-LORD", "THE VEK LORD", "THE-VEK-LORD", "THE VEK-LORD"};

bool onBadNameList(const std::string& upperCandidate) {
  TextFileReader names;
  if (!openTextFile(badNamesFileName, names)) return false;
  for (std::string line; readTextLine(names, line);)
    if (upperCopy(line.substr(0, 255)) == upperCandidate) return true;
  return false;
}

}  // namespace

void encodeClimber(const ClimberRecord& climber, std::span<char> record) {
  encodeRecord(climberLayout, climber, record);
}

std::string encodeClimber(const ClimberRecord& climber) { return encodeRecord(climberLayout, climber); }

ClimberRecord decodeClimber(std::string_view record) { return decodeRecord(climberLayout, record); }

bool slotIsFree(const ClimberRecord& record) { return record.alias == unusedRecordMarker; }

ClimberTable loadClimberTable() {
  std::string bytes;
  if (!readGameFileOfSize(scoresFileName, bytes, climberSlots * climberRecordSize, "50 records of 328 bytes"))
    fatalMissingFile(scoresFileName);
  ClimberTable table;
  for (int slot = 1; slot <= climberSlots; ++slot)
    table[slot] = decodeClimber(std::string_view(bytes).substr((slot - 1) * climberRecordSize, climberRecordSize));
  return table;
}

namespace {

std::string encodeClimberTable(const ClimberTable& table) {
  std::string bytes(climberSlots * climberRecordSize, '\0');
  for (int slot = 1; slot <= climberSlots; ++slot)
    encodeClimber(table[slot], std::span(bytes).subspan((slot - 1) * climberRecordSize, climberRecordSize));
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
