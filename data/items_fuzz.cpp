// Any bytes as Items.Vek: whole 7-byte records or a damaged file. The items near a place are the
// records that say so, in file order; an item laid down takes the first free record or a new last
// one, and an item taken up leaves its record free; each item writes back as itself.
#include "data/items.h"
#include "testing/fuzz_input.h"
#include "testing/fuzz_target.h"
#include "testing/fuzz_world.h"

namespace {

void checkItems(bool holds, const char* what) { fuzzCheck(holds, "items", what); }

std::string fileNow() { return readFuzzFile(itemsFileName); }

std::vector<ItemRecord> decodedItems(const std::string& bytes) {
  std::vector<ItemRecord> items;
  for (size_t at = 0; at + itemRecordSize <= bytes.size(); at += itemRecordSize)
    items.push_back(decodeItem(std::string_view(bytes).substr(at, itemRecordSize)));
  return items;
}

}  // namespace

VEKHOLD_FUZZ_TARGET(items) {
  FuzzInput input{data, size};
  const int32_t height = input.number<int32_t>();
  const uint8_t side = input.number<uint8_t>() % 5;
  const size_t taken = input.number<uint16_t>();
  const std::string bytes = input.rest();
  writeFuzzFile(itemsFileName, bytes);
  const bool whole = bytes.size() % itemRecordSize == 0;
  checkItems(runToProgramEnd([] { checkItemsFile(); }) == whole, "a file of broken records taken, or whole ones refused");
  if (!whole) return 0;
  std::vector<ItemRecord> items = decodedItems(bytes);
  for (const ItemRecord& item : items) {
    checkItems(decodeItem(encodeItem(item)) == item, "an item that does not read back as itself");
    itemName(item.code);
  }

  std::vector<NearItem> near;
  checkItems(runToProgramEnd([&] { near = itemsNear(height, side, SIZE_MAX); }), "the items near could not be read");
  size_t listed = 0;
  for (size_t r = 0; r < items.size(); ++r) {
    if (items[r].code == itemCode::none || !itemIsNear(items[r], height, side)) continue;
    checkItems(listed < near.size() && near[listed].record == r && near[listed].code == items[r].code,
               "an item near missed, or listed out of order");
    ++listed;
  }
  checkItems(listed == near.size(), "an item listed that is not near");

  const ItemRecord laid{itemCode::kerosene, height, side};
  checkItems(runToProgramEnd([&] { placeItem(laid); }), "an item could not be laid down");
  auto free = std::find_if(items.begin(), items.end(), [](const ItemRecord& item) { return item.code == itemCode::none; });
  if (free != items.end()) *free = laid;
  else items.push_back(laid);
  checkItems(decodedItems(fileNow()) == items, "the item laid down is not where it belongs, or others changed");

  uint16_t code = 0;
  checkItems(runToProgramEnd([&] { code = takeItem(taken); }), "an item could not be taken up");
  checkItems(code == (taken < items.size() ? items[taken].code : itemCode::none), "the code taken is not the record's");
  if (taken < items.size()) items[taken] = ItemRecord{};
  checkItems(decodedItems(fileNow()) == items, "taking an item changed more than its record");
  return 0;
}
