#include "data/game_state.h"

#include <gtest/gtest.h>

#include "data/climber_table.h"
#include "data/record_codec.h"
#include "host/random.h"
#include "testing/game_files.h"

namespace {

TEST(GameState, ANewGameFileHoldsTheCreationValues) {
  GameDirectory game;
  createDataFiles(game, {2026, 12, 22, 10, 0, 0, 0});
  std::string r = game.read("Game.Vek");
  ASSERT_EQ(r.size(), 239u);
  GameState g = decodeGameState(r);
  EXPECT_EQ(g.dialPercent, 7);
  EXPECT_EQ(g.climbersToday, 0);
  EXPECT_EQ(g.lastClimber, "The Vek Lord");
  EXPECT_EQ(g.lastMaintenanceDay, 22);
  EXPECT_EQ(g.staffGivenToday, 0);
  for (const std::string& holder : {g.thunderHolder, g.goldHolder, g.heavenHolder, g.platinumHolder})
    EXPECT_EQ(holder, "VEK LORD");
  EXPECT_EQ(g.startMagic, 800);
  EXPECT_EQ(g.startLife, 1800);
  EXPECT_EQ(g.startTurns, 35);
  EXPECT_EQ(g.daysTillDeletion, 20);
  EXPECT_EQ(g.reserved149, 4);
  EXPECT_EQ(g.tradingPostStage, 0);
  EXPECT_TRUE(g.triviaQuestionCount == 2 || g.triviaQuestionCount == 3);
  EXPECT_EQ(g.tradingPostFunds, 500);
  for (const std::string& disciple : g.previousDisciples) EXPECT_EQ(disciple, "");
  EXPECT_GE(g.reserved234, 1);
  EXPECT_LE(g.reserved234, 4);
  EXPECT_GE(g.reserved235, 5);
  EXPECT_LE(g.reserved235, 8);
  EXPECT_GE(g.reserved236, 5);
  EXPECT_LE(g.reserved236, 8);
  EXPECT_NE(g.reserved235, g.reserved236);
  EXPECT_EQ(g.gameDays, 1);
}

TEST(GameState, TheDrawsGoInTheirOrderAndTheLastIsDrawnAgainUntilItDiffers) {
  GameDirectory game;
  inGame(game, [] {
    forceRandomDraws({1, 3, 2, 2, 2, 0});
    GameState g = newGameState(5);
    EXPECT_EQ(g.triviaQuestionCount, 3);
    EXPECT_EQ(g.reserved234, 4);
    EXPECT_EQ(g.reserved235, 7);
    EXPECT_EQ(g.reserved236, 5) << "7 twice, then 5";
    EXPECT_EQ(forcedRandomDrawsLeft(), 0u);
  });
}

TEST(GameState, FieldsLieAtTheirOffsets) {
  GameState g;
  g.dialPercent = -1;
  g.lastClimber = std::string(30, 'c');
  g.lastMaintenanceDay = 31;
  g.thunderHolder = "Thor";
  g.goldHolder = "Midas";
  g.heavenHolder = "Angel";
  g.platinumHolder = "Plato";
  g.startMagic = -32768;
  g.tradingPostFunds = 350000;
  g.previousDisciples = {"One", "Two", "Three"};
  g.gameDays = 400;
  std::string r = encodeGameState(g);
  ASSERT_EQ(r.size(), 239u);
  EXPECT_EQ(r[0], '\xFF');
  EXPECT_EQ(r.substr(2, 31), "\x1E" + std::string(30, 'c'));
  EXPECT_EQ(r.substr(33, 2), std::string("\x1F\x00", 2));
  EXPECT_EQ(r.substr(36, 5), "\x04Thor");
  EXPECT_EQ(r.substr(63, 6), "\x05Midas");
  EXPECT_EQ(r.substr(89, 6), "\x05" "Angel");
  EXPECT_EQ(r.substr(116, 6), "\x05Plato");
  EXPECT_EQ(r.substr(142, 2), std::string("\x00\x80", 2));
  EXPECT_EQ(r.substr(152, 4), std::string("\x30\x57\x05\x00", 4));
  EXPECT_EQ(r.substr(156, 4), "\x03One");
  EXPECT_EQ(r.substr(182, 4), "\x03Two");
  EXPECT_EQ(r.substr(208, 6), "\x05Three");
  EXPECT_EQ(r.substr(237, 2), std::string("\x90\x01", 2));
  EXPECT_EQ(decodeGameState(r), g);
}

// Every field set, each to its own value, so that two fields whose places were swapped show.
TEST(GameState, EveryFieldHasItsOwnBytes) {
  GameState g;
  g.dialPercent = -128;
  g.climbersToday = 255;
  g.lastClimber = "Last";
  g.lastMaintenanceDay = -2;
  g.staffGivenToday = 3;
  g.thunderHolder = std::string(25, 't');
  g.thunderUsesToday = 4;
  g.goldHolder = "G";
  g.heavenHolder = "H";
  g.heavenUsesToday = 5;
  g.platinumHolder = "P";
  g.startMagic = 32767;
  g.startLife = 0x0102;
  g.startTurns = -32768;
  g.daysTillDeletion = 6;
  g.reserved149 = 7;
  g.tradingPostStage = 8;
  g.triviaQuestionCount = 9;
  g.tradingPostFunds = INT32_MIN;
  g.previousDisciples = {"A", "", std::string(25, 'd')};
  g.reserved234 = 10;
  g.reserved235 = 11;
  g.reserved236 = 12;
  g.gameDays = 0x1234;
  std::string r = encodeGameState(g);
  ASSERT_EQ(r.size(), 239u);
  const struct {
    size_t offset;
    std::string bytes;
  } expected[] = {
      {0, "\x80\xFF"}, {2, std::string("\x04Last\0", 6)}, {33, "\xFE\xFF\x03"},
      {36, "\x19" + std::string(25, 't') + "\x04"}, {63, std::string("\x01G\0", 3)},
      {89, std::string("\x01H\0", 3)}, {115, "\x05\x01P"}, {142, std::string("\xFF\x7F\x02\x01\x00\x80", 6)},
      {148, "\x06\x07\x08\x09"}, {152, std::string("\x00\x00\x00\x80", 4)},
      {156, std::string("\x01" "A\0", 3)}, {182, std::string("\0\0", 2)}, {208, "\x19" + std::string(25, 'd')},
      {234, "\x0A\x0B\x0C\x34\x12"},
  };
  for (const auto& e : expected) EXPECT_EQ(r.substr(e.offset, e.bytes.size()), e.bytes) << "offset " << e.offset;
  EXPECT_EQ(decodeGameState(r), g);
}

TEST(GameState, AGameFileOfAnotherSizeStopsTheGame) {
  GameDirectory game;
  createDataFiles(game);
  game.write("Game.Vek", game.read("Game.Vek") + "x");
  EXPECT_EQ(inGameToItsEnd(game, [] { loadGameState(); }), 3);
  EXPECT_EQ(game.read("Game.Vek").size(), 240u);
}

TEST(GameState, StaffHoldersAreComparedExactly) {
  GameState state;
  state.thunderHolder = "Stormy";
  state.goldHolder = "stormy";
  state.heavenHolder = "vek lord";
  EXPECT_TRUE(holds(state, Staff::thunder, "Stormy"));
  EXPECT_FALSE(holds(state, Staff::gold, "Stormy"));
  EXPECT_FALSE(overlordHolds(state, Staff::heaven)) << "lower case is neither the overlord";
  EXPECT_FALSE(holds(state, Staff::heaven, "Stormy")) << "nor the climber";
  EXPECT_TRUE(overlordHolds(state, Staff::platinum));
}

}  // namespace
