#include <gtest/gtest.h>

#include "door/spells/attack_spells.h"
#include "testing/session_harness.h"
#include "testing/spell_cast.h"

namespace {

class Demote : public ::testing::Test, public SpellCastGame {};

void expectMessage(int column, int row, const std::string& text) {
  EXPECT_EQ(screenText(column, row, static_cast<int>(text.size())), text) << screenDump();
}

TEST_F(Demote, TheBufferZoneEndsAbove30000FeetAndGivesHalfBack) {
  cast({.command = demoteCommand, .caster = {.alias = "Hammer", .height = 230000, .magic = 100000, .esteem = 50},
        .others = {{.alias = "Nail", .height = 30000}}, .keys = Script().line("Nail"), .check = [] {
          expectMessage(5, 8, " Nail is in a protected 'buffer zone', you lose");
          expectMessage(6, 9, " 50,000 magic points!");
        }});
  EXPECT_EQ(caster().magic, 50000);
  EXPECT_EQ(caster().esteem, 45);
  EXPECT_EQ(other().height, 30000);
  std::vector<EventNotice> n = notices();
  ASSERT_EQ(n.size(), 1u);
  EXPECT_EQ(n[0].line1, R"(  \lbHammer\lc attempted to demote you 20,000 feet down the mountain)");
  EXPECT_EQ(n[0].line2, R"(\lc but you were protected by The Vek-Lords \ye'buffer zone'\lc.)");
  EXPECT_EQ(todaysNews(), "");

  cast({.command = demoteCommand,
        .caster = {.alias = "Hammer", .height = 230000, .magic = 100000, .gender = 'F', .esteem = 50},
        .others = {{.alias = "Nail", .height = 30001}}, .keys = Script().line("Nail"), .check = [] {
          EXPECT_TRUE(screenShows(" The Vek-Lord's hand strikes down from the sky, his massive blow easily tosses"));
          EXPECT_TRUE(screenShows("  Nail 20,000 feet down the mountain.")) << screenDump();
        }});
  EXPECT_EQ(other().height, 10001);
  EXPECT_EQ(caster().magic, 0);
  EXPECT_EQ(caster().esteem, 50) << "the target stood lower";
  n = notices();
  ASSERT_EQ(n.size(), 1u);
  EXPECT_EQ(n[0].line1, R"( \lc Hammer \yeused her massive power to have you demoted \lc20,000 \yefeet )");
  EXPECT_EQ(n[0].line2, R"( \yedown the mountain.)");
  EXPECT_EQ(todaysNews(), "   \\lmHammer\\wh demoted \\mgNail\\lc 20,000 \\whfeet down the mountain! \r\n@\r\n");
}

TEST_F(Demote, EsteemGrowsForDemotingSomeoneHigher) {
  for (uint8_t from : {90, 98, 99}) {
    cast({.command = demoteCommand, .caster = {.alias = "Hammer", .height = 230000, .magic = 100000, .esteem = from},
          .others = {{.alias = "Nail", .height = 230001}}, .keys = Script().line("Nail")});
    EXPECT_EQ(caster().esteem, from == 99 ? 99 : from + 2) << int{from};
    EXPECT_EQ(other().height, 210001);
  }
}

TEST_F(Demote, TheStaffOfPlatinumStopsItAndTheShieldDoesNot) {
  cast({.command = demoteCommand, .caster = {.alias = "Hammer", .height = 230000, .magic = 100000},
        .others = {{.alias = "Nail", .height = 100000}, {.alias = "Shielded", .height = 100000, .shielded = 'Y'}},
        .keys = Script().line("Nail"), .platinumHolder = "Nail",
        .check = [] { expectMessage(5, 8, " \"That climber holds the Staff of Platinum!\" laughs The Vek-Lord."); }});
  EXPECT_EQ(other().height, 100000);
  EXPECT_EQ(caster().magic, 0) << "no refund";
  std::vector<EventNotice> n = notices();
  ASSERT_EQ(n.size(), 1u);
  EXPECT_EQ(n[0].line2, R"(\lc but you were protected by your Staff if \brPlatinum\lc.)");
  cast({.command = demoteCommand, .caster = {.alias = "Hammer", .height = 230000, .magic = 100000},
        .others = {{.alias = "Nail", .height = 100000}, {.alias = "Shielded", .height = 100000, .shielded = 'Y'}},
        .keys = Script().line("Shielded")});
  EXPECT_EQ(other(2).height, 80000);
}

TEST_F(Demote, NamingYourselfCostsEsteemOnly) {
  cast({.command = demoteCommand, .caster = {.alias = "Hammer", .height = 230000, .magic = 100000, .esteem = 3},
        .others = {{.alias = "Nail", .height = 100000}}, .keys = Script().line("hammer"),
        .check = [] { expectMessage(5, 8, " \"You can't demote yourself!\" says the disgusted Vek-Lord."); }});
  EXPECT_EQ(caster().esteem, 1);
  EXPECT_EQ(caster().magic, 100000);
  EXPECT_EQ(caster().turns, 10);
  EXPECT_EQ(caster().height, 230000);
}

}  // namespace
