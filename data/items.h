// Items: the catalogue of item codes and their names, and Items.Vek, the 7-byte records of the
// items lying loose on the mountain (code, height, side; code 0 is a free record).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "data/file_names.h"

constexpr size_t itemRecordSize = 7;

// The catalogue's codes. Two lanterns share a name: only the code tells the empty from the filled.
namespace itemCode {
constexpr uint8_t none = 0;  // an empty compartment, or a free record of Items.Vek
constexpr uint8_t goldKey = 1;
constexpr uint8_t silverKey = 2;
constexpr uint8_t bronzeKey = 3;
constexpr uint8_t crystalKey = 4;
constexpr uint8_t stoneIdol = 5;
constexpr uint8_t ornateMirror = 6;
constexpr uint8_t crimsonGem = 7;
constexpr uint8_t mahoganyCane = 8;
constexpr uint8_t eyeOfBelar = 19;
constexpr uint8_t magicRope = 20;
constexpr uint8_t tinderBox = 21;
constexpr uint8_t crystalShard = 22;
constexpr uint8_t longRope = 60;
constexpr uint8_t kerosene = 61;
constexpr uint8_t largeRock = 62;
constexpr uint8_t shortRope = 100;
constexpr uint8_t lantern = 101;
constexpr uint8_t smallRock = 200;
constexpr uint8_t filledLantern = 225;
}  // namespace itemCode

struct ItemRecord {
  uint16_t code = 0;
  int32_t height = 0;
  uint8_t position = 1;  // the side (data/sides.h)

  bool operator==(const ItemRecord&) const = default;
};

// The name of an item code; "Unknown" for a code the catalogue lacks, one space for 0.
std::string itemName(uint16_t code);

std::string encodeItem(const ItemRecord& item);
ItemRecord decodeItem(std::string_view bytes);

// Items.Vek is read record by record and rewritten through a copy, a piece at a time, so that a
// file of any length costs the memory of a piece. A file that holds a part of a record is damaged.

// The start-up's look at the file: it must hold whole records, which its size tells.
void checkItemsFile();

struct NearItem {
  size_t record;  // its number in the file
  uint16_t code;
};
// The first `most` items near a height and a side (itemIsNear), in file order.
std::vector<NearItem> itemsNear(int32_t height, uint8_t position, size_t most);
// Lays an item into the first free record, or a new last one.
void placeItem(const ItemRecord& item);
// Frees record `record` and gives the code it held; none when the file has no such record.
uint16_t takeItem(size_t record);

// The 120 items of a new mountain, each at a random height (a multiple of 4, at most 240,796)
// and side.
std::vector<ItemRecord> initialItems();
void ensureItemsFile();
// Rewrites the file to hold these items (a new mountain, a test's).
void saveItems(const std::vector<ItemRecord>& items);

// On the same side and no more than 1,000 feet above or below.
bool itemIsNear(const ItemRecord& item, int32_t height, uint8_t position);
