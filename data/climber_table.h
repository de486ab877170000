// The climber table: 50 slots, each one climber or free, held in memory for the whole run and
// stored in Scores.Vek as 50 records of 328 bytes (record k-1 is slot k, no header). A free slot
// has the alias "<UNUSED RECORD>". The record layout is in climber_table.cpp.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "data/file_names.h"
#include "data/game_dir.h"

constexpr int climberSlots = 50;
constexpr size_t climberRecordSize = 328;
constexpr const char* unusedRecordMarker = "<UNUSED RECORD>";
constexpr int32_t peakHeight = 241000;  // the top of the mountain, in feet: no climber stands higher

struct ClimberRecord {
  std::string alias;     // up to 255 bytes on disk; a used slot holds at most 25 characters
  std::string realName;  // the caller's BBS user name, never shown to other players
  uint8_t slot = 0;
  uint8_t daysAway = 0;  // 255 while created during this call
  int32_t life = 0;
  int32_t magic = 0;
  int32_t height = 0;
  int16_t turns = 0;
  char stoppedTime = 'N';
  char drankWater = 'N';
  char shielded = 'N';
  uint8_t elemental = 0;  // data/elementals.h
  uint8_t iceBlocked = 0;
  uint8_t cold = 0;
  uint8_t banished = 0;
  char initiationPassed[4] = {'N', 'N', 'N', 'N'};  // initiations 1..4 are elements 0..3
  char gender = 'N';
  int32_t bankMagic = 0;
  uint8_t esteem = 100;
  uint8_t prayersToday = 0;
  uint8_t position = 0;  // the side (data/sides.h)
  uint8_t reserved317 = 0;
  uint8_t reserved318 = 0;
  uint8_t initiationTriedToday = 0;
  uint8_t pack[5] = {};  // compartments 1..5 are elements 0..4: item codes, 0 empty
  uint8_t reserved325 = 0;
  uint8_t reserved326 = 0;
  uint8_t reserved327 = 0;

  bool operator==(const ClimberRecord&) const = default;
};

// Slots 1..50; element 0 is not a slot.
struct ClimberTable {
  std::array<ClimberRecord, climberSlots + 1> slots;
  ClimberRecord& operator[](int slot) { return slots[static_cast<size_t>(slot)]; }
  const ClimberRecord& operator[](int slot) const { return slots[static_cast<size_t>(slot)]; }
};

struct GameState;

// Into the 328 bytes of a record (of a whole file's buffer, say), or a string of its own.
void encodeClimber(const ClimberRecord& climber, std::span<char> record);
std::string encodeClimber(const ClimberRecord& climber);
ClimberRecord decodeClimber(std::string_view record);

bool slotIsFree(const ClimberRecord& record);

// The used slots, the highest `key` first; slots of equal key stay in slot order.
std::vector<int> usedSlotsRanked(const ClimberTable& table, int64_t (*key)(const ClimberRecord&));

// Scores.Vek must hold exactly 50 records; any other size is a damaged file that ends the program.
ClimberTable loadClimberTable();
void saveClimberTable(const ClimberTable& table);
// The new Scores.Vek among files that change together (data/game_dir.h).
void stageClimberTable(StagedFiles& staged, const ClimberTable& table);
// A missing Scores.Vek is made with 50 free slots.
void ensureScoresFile();

void clearClimberSlot(ClimberTable& table, int slot);
// The lowest slot of that user name, in any letter case (a BBS's user names are unique regardless
// of case, and the editor stores real names upper-cased); 0 for none.
int findClimberByRealName(const ClimberTable& table, const std::string& name);
int findFreeSlot(const ClimberTable& table);
// A new climber of the user's, with the values a game gives its new climbers.
void initNewClimber(ClimberTable& table, int slot, const std::string& userName, const GameState& game);

// The alias rules: not one of the overlord's names, not another slot's alias or user name in any
// letter case, not the free-slot marker, not a name no letter can be addressed to, and not a line
// of Badname.txt.
bool aliasAcceptable(const ClimberTable& table, const std::string& candidate, int slot);
