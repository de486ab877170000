#include "data/items.h"

#include "data/game_dir.h"
#include "data/record_layout.h"
#include "data/sides.h"
#include "host/random.h"

namespace {

// A record of Items.Vek.
constexpr RecordField<ItemRecord> itemLayout[] = {
    fieldAt<&ItemRecord::code>(0),
    fieldAt<&ItemRecord::height>(2),
    fieldAt<&ItemRecord::position>(6),
};
static_assert(fieldsTile(itemLayout, itemRecordSize));

// The fields, by their place in the layout: a look at a record reads only those it needs, which
// lets the many records a search passes by cost a field each.
enum ItemField : size_t { codeField, heightField, positionField };

void readField(ItemField field, std::string_view record, ItemRecord& into) {
  itemLayout[field].get(itemLayout[field], record, into);
}

bool recordIsFree(std::string_view record) {
  ItemRecord item;
  readField(codeField, record, item);
  return item.code == itemCode::none;
}

struct CatalogueEntry {
  uint16_t code;
  const char* name;
  int onNewMountain;
};

const CatalogueEntry catalogue[] = {
    {itemCode::none, " ", 0},
    {itemCode::goldKey, "Gold Key", 4},
    {itemCode::silverKey, "Silver Key", 4},
    {itemCode::bronzeKey, "Bronze Key", 4},
    {itemCode::crystalKey, "Crystal Key", 4},
    {itemCode::stoneIdol, "Stone Idol", 4},
    {itemCode::ornateMirror, "Ornate Mirror", 4},
    {itemCode::crimsonGem, "Crimson Gem", 4},
    {itemCode::mahoganyCane, "Mahogany Cane", 4},
    {itemCode::eyeOfBelar, "Eye of Belar", 0},
    {itemCode::magicRope, "Magic Rope", 6},
    {itemCode::tinderBox, "Tinder Box", 6},
    {itemCode::crystalShard, "Crystal Shard", 6},
    {itemCode::longRope, "Long Rope", 9},
    {itemCode::kerosene, "Kerosene", 9},
    {itemCode::largeRock, "Large Rock", 9},
    {itemCode::shortRope, "Short Rope", 13},
    {itemCode::lantern, "Lantern", 13},
    {itemCode::smallRock, "Small Rock", 17},
    {itemCode::filledLantern, "Lantern", 0},
};

}  // namespace

std::string itemName(uint16_t code) {
  for (const CatalogueEntry& entry : catalogue)
    if (entry.code == code) return entry.name;
  return "Unknown";
}

std::string encodeItem(const ItemRecord& item) { return encodeRecord(itemLayout, item); }

ItemRecord decodeItem(std::string_view record) { return decodeRecord(itemLayout, record); }

void checkItemsFile() {
  requireWholeRecords(itemsFileName, static_cast<size_t>(gameFileSize(itemsFileName)), itemRecordSize);
}

std::vector<NearItem> itemsNear(int32_t height, uint8_t position, size_t most) {
  RecordFileReader records;
  openWholeRecordFile(itemsFileName, itemRecordSize, records);
  std::vector<NearItem> near;
  std::string_view record;
  for (size_t number = 0; near.size() < most && nextRecord(records, record); ++number) {
    ItemRecord item;
    readField(positionField, record, item);
    if (item.position != position || recordIsFree(record)) continue;
    item = decodeItem(record);
    if (itemIsNear(item, height, position)) near.push_back({number, item.code});
  }
  return near;
}

void placeItem(const ItemRecord& item) {
  StagedFiles staged;
  StagedFile& copy = beginStagedFile(staged, itemsFileName);
  bool laid = false;
  copyRecordFile(copy, itemRecordSize, [&](size_t, std::span<char> records) {
    for (size_t at = 0; !laid && at < records.size(); at += itemRecordSize) {
      std::span<char> record = records.subspan(at, itemRecordSize);
      if (!recordIsFree(std::string_view(record.data(), record.size()))) continue;
      encodeRecord(itemLayout, item, record);
      laid = true;
    }
  });
  if (!laid) addToStagedFile(copy, encodeItem(item));
  commitStagedFiles(staged);
}

uint16_t takeItem(size_t number) {
  StagedFiles staged;
  StagedFile& copy = beginStagedFile(staged, itemsFileName);
  uint16_t code = itemCode::none;
  bool found = false;
  copyRecordFile(copy, itemRecordSize, [&](size_t first, std::span<char> records) {
    size_t count = records.size() / itemRecordSize;
    if (number < first || number >= first + count) return;
    std::span<char> record = records.subspan((number - first) * itemRecordSize, itemRecordSize);
    code = decodeItem(std::string_view(record.data(), record.size())).code;
    encodeRecord(itemLayout, ItemRecord{}, record);
    found = true;
  });
  if (found) commitStagedFiles(staged);
  return code;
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
      item.position = static_cast<uint8_t>(randomNumber(4) + side::north);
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
