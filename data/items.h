// Items: the catalogue of item codes and their names, and Items.Vek, the 7-byte records of the
// items lying loose on the mountain (code, height, side; code 0 is a free record).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

constexpr size_t itemRecordSize = 7;
constexpr const char* itemsFileName = "Items.Vek";

struct ItemRecord {
  uint16_t code = 0;
  int32_t height = 0;
  uint8_t position = 1;  // 1 North, 2 East, 3 South, 4 West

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
