#include "data/items.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "testing/game_files.h"

namespace {

TEST(Items, Names) {
  const std::pair<uint16_t, const char*> cases[] = {
      {0, " "},           {1, "Gold Key"},      {8, "Mahogany Cane"}, {9, "Unknown"},    {19, "Eye of Belar"},
      {22, "Crystal Shard"}, {62, "Large Rock"}, {101, "Lantern"},      {225, "Lantern"}, {200, "Small Rock"},
      {65535, "Unknown"},
  };
  for (const auto& [code, name] : cases) EXPECT_EQ(itemName(code), name) << code;
}

TEST(Items, ANewMountainHolds120ItemsInTheirOrder) {
  GameDirectory game;
  createDataFiles(game);
  std::string bytes = game.read("Items.Vek");
  ASSERT_EQ(bytes.size(), 840u);
  std::vector<uint16_t> codes;
  std::map<uint16_t, int> counts;
  for (size_t offset = 0; offset < bytes.size(); offset += 7) {
    ItemRecord item = decodeItem(bytes.substr(offset, 7));
    EXPECT_EQ(item.height % 4, 0);
    EXPECT_GE(item.height, 0);
    EXPECT_LE(item.height, 240796);
    EXPECT_GE(item.position, 1);
    EXPECT_LE(item.position, 4);
    if (codes.empty() || codes.back() != item.code) codes.push_back(item.code);
    ++counts[item.code];
  }
  EXPECT_EQ(codes, (std::vector<uint16_t>{1, 2, 3, 4, 5, 6, 7, 8, 20, 21, 22, 60, 61, 62, 100, 101, 200}));
  EXPECT_EQ(counts[1], 4);
  EXPECT_EQ(counts[22], 6);
  EXPECT_EQ(counts[61], 9);
  EXPECT_EQ(counts[101], 13);
  EXPECT_EQ(counts[200], 17);
}

TEST(Items, ARecordIsCodeHeightAndSide) {
  EXPECT_EQ(encodeItem({225, 240796, 3}), std::string("\xE1\x00\x9C\xAC\x03\x00\x03", 7));
}

TEST(Items, NearMeansTheSameSideAndWithin1000Feet) {
  const struct {
    int32_t itemHeight;
    uint8_t itemSide;
    bool near;
  } cases[] = {{51000, 2, true}, {49000, 2, true}, {51001, 2, false}, {48999, 2, false}, {50000, 3, false}};
  for (const auto& c : cases)
    EXPECT_EQ(itemIsNear({1, c.itemHeight, c.itemSide}, 50000, 2), c.near) << c.itemHeight << "/" << int(c.itemSide);
}

// A mountain of many pieces of the file: the items near are found in file order and no more than
// asked for, an item laid down takes the first free record (or a new last one), one taken up
// leaves its record free, and no other record changes.
TEST(Items, TheFileIsReadAndRewrittenAPieceAtATime) {
  std::vector<ItemRecord> items;
  for (int r = 0; r < 30000; ++r) items.push_back({itemCode::smallRock, r * 10, 1});
  const size_t nearOnes[] = {5, 12000, 12001, 29999}, freeOne = 20000;
  for (size_t r : nearOnes) items[r] = {itemCode::kerosene, 150000, 3};
  items[freeOne] = ItemRecord{};
  std::string bytes;
  for (const ItemRecord& item : items) bytes += encodeItem(item);
  GameDirectory game;
  createDataFiles(game);
  game.write("Items.Vek", bytes);
  auto fileItems = [&] {
    std::vector<ItemRecord> read;
    std::string now = game.read("Items.Vek");
    for (size_t at = 0; at < now.size(); at += itemRecordSize) read.push_back(decodeItem(now.substr(at, itemRecordSize)));
    return read;
  };
  inGame(game, [&] {
    std::vector<NearItem> near = itemsNear(150500, 3, 3);
    ASSERT_EQ(near.size(), 3u);
    for (size_t k = 0; k < near.size(); ++k) {
      EXPECT_EQ(near[k].record, nearOnes[k]);
      EXPECT_EQ(near[k].code, itemCode::kerosene);
    }
    EXPECT_EQ(itemsNear(150500, 3, 10).size(), 4u);
    EXPECT_TRUE(itemsNear(150500, 2, 10).empty()) << "another side";
    placeItem({itemCode::magicRope, 1000, 2});
    items[freeOne] = {itemCode::magicRope, 1000, 2};
    EXPECT_TRUE(fileItems() == items);
    placeItem({itemCode::longRope, 2000, 4});
    items.push_back({itemCode::longRope, 2000, 4});
    EXPECT_TRUE(fileItems() == items) << "no free record left: a new last one";
    EXPECT_EQ(takeItem(12001), itemCode::kerosene);
    items[12001] = ItemRecord{};
    EXPECT_TRUE(fileItems() == items);
    EXPECT_EQ(takeItem(items.size()), itemCode::none) << "no such record";
    EXPECT_TRUE(fileItems() == items);
  });
}

TEST(Items, AFileEndingInPartOfARecordIsDamagedForEveryUse) {
  const struct {
    const char* name;
    std::function<void()> use;
  } uses[] = {
      {"the start-up's look", [] { checkItemsFile(); }},
      {"the items near", [] { itemsNear(0, 1, 24); }},
      {"laying one down", [] { placeItem({itemCode::smallRock, 0, 1}); }},
      {"taking one up", [] { takeItem(0); }},
  };
  for (const auto& use : uses) {
    GameDirectory game;
    createDataFiles(game);
    std::string damaged = game.read("Items.Vek") + "xyz";
    game.write("Items.Vek", damaged);
    EXPECT_EQ(inGameToItsEnd(game, use.use), 3) << use.name;
    EXPECT_EQ(game.read("Items.Vek"), damaged) << use.name;
    EXPECT_NE(game.read("Error.log").find("Items.Vek is damaged"), std::string::npos) << use.name;
  }
}

}  // namespace
