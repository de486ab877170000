#include <gtest/gtest.h>

#include "door/spells/attack_spells.h"
#include "testing/session_harness.h"
#include "testing/spell_cast.h"

namespace {

class IceBlock : public ::testing::Test, public SpellCastGame {};

// Every case draws the backfire roll before the tests.
TEST_F(IceBlock, TheTestsInTheirOrder) {
  const struct {
    const char* name;
    Climber target;
    bool platinum;
    int roll;
    const char* message;  // on the upper panel's message line, or null
    uint8_t esteemAfter;  // from 50
    bool frozen;
    bool casterFrozen;
  } cases[] = {
      {"too warm at 60,000 feet", {.alias = "Cube", .height = 60000}, true, 99,
       " \"The temperature is to warm at that height - the spell fails.\"", 49, false, false},
      {"already frozen", {.alias = "Cube", .height = 60001, .iceBlocked = 1}, true, 0,
       " \"What a waste, that climber was already frozen!\" grins The Vek-Lord.\"", 49, true, false},
      {"the staff", {.alias = "Cube", .height = 60001, .shielded = 'Y'}, true, 0,
       " \"Your magic is wasted... this player holds the Staff of Platinum!\"", 49, false, false},
      {"the storm turns", {.alias = "Cube", .height = 60001}, false, 9, nullptr, 50, false, true},
      {"frozen, shield or not", {.alias = "Cube", .height = 60001, .shielded = 'Y'}, false, 10, nullptr, 50, true, false},
  };
  for (const auto& c : cases) {
    cast({.command = iceBlockCommand,
          .caster = {.alias = "Frost", .height = 241000, .magic = 25000, .esteem = 50, .turns = 30},
          .others = {c.target},
          .keys = Script().line("Cube"),
          .draws = {c.roll},
          .platinumHolder = c.platinum ? "Cube" : overlordHolder,
          .check = [&] {
            EXPECT_TRUE(screenShows(" You call up an Ice Storm to freeze Cube in ice.")) << c.name << "\n" << screenDump();
            if (c.message) {
              EXPECT_EQ(screenText(5, 8, static_cast<int>(strlen(c.message))), c.message) << c.name << "\n" << screenDump();
            }
          }});
    EXPECT_EQ(caster().magic, 0) << c.name;
    EXPECT_EQ(caster().esteem, c.esteemAfter) << c.name;
    EXPECT_EQ(other().iceBlocked, c.frozen ? 1 : 0) << c.name;
    EXPECT_EQ(caster().turns, c.casterFrozen ? 1 : 30) << c.name;
  }
}

TEST_F(IceBlock, AFreezeIsToldAndNews) {
  cast({.command = iceBlockCommand, .caster = {.alias = "Frost", .height = 241000, .magic = 25000},
        .others = {{.alias = "Cube", .height = 100000}}, .keys = Script().line("Cube"), .draws = {10}, .check = [] {
          EXPECT_TRUE(screenShows(" The storm consumes Cube and in a flash a block of ice has")) << screenDump();
        }});
  std::vector<EventNotice> n = notices();
  ASSERT_EQ(n.size(), 1u);
  EXPECT_EQ(n[0].line1, R"(  \whFrost \lcfroze you in a block of Ice.)");
  EXPECT_EQ(n[0].line2, "");
  EXPECT_EQ(todaysNews(), "   \\lbFrost\\lc froze \\whCube\\lc into a solid block of Ice.\r\n@\r\n");

  cast({.command = iceBlockCommand, .caster = {.alias = "Frost", .height = 241000, .magic = 25000, .gender = 'F'},
        .others = {{.alias = "Cube", .height = 100000}}, .keys = Script().line("Cube"), .draws = {0}, .check = [] {
          EXPECT_TRUE(screenShows(" By the time the sun has melted the ice around you, you only have 1 turn left."))
              << screenDump();
        }});
  EXPECT_TRUE(notices().empty());
  EXPECT_EQ(todaysNews(), "   \\lbFrost\\lc froze herself into a block of ice.\r\n@\r\n");

  cast({.command = iceBlockCommand, .caster = {.alias = "Frost", .height = 241000, .magic = 25000},
        .others = {{.alias = "Cube", .height = 100000}}, .keys = Script().line("Cube"), .draws = {0}});
  EXPECT_EQ(todaysNews(), "   \\yeFrost\\lc froze himself in a block of ice.\r\n@\r\n");
}

TEST_F(IceBlock, NamingYourselfIsRefusedForNothing) {
  cast({.command = iceBlockCommand, .caster = {.alias = "Frost", .height = 241000, .magic = 25000},
        .others = {{.alias = "Cube", .height = 100000}}, .keys = Script().line("FROST"), .check = [] {
          std::string line = " \"You can't freeze yourself!\" claims The Vek-Lord.";
          EXPECT_EQ(screenText(5, 8, static_cast<int>(line.size())), line) << screenDump();
        }});
  EXPECT_EQ(caster().magic, 25000);
  EXPECT_EQ(caster().iceBlocked, 0);
  EXPECT_EQ(caster().turns, 10);
}

}  // namespace
