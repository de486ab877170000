#include <gtest/gtest.h>

#include "door/spells/attack_spells.h"
#include "testing/session_harness.h"
#include "testing/spell_cast.h"

namespace {

class Tornado : public ::testing::Test, public SpellCastGame {};

// Draws: life 2,800 + a, feet 2,000 + b (+ 750 + c from below), then the miss draw when it comes to it.
TEST_F(Tornado, WhatReachesTheTargetInTheOrderOfTheTests) {
  const struct {
    const char* name;
    int32_t casterHeight;
    Climber target;
    bool platinum;
    std::vector<int> draws;
    int32_t lifeLost, feetLost;
    uint8_t esteemAfter;  // from 95
    const char* line;     // the last thing the caster reads
    const char* notice1;
    const char* notice2;
  } cases[] = {
      {"from below: farther", 20000, {.alias = "Leaf", .height = 50000, .life = 10000}, false, {200, 500, 250, 7}, 3000,
       3500, 96, " sends him flying down the mountain.  He loses 3,000 life points,",
       "  Wind created a massive tornado and sent it hurdling at you!", " Damage Report: 3,000 Life points and 3,500 Feet."},
      {"from above: halved", 60000, {.alias = "Leaf", .height = 50000, .life = 10000, .gender = 'F'}, false,
       {1000, 1001, 0}, 1900, 1500, 94, " sends her flying down the mountain.  She loses 1,900 life points,", nullptr,
       nullptr},
      {"no more life than there is", 20000, {.alias = "Leaf", .height = 20000, .life = 1000}, false, {2999, 0, 0, 0},
       1000, 2750, 96, " sends him flying down the mountain.  He loses 1,000 life points,", nullptr, nullptr},
      {"a life below zero loses nothing", 20000, {.alias = "Leaf", .height = 20000, .life = -50}, false, {0, 0, 0, 0}, 0,
       2750, 96, " sends him flying down the mountain.  He loses 0 life points,", nullptr, nullptr},
      {"the buffer zone at 19,999 feet", 30000, {.alias = "Leaf", .height = 19999, .life = 10000}, false, {0, 0}, 0, 0,
       93, nullptr, nullptr, nullptr},
      {"a shield quarters what there is", 20000, {.alias = "Leaf", .height = 40000, .life = 1000, .shielded = 'Y'},
       false, {2999, 100, 150}, 250, 750, 96, "the mountain.  He loses 250 life points,",
       R"(  \lrWind\lc sent a tornado at you, but your \whACME\lc shield absorbed)",
       R"(\lc much of the impact.  \rdDamage Report: 250 Life points and 750 Feet.)"},
      {"a shielded holder of the staff takes a quarter", 20000,
       {.alias = "Leaf", .height = 40000, .life = 10000, .gender = 'F', .shielded = 'Y'}, true, {200, 500, 250}, 750,
       875, 96, "the mountain.  She loses 750 life points,", nullptr, nullptr},
      {"the staff stops it", 20000, {.alias = "Leaf", .height = 40000, .life = 10000}, true, {200, 500, 250}, 0, 0, 96,
       " holds the Staff of Platinum the tornado has no effect.",
       R"(  \lgWind\lc sent a tornado at you, but your Staff of \brPlatinum)", R"(\lc protected you from any damage.)"},
      {"a miss", 20000, {.alias = "Leaf", .height = 40000, .life = 10000}, false, {200, 500, 250, 8}, 0, 0, 96,
       " Your aim must have been off, the tornado misses its target.", nullptr, nullptr},
  };
  for (const auto& c : cases) {
    cast({.command = tornadoCommand,
          .caster = {.alias = "Wind", .height = c.casterHeight, .magic = 3000, .esteem = 95},
          .others = {c.target},
          .keys = Script().line("leaf"),
          .draws = c.draws,
          .platinumHolder = c.platinum ? "Leaf" : overlordHolder,
          .check = [&] {
            EXPECT_TRUE(screenShows(" Using immense concentration, you manage to summon the power of a tornado."))
                << c.name << "\n" << screenDump();
            if (c.line) {
              EXPECT_TRUE(screenShows(c.line)) << c.name << "\n" << screenDump();
            }
          }});
    EXPECT_EQ(caster().magic, 500) << c.name << ": paid whatever happens";
    EXPECT_EQ(caster().turns, 10) << c.name;
    EXPECT_EQ(caster().esteem, c.esteemAfter) << c.name;
    EXPECT_EQ(other().life, c.target.life - c.lifeLost) << c.name;
    EXPECT_EQ(other().height, c.target.height - c.feetLost) << c.name;
    std::vector<EventNotice> n = notices();
    bool told = c.lifeLost || c.feetLost || c.platinum;
    ASSERT_EQ(n.size(), told ? 1u : 0u) << c.name;
    if (c.notice1) {
      EXPECT_EQ(n[0].recipient, "Leaf") << c.name;
      EXPECT_EQ(n[0].line1, c.notice1) << c.name;
      EXPECT_EQ(n[0].line2, c.notice2) << c.name;
    }
    EXPECT_EQ(todaysNews(), "") << c.name << ": a tornado makes no news";
  }
}

TEST_F(Tornado, TheBufferZoneEndsAtTwentyThousandFeet) {
  cast({.command = tornadoCommand, .caster = {.alias = "Wind", .height = 30000, .magic = 2500},
        .others = {{.alias = "Leaf", .height = 19999}}, .keys = Script().line("Leaf"), .draws = {0, 0},
        .check = [] {
          std::string line = " Leaf is in a protected 'buffer zone'.";
          EXPECT_EQ(screenText(5, 8, static_cast<int>(line.size())), line) << screenDump();
        }});
  EXPECT_EQ(caster().magic, 0);
  cast({.command = tornadoCommand, .caster = {.alias = "Wind", .height = 30000, .magic = 2500},
        .others = {{.alias = "Leaf", .height = 20000}}, .keys = Script().line("Leaf"), .draws = {0, 0, 0}});
  EXPECT_EQ(other().height, 19000) << "half of 2,000 feet";
}

TEST_F(Tornado, NamingYourselfCarriesYouDown) {
  cast({.command = tornadoCommand, .caster = {.alias = "Wind", .height = 15000, .magic = 2600, .esteem = 50},
        .others = {{.alias = "Leaf", .height = 40000}}, .keys = Script().line("WIND"), .draws = {999}, .check = [] {
          EXPECT_TRUE(screenShows(" The torndao carries you 1,699 feet down the mountain! ")) << screenDump();
          std::string laugh = " The Vek-Lord's laugh rocks the mountain.";
          EXPECT_EQ(screenText(5, 8, static_cast<int>(laugh.size())), laugh);
        }});
  EXPECT_EQ(caster().height, 15000 - 1699);
  EXPECT_EQ(caster().magic, 100);
  EXPECT_EQ(caster().esteem, 48);
  EXPECT_EQ(caster().turns, 10);
  EXPECT_TRUE(notices().empty());
}

TEST_F(Tornado, ANameNobodyHasIsAskedAgain) {
  cast({.command = tornadoCommand, .caster = {.alias = "Wind", .height = 15000, .magic = 2500},
        .others = {{.alias = "Leaf", .height = 40000}}, .keys = Script().line("Nobody").check([] {
          int row = rowShowing(" Climber not found!");
          EXPECT_GT(row, 0) << screenDump();
          EXPECT_EQ(screenRowTrimmed(row - 1), "");
          EXPECT_TRUE(blinkAt(2, row));
        }).line("Q").check([] {
          EXPECT_TRUE(screenShows(" Enter the climber to send a tornado to ")) << "\"Q\" is a name like any other here";
        }).enter()});
  EXPECT_EQ(caster().magic, 2500);
  EXPECT_EQ(caster().turns, 11) << "an empty name cancels and gives the turn back";
}

}  // namespace
