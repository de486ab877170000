#include "door/social/pack.h"

#include <gtest/gtest.h>

#include <array>

#include "data/items.h"

namespace {

ClimberRecord carrying(std::array<uint8_t, 5> pack) {
  ClimberRecord c;
  for (size_t k = 0; k < pack.size(); ++k) c.pack[k] = pack[k];
  return c;
}

TEST(Pack, AnItemGoesIntoTheFirstEmptyCompartment) {
  using namespace itemCode;
  const struct {
    std::array<uint8_t, 5> before, after;
    bool added;
  } cases[] = {
      {{0, 0, 0, 0, 0}, {crimsonGem, 0, 0, 0, 0}, true},
      {{goldKey, 0, smallRock, 0, 0}, {goldKey, crimsonGem, smallRock, 0, 0}, true},
      {{goldKey, lantern, smallRock, kerosene, 0}, {goldKey, lantern, smallRock, kerosene, crimsonGem}, true},
      {{goldKey, lantern, smallRock, kerosene, magicRope}, {goldKey, lantern, smallRock, kerosene, magicRope}, false},
  };
  for (const auto& c : cases) {
    ClimberRecord climber = carrying(c.before);
    EXPECT_EQ(packIsFull(climber), !c.added);
    EXPECT_EQ(addToPack(climber, crimsonGem), c.added);
    EXPECT_EQ(climber, carrying(c.after));
  }
}

TEST(Pack, CompartmentsAreNumberedFromOne) {
  ClimberRecord c = carrying({itemCode::goldKey, 0, 0, 0, itemCode::smallRock});
  EXPECT_EQ(packItem(c, 1), itemCode::goldKey);
  EXPECT_EQ(packItem(c, 5), itemCode::smallRock);
  EXPECT_EQ(packItem(c, 0), itemCode::none) << "no compartment 0";
  EXPECT_EQ(packItem(c, 6), itemCode::none);
  EXPECT_EQ(firstEmptyCompartment(c), 2);
  EXPECT_TRUE(packHolds(c, itemCode::smallRock));
  EXPECT_FALSE(packHolds(c, itemCode::eyeOfBelar));
}

}  // namespace
