#include "data/items.h"

#include <gtest/gtest.h>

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

}  // namespace
