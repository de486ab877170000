#include <gtest/gtest.h>

#include "door/door_state.h"
#include "door/spells/attack_spells.h"
#include "testing/session_harness.h"
#include "testing/spell_cast.h"

namespace {

class Banish : public ::testing::Test, public SpellCastGame {};

TEST_F(Banish, TheTargetIsBanishedAndTold) {
  cast({.command = banishCommand, .caster = {.alias = "Judge", .height = 200000, .magic = 50000},
        .others = {{.alias = "Exile", .height = 5000, .gender = 'F', .shielded = 'Y'}}, .keys = Script().line("Exile"),
        .check = [] {
          EXPECT_TRUE(screenShows("  you imagine the look on Exile when she next plays.")) << screenDump();
          EXPECT_TRUE(screenShows(" \"Consider it done... this player will not be able to play for one day!\""));
        }});
  EXPECT_EQ(other().banished, 1);
  EXPECT_EQ(caster().magic, 0);
  EXPECT_EQ(caster().turns, 10);
  std::vector<EventNotice> n = notices();
  ASSERT_EQ(n.size(), 1u);
  EXPECT_EQ(n[0].recipient, "Exile");
  EXPECT_EQ(n[0].line1, "  Judge Banished you from the Mountain for a day.");
  EXPECT_EQ(n[0].line2, "");
  EXPECT_EQ(todaysNews(), "   \\lcJudge\\mg cast the banish spell on \\lcExile\\mg.\r\n@\r\n");
}

TEST_F(Banish, NoRefundsForTheBanishedAlready) {
  cast({.command = banishCommand, .caster = {.alias = "Judge", .height = 200000, .magic = 60000},
        .others = {{.alias = "Exile", .banished = 1}}, .keys = Script().line("Exile"), .check = [] {
          EXPECT_TRUE(screenShows(" \"Gee - wouldn't you know it.  That player is already Banished... Sorry no"))
              << screenDump();
        }});
  EXPECT_EQ(caster().magic, 10000);
  EXPECT_EQ(other().banished, 1);
  EXPECT_TRUE(notices().empty());
  EXPECT_EQ(todaysNews(), "");
}

TEST_F(Banish, TheStaffOfPlatinumIsLookedUpInTheCallsGame) {
  // The copy in memory says the target holds the staff; the file (as no file can while the call
  // holds the game) says the overlord does.
  cast({.command = banishCommand, .caster = {.alias = "Judge", .height = 200000, .magic = 50000},
        .others = {{.alias = "Exile", .banished = 1}}, .keys = Script().line("Exile"),
        .before = [] { door->gameState.platinumHolder = "Exile"; }, .check = [] {
          EXPECT_TRUE(screenShows("  preforming the Banishment.. But hey, thanks for the Magic points anyways!\""))
              << screenDump();
          EXPECT_EQ(door->gameState.platinumHolder, "Exile");
        }});
  EXPECT_EQ(caster().magic, 0);
  std::vector<EventNotice> n = notices();
  ASSERT_EQ(n.size(), 1u) << "the staff is tested before an earlier banishment";
  EXPECT_EQ(n[0].line1, "  Judge attempted to Banish you from the Mountain,");
  EXPECT_EQ(n[0].line2, "   but your Staff of Platinum protected you.");
  EXPECT_EQ(todaysNews(), "   \\lgJudge\\cy attempted to banish \\lgExile\\lc.\r\n@\r\n");
}

TEST_F(Banish, NamingYourselfGivesTheTurnBack) {
  cast({.command = banishCommand, .caster = {.alias = "Judge", .height = 200000, .magic = 50000},
        .others = {{.alias = "Exile"}}, .keys = Script().line("JUDGE"), .check = [] {
          int row = rowShowing(" \"You cannot Banish yourself you simpleton!\" mutters the Vek-Lord.");
          EXPECT_GT(row, 13) << screenDump();
          EXPECT_EQ(screenRowTrimmed(row - 1), "");
          EXPECT_EQ(foregroundAt(2, row), 12);
        }});
  EXPECT_EQ(caster().turns, 11);
  EXPECT_EQ(caster().magic, 50000);
  EXPECT_EQ(caster().banished, 0);
}

}  // namespace
