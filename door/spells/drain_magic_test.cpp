#include <gtest/gtest.h>

#include "door/spells/attack_spells.h"
#include "testing/session_harness.h"
#include "testing/spell_cast.h"

namespace {

class DrainMagic : public ::testing::Test, public SpellCastGame {};

const char* const intoThePouch = " What luck!  Your victim is sound asleep, your stalker dips into the exposed";

// The caster has 10,000 magic, 7,500 once he has paid; he stands at 60,000 feet.
TEST_F(DrainMagic, WhatTheStalkerBringsBack) {
  const struct {
    const char* name;
    int32_t targetHeight, targetMagic;
    std::vector<int> draws;  // the outcome's, then a gift's or the news item's
    bool pause;              // the caster reads on past a pause
    int32_t casterAfter, targetAfter;
    const char* line;
    const char* notice1;
    const char* notice2;
    const char* news;
  } cases[] = {
      {"5,000 from below 31", 50000, 20000, {0, 5}, false, 12500, 15000, "magic pouch and returns with 5,000 magic points.",
       R"(\lc  Drainer's \yestalker drained \lc5,000 \yemagic)", R"( \yepoints from you!)",
       "   \\lcLeaf \\cylost 5,000 magic points to \\lrDrainer\\cy.\r\n@\r\n"},
      {"half again from below", 70000, 20000, {30, 6}, false, 15000, 12500,
       "magic pouch and returns with 7,500 magic points.", nullptr, nullptr,
       "   \\lgDrainer\\gr drained many \\yeMagic\\gr points from \\lgLeaf\\gr.\r\n@\r\n"},
      {"7,000 as 10,500", 70000, 20000, {80, 0}, false, 18000, 9500, "returns with 10,500 magic points.", nullptr, nullptr,
       nullptr},
      {"10,000 as 15,000", 70000, 20000, {98, 9}, false, 22500, 5000, "returns with 15,000 magic points.", nullptr, nullptr,
       nullptr},
      {"no more than there is", 50000, 4000, {94, 0}, false, 11500, 0, "returns with 4,000 magic points.", nullptr, nullptr,
       nullptr},
      {"the victim rolls over", 50000, 20000, {31}, false, 7500, 20000,
       "magic pouch and -- before he can grab anything your victim rolls over.", nullptr, nullptr, ""},
      {"and at 99", 50000, 20000, {99}, false, 7500, 20000, "before he can grab anything your victim rolls over.",
       nullptr, nullptr, ""},
      {"caught", 50000, 20000, {54}, true, 7500, 20000, " Your stalker has been caught!  Under torture your stalker quickly reveals you",
       R"(  \lbYou woke up last night to discover Drainer's invisible)", "stalker with its hands in your magic pouch!", ""},
      {"one magic point: 5,000 becomes the caught outcome", 50000, 1, {0}, true, 7500, 1,
       "magic pouch and -- OPPS! Leaf wakens suddenly...", R"(  \lbYou woke up last night to discover Drainer's invisible)",
       "stalker with its hands in your magic pouch!", ""},
      {"no magic at all", 50000, 0, {0}, false, 7500, 0, "magic pouch and -- its hand comes up empty, theres nothing in it.",
       nullptr, nullptr, ""},
      {"the stalker turns", 50000, 20000, {60, 1000}, true, 2500, 25000,
       " \"I guess you don't pay your stalkers enough...\" grins The Vek-Lord.",
       R"( \lcSomething went wrong in an attempt to drain magic. \lmDrainer's)",
       R"( \lcinvisible stalker gave you \wh5,000\lc magic points.)", ""},
      {"two magic points: 5,000 makes the stalker turn", 50000, 2, {0, 0}, true, 3500, 4002,
       " Something goes drastically wrong, your stalker hands over 4,000 of your", nullptr, nullptr, ""},
  };
  for (const auto& c : cases) {
    Script keys = Script().line("Leaf");
    if (c.pause) keys.keys(" ");
    cast({.command = drainMagicCommand,
          .caster = {.alias = "Drainer", .height = 60000, .magic = 10000},
          .others = {{.alias = "Leaf", .height = c.targetHeight, .magic = c.targetMagic}},
          .keys = keys,
          .draws = c.draws,
          .check = [&] {
            EXPECT_TRUE(screenShows(" You use your magical abilities to summon a stalker to drain magic from your"))
                << c.name;
            EXPECT_TRUE(screenShows(c.line)) << c.name << "\n" << screenDump();
            if (std::string_view(c.line).starts_with("magic pouch")) {
              EXPECT_EQ(rowShowing(intoThePouch) + 1, rowShowing(c.line)) << c.name;
            }
          }});
    EXPECT_EQ(caster().magic, c.casterAfter) << c.name;
    EXPECT_EQ(other().magic, c.targetAfter) << c.name;
    EXPECT_EQ(caster().turns, 10) << c.name;
    std::vector<EventNotice> n = notices();
    bool told = c.targetAfter != c.targetMagic || c.notice1;
    ASSERT_EQ(n.size(), told ? 1u : 0u) << c.name;
    if (c.notice1) {
      EXPECT_EQ(n[0].recipient, "Leaf");
      EXPECT_EQ(n[0].line1, c.notice1) << c.name;
      EXPECT_EQ(n[0].line2, c.notice2) << c.name;
    }
    if (c.news) {
      EXPECT_EQ(todaysNews(), c.news) << c.name;
    }
  }
}

TEST_F(DrainMagic, ProtectedBelow25000FeetAndByTheStaff) {
  const struct {
    const char* name;
    int32_t height;
    bool platinum;
    uint8_t esteemAfter;
  } cases[] = {
      {"at 24,999 feet", 24999, false, 99},
      {"the staff", 25000, true, 100},
  };
  for (const auto& c : cases) {
    cast({.command = drainMagicCommand, .caster = {.alias = "Drainer", .height = 60000, .magic = 2500},
          .others = {{.alias = "Leaf", .height = c.height, .magic = 20000, .shielded = 'Y'}},
          .keys = Script().line("Leaf"), .draws = {0}, .platinumHolder = c.platinum ? "Leaf" : overlordHolder,
          .check = [&] {
            if (c.platinum) {
              EXPECT_TRUE(screenShows(" Unfortunately, this player holds the Staff of Platinum.  As your stalker"))
                  << screenDump();
            } else {
              std::string line = " \"Sorry, this climber is still under my protection!\"";
              EXPECT_EQ(screenText(5, 8, static_cast<int>(line.size())), line) << screenDump();
            }
          }});
    EXPECT_EQ(caster().magic, 0) << c.name;
    EXPECT_EQ(caster().esteem, c.esteemAfter) << c.name;
    EXPECT_EQ(other().magic, 20000) << c.name;
    std::vector<EventNotice> n = notices();
    ASSERT_EQ(n.size(), c.platinum ? 1u : 0u) << c.name;
    if (c.platinum) {
      EXPECT_EQ(n[0].line1, R"(  \yeDrainer\lc attempted to drain magic from you.)");
      EXPECT_EQ(n[0].line2, R"(\cy But your Staff of \brPlatinum \cy protected you.)");
    }
  }
  cast({.command = drainMagicCommand, .caster = {.alias = "Drainer", .height = 60000, .magic = 2500},
        .others = {{.alias = "Leaf", .height = 25000, .magic = 20000, .shielded = 'Y'}},
        .keys = Script().line("Leaf"), .draws = {0, 0}});
  EXPECT_EQ(other().magic, 15000) << "at 25,000 feet, and a shield is no protection";
}

TEST_F(DrainMagic, NamingYourselfThrowsMagicAwayForNothingElse) {
  cast({.command = drainMagicCommand, .caster = {.alias = "Drainer", .height = 60000, .magic = 2600},
        .others = {{.alias = "Leaf", .height = 60000, .magic = 20000}}, .keys = Script().line("drainer"),
        .draws = {1999}, .check = [] {
          std::string first = " \"Stealing from yourself, now thats a sick mind..\"";
          EXPECT_EQ(screenText(5, 8, static_cast<int>(first.size())), first) << screenDump();
          std::string second = " I'll take 2,600 magic if you really want to get rid of them ...";
          EXPECT_EQ(screenText(6, 9, static_cast<int>(second.size())), second);
          EXPECT_TRUE(blinkAt(17, 9));
        }});
  EXPECT_EQ(caster().magic, 0) << "3,999 drawn, at most what he has; no price besides";
  EXPECT_EQ(caster().turns, 10);
}

}  // namespace
