#include <gtest/gtest.h>

#include "door/spells/attack_spells.h"
#include "testing/session_harness.h"
#include "testing/spell_cast.h"

namespace {

class Virus : public ::testing::Test, public SpellCastGame {};

TEST_F(Virus, AnyColdButAFullOneIsCaughtAgain) {
  const struct {
    const char* name;
    uint8_t cold;
    char gender;
    const char* line;
  } cases[] = {
      {"healthy", 0, 'F', " The infected cloud covers Germ within seconds she "},
      {"a cold eased by soup", 2, 'M', " The infected cloud covers Germ within seconds he "},
      {"a full cold", 1, 'M', " \"What a needless waste of magic points, how do you make a sick person sick?\""},
  };
  for (const auto& c : cases) {
    cast({.command = virusCommand, .caster = {.alias = "Sneezer", .height = 120000, .magic = 10000},
          .others = {{.alias = "Germ", .height = 0, .gender = c.gender, .shielded = 'Y', .cold = c.cold}},
          .keys = Script().line("Germ"), .platinumHolder = "Germ", .check = [&] {
            EXPECT_TRUE(screenShows(" You send a virus infected mist floating at Germ it")) << c.name;
            EXPECT_TRUE(screenShows(c.line)) << c.name << "\n" << screenDump();
          }});
    EXPECT_EQ(other().cold, 1) << c.name;
    EXPECT_EQ(caster().magic, 0) << c.name;
    std::vector<EventNotice> n = notices();
    ASSERT_EQ(n.size(), c.cold == 1 ? 0u : 1u) << c.name;
    if (c.cold != 1) {
      EXPECT_EQ(n[0].recipient, "Germ");
      EXPECT_EQ(n[0].line1, "  Damn mountain air - You have come down with a Cold") << c.name;
      EXPECT_EQ(n[0].line2, "");
    }
    EXPECT_EQ(todaysNews(), "") << c.name;
  }
}

TEST_F(Virus, NamingYourselfGivesYouTheColdForTheSamePrice) {
  cast({.command = virusCommand, .caster = {.alias = "Sneezer", .height = 120000, .magic = 10000, .cold = 2},
        .others = {{.alias = "Germ"}}, .keys = Script().line("sneezer"), .check = [] {
          EXPECT_TRUE(screenShows(" \"Suit yourself, you now have a cold...\" Smirks the Vek-Lord")) << screenDump();
        }});
  EXPECT_EQ(caster().cold, 1);
  EXPECT_EQ(caster().magic, 0);
  EXPECT_EQ(caster().turns, 10);
  EXPECT_EQ(other().cold, 0);
}

}  // namespace
