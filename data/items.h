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

std::vector<ItemRecord> loadItems();
void saveItems(const std::vector<ItemRecord>& items);

// The 120 items of a new mountain, each at a random height (a multiple of 4, at most 240,796)
// and side.
std::vector<ItemRecord> initialItems();
void ensureItemsFile();

// On the same side and no more than 1,000 feet above or below.
bool itemIsNear(const ItemRecord& item, int32_t height, uint8_t position);
