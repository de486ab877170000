// Any bytes as Items.Vek: whole 7-byte records or a damaged file; each item writes back as itself
// and has a name, if only the one for an unknown code.
#include "data/items.h"
#include "testing/fuzz_target.h"
#include "testing/fuzz_world.h"

VEKHOLD_FUZZ_TARGET(items) {
  writeFuzzFile(itemsFileName, std::string_view(reinterpret_cast<const char*>(data), size));
  std::vector<ItemRecord> items;
  if (!runToProgramEnd([&] { items = loadItems(); })) return 0;
  fuzzCheck(items.size() * itemRecordSize == size, "items", "records lost or made up");
  for (const ItemRecord& item : items) {
    fuzzCheck(decodeItem(encodeItem(item)) == item, "items", "an item that does not read back as itself");
    itemName(item.code);
  }
  return 0;
}
