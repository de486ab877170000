#include "data/items.h"

#include "data/game_dir.h"
#include "data/record_codec.h"
#include "host/random.h"

namespace {

struct CatalogueEntry {
  uint16_t code;
  const char* name;
  int onNewMountain;
};

const CatalogueEntry catalogue[] = {
    {0, " ", 0},               {1, "Gold Key", 4},        {2, "Silver Key", 4},    {3, "Bronze Key", 4},
    {4, "Crystal Key", 4},     {5, "Stone Idol", 4},      {6, "Ornate Mirror", 4}, {7, "Crimson Gem", 4},
    {8, "Mahogany Cane", 4},   {19, "Eye of Belar", 0},   {20, "Magic Rope", 6},   {21, "Tinder Box", 6},
    {22, "Crystal Shard", 6},  {60, "Long Rope", 9},      {61, "Kerosene", 9},     {62, "Large Rock", 9},
    {100, "Short Rope", 13},   {101, "Lantern", 13},      {200, "Small Rock", 17}, {225, "Lantern", 0},
};

}  // namespace

std::string itemName(uint16_t code) {
  for (const CatalogueEntry& entry : catalogue)
    if (entry.code == code) return entry.name;
  return "Unknown";
}

std::string encodeItem(const ItemRecord& item) {
  std::string r(itemRecordSize, '\0');
  putU16(r, 0, item.code);
  putI32(r, 2, item.height);
  putU8(r, 6, item.position);
  return r;
}

ItemRecord decodeItem(std::string_view r) { return {getU16(r, 0), getI32(r, 2), getU8(r, 6)}; }

std::vector<ItemRecord> loadItems() {
  std::vector<ItemRecord> items;
  for (const std::string& record : readRecordFile(itemsFileName, itemRecordSize)) items.push_back(decodeItem(record));
  return items;
}

void saveItems(const std::vector<ItemRecord>& items) {
  std::string bytes;
  for (const ItemRecord& item : items) bytes += encodeItem(item);
  writeGameFileAtomic(itemsFileName, bytes);
}

std::vector<ItemRecord> initialItems() {
  std::vector<ItemRecord> items;
  for (const CatalogueEntry& entry : catalogue) {
    for (int copy = 0; copy < entry.onNewMountain; ++copy) {
      ItemRecord item;
      item.code = entry.code;
      item.height = randomNumber(60200) * 4;
      item.position = static_cast<uint8_t>(randomNumber(4) + 1);
      items.push_back(item);
    }
  }
  return items;
}

void ensureItemsFile() {
  if (!gameFileExists(itemsFileName)) saveItems(initialItems());
}

bool itemIsNear(const ItemRecord& item, int32_t height, uint8_t position) {
  int64_t distance = static_cast<int64_t>(item.height) - height;
  return item.position == position && distance >= -1000 && distance <= 1000;
}
