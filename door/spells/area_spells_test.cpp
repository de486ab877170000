#include "door/spells/area_spells.h"

#include <gtest/gtest.h>

#include "door/door_state.h"
#include "testing/session_harness.h"
#include "testing/spell_cast.h"

namespace {

class AreaSpells : public ::testing::Test, public SpellCastGame {};

void expectReport(const std::string& text, int colour) {
  EXPECT_EQ(screenText(5, 8, static_cast<int>(text.size())), text) << screenDump();
  EXPECT_EQ(foregroundAt(5, 8), colour);
}

TEST_F(AreaSpells, AnAvalancheOverTheSnowyRegions) {
  cast({.command = avalancheCommand,
        .caster = {.alias = "Yeti", .height = 200000, .magic = 30000},
        .others = {{.alias = "Edge", .height = 125000, .life = 9000},        // slot 2
                   {.alias = "Below", .height = 124999},                     // 3: out of the band
                   {.alias = "Frail", .height = 241000, .life = 1000},       // 4
                   {.alias = "Guarded", .height = 150000, .life = 1000, .shielded = 'Y'},  // 5
                   {.alias = "Holder", .height = 200000, .shielded = 'Y'},   // 6: the staff
                   {.alias = "Lucky", .height = 130000}},                    // 7: missed
        .draws = {3, 0, 0, /* Frail */ 19, 2999, 3499, /* Guarded */ 4, 1001, 10, /* Holder */ 5, 0, 0, /* Lucky */ 2},
        .platinumHolder = "Holder",
        .before = [] { door->climbers[9].height = 200000; },  // a free slot is nobody
        .check = [] {
          EXPECT_TRUE(screenShows(" You have created a massive avalanche in the Snowy regions that will affect"));
          EXPECT_TRUE(screenShows(" Calculating damage report ... Calculated!")) << screenDump();
          expectReport("The avalanche affected 4 people currently in the snowy regions.", 3);
        }});
  EXPECT_EQ(caster().magic, 5000);
  EXPECT_EQ(caster().turns, 10);
  EXPECT_EQ(caster().height, 200000) << "never hit by his own spell";
  const struct {
    int n;
    int32_t height, life;
  } after[] = {{1, 122500, 6000}, {2, 124999, 10000}, {3, 241000 - 5499, 0},
               {4, 150000 - 1750, 500}, {5, 200000, 10000}, {6, 130000, 10000}};
  for (const auto& a : after) {
    EXPECT_EQ(other(a.n).height, a.height) << other(a.n).alias;
    EXPECT_EQ(other(a.n).life, a.life) << other(a.n).alias;
  }
  std::vector<EventNotice> n = notices();
  ASSERT_EQ(n.size(), 4u);
  EXPECT_EQ(n[0].recipient, "Edge");
  EXPECT_EQ(n[0].line1, R"(  \yeYeti\lc created an Avalanche in the Snowy regions...)");
  EXPECT_EQ(n[0].line2, R"(\lcDamage Report: You fell \lr2,500\lc feet and lost\lr 3,000\lc life.)");
  EXPECT_EQ(n[1].line2, R"(\lcDamage Report: You fell \lr5,499\lc feet and lost\lr 1,000\lc life.)");
  EXPECT_EQ(n[2].line1, R"(  \yeYeti\lc caused a large Avalanche near you...)");
  EXPECT_EQ(n[2].line2, R"(\lrLuckily your shield reduced the damage. \lc-- Damage: 500 life, and 1,750 feet.)");
  EXPECT_EQ(n[3].recipient, "Holder");
  EXPECT_EQ(n[3].line1, R"(  \yeYeti\lc caused a large Avalanche near you...)");
  EXPECT_EQ(n[3].line2, R"(\lrYour Staff of Platinum negated any damage.)");
  EXPECT_EQ(todaysNews(), "   \\whClimbers in the Snowy regions were disturbed when \\yeYeti\\wh created a gigantic "
                          "Avalanche that affected \\lr4\\wh climber(s).\r\n@\r\n");
}

TEST_F(AreaSpells, ARockSlideOverTheLowerRegions) {
  cast({.command = rockSlideCommand,
        .caster = {.alias = "Mole", .height = 90000, .magic = 7500},
        .others = {{.alias = "Low", .height = 14999},
                   {.alias = "Foot", .height = 15000},
                   {.alias = "Top", .height = 119999, .shielded = 'Y'},
                   {.alias = "Above", .height = 120000},
                   {.alias = "Holder", .height = 50000}},
        .draws = {/* Foot */ 3, 999, 1499, /* Top */ 10, 0, 1, /* Holder */ 3, 0, 0},
        .platinumHolder = "Holder",
        .check = [] { expectReport("The rock slide affected 3 people who were in the lower regions.", 14); }});
  EXPECT_EQ(caster().magic, 0);
  EXPECT_EQ(other(1).height, 14999);
  EXPECT_EQ(other(2).height, 15000 - 2699);
  EXPECT_EQ(other(2).life, 10000 - 3499);
  EXPECT_EQ(other(3).height, 119999 - 850);
  EXPECT_EQ(other(3).life, 10000 - 1000);
  EXPECT_EQ(other(4).height, 120000);
  EXPECT_EQ(other(5).height, 50000);
  std::vector<EventNotice> n = notices();
  ASSERT_EQ(n.size(), 3u);
  EXPECT_EQ(n[0].line1, R"(  \cyMole\ye created a rock slide in the lower regions...)");
  EXPECT_EQ(n[0].line2, R"(\lcDamage Report: You fell \lr2,699\lc feet and lost\lr 3,499\lc life.)");
  EXPECT_EQ(n[1].line1, R"(  \lrMole\lc caused a large rock slide near you...)");
  EXPECT_EQ(n[1].line2, R"(\lgLuckily your shield reduced the damage. \lc-- Damage: 1,000 life, and 850 feet.)");
  EXPECT_EQ(n[2].line1, R"(  \lgMole\lc caused a rock slide.)");
  EXPECT_EQ(n[2].line2, R"(\yeYour Staff of Platinum protected you from all damage.)");
  EXPECT_EQ(todaysNews(), "   \\lcClimbers located in the lower regions were angered when \\whMole\\lc created a rock "
                          "slide that affected \\lr3\\lc climber(s).\r\n@\r\n");
}

TEST_F(AreaSpells, NobodyOrOneCaught) {
  const struct {
    void (*command)();
    int32_t height;
    std::vector<Climber> others;
    std::vector<int> draws;
    const char* report;
    int colour;
    bool caught;
  } cases[] = {
      {avalancheCommand, 200000, {{.alias = "Low", .height = 124999}}, {},
       "The avalanche did not affect anyone.", 3, false},
      {avalancheCommand, 200000, {{.alias = "Missed", .height = 200000}}, {0},
       "The avalanche did not affect anyone.", 3, false},
      {avalancheCommand, 200000, {{.alias = "Hit", .height = 200000}}, {3, 0, 0},
       "The avalanche affected one person currently in the snowy regions.", 3, true},
      {rockSlideCommand, 90000, {{.alias = "High", .height = 120000}}, {},
       "Everyone was able to avoid the rock slide.", 14, false},
      {rockSlideCommand, 90000, {{.alias = "Hit", .height = 15000}}, {3, 0, 0},
       "One person got caught in the rock slide and suffered damage.", 14, true},
  };
  for (const auto& c : cases) {
    cast({.command = c.command, .caster = {.alias = "Caster", .height = c.height, .magic = 30000},
          .others = c.others, .draws = c.draws, .check = [&] { expectReport(c.report, c.colour); }});
    EXPECT_LT(caster().magic, 30000) << c.report << ": paid all the same";
    EXPECT_EQ(notices().size(), c.caught ? 1u : 0u) << c.report;
    EXPECT_EQ(todaysNews().empty(), !c.caught) << c.report;
  }
}

}  // namespace
