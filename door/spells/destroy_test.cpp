#include <gtest/gtest.h>

#include "data/elementals.h"
#include "door/spells/attack_spells.h"
#include "testing/session_harness.h"
#include "testing/spell_cast.h"

namespace {

class Destroy : public ::testing::Test, public SpellCastGame {
 protected:
  // The caster's magic and life against the target's magic, life and height, the difference
  // counted with the magic the caster has left once he has paid.
  void castWithDifference(int64_t difference, int32_t targetHeight, int take, const Script& keys) {
    int32_t targetMagic = difference < 0 ? static_cast<int32_t>(-difference) : 0;
    int32_t casterMagic = static_cast<int32_t>(1000000 + (difference > 0 ? difference : 0) + targetHeight);
    cast({.command = destroyCommand, .caster = {.alias = "Doom", .height = 241000, .magic = casterMagic, .life = 0},
          .others = {{.alias = "Dust", .height = targetHeight, .magic = targetMagic, .life = 0}},
          .keys = keys, .draws = {take}});
  }
};

TEST_F(Destroy, TheChanceShownForTheDifferenceAndTheTargetsHeight) {
  const struct {
    int64_t difference;
    int32_t height;
    int take;  // Random(3), taken off the chance
    int chance;
  } cases[] = {
      {-5000000, 120501, 0, 10}, {-4999999, 120501, 0, 14}, {-500000, 120501, 0, 46}, {-499999, 120501, 0, 50},
      {500000, 120501, 0, 50},   {500001, 120501, 0, 59},   {500001, 120500, 0, 29},  {500001, 120501, 2, 57},
      {3500000, 120501, 0, 75},  {3500001, 120501, 0, 70},  {5500000, 120501, 0, 60}, {5500001, 120501, 0, 49},
      {-5000000, 0, 2, 3},
  };
  for (const auto& c : cases) {
    std::string name = std::to_string(c.difference) + " at " + std::to_string(c.height) + " feet";
    std::string shown = " The spell has a " + std::to_string(c.chance) + "% chance of success.";
    castWithDifference(c.difference, c.height, c.take, Script().line("Dust").check([&] {
      EXPECT_TRUE(screenShows(shown)) << name << "\n" << screenDump();
    }).keys("N"));
    EXPECT_EQ(other().height, c.height) << name << ": No casts nothing";
    EXPECT_EQ(caster().magic, c.difference > 0 ? c.difference + c.height : c.height) << name << ": and keeps the price";
    EXPECT_EQ(caster().turns, 10) << name;
  }
}

TEST_F(Destroy, AWarningThenTheQuestion) {
  cast({.command = destroyCommand, .caster = {.alias = "Doom", .height = 241000, .magic = 1000000},
        .others = {{.alias = "Dust", .height = 200000}}, .keys = Script().check([] {
          EXPECT_TRUE(screenShows(" The mighty voice of The Vek Lord reaches your ears...")) << screenDump();
          EXPECT_TRUE(screenShows(" Enter the climber to totally DESTROY "));
        }).line("Dust").check([] {
          EXPECT_TRUE(screenShows(" Do you still wish to cast it? ")) << screenDump();
          EXPECT_EQ(foregroundAt(18, rowShowing(" The spell has a ")), 10) << "the chance in light green";
        }).keys("N"), .draws = {0}});
  EXPECT_EQ(caster().magic, 0);
  EXPECT_TRUE(notices().empty());
  EXPECT_EQ(todaysNews(), "");
}

TEST_F(Destroy, ARollUpToTheChanceDestroys) {
  // A difference of 500,000 at 120,501 feet: a chance of 50.
  Script yes = Script().line("Dust").keys("Y");
  cast({.command = destroyCommand, .caster = {.alias = "Doom", .height = 241000, .magic = 1620501, .life = 0},
        .others = {{.alias = "Dust", .height = 120501, .magic = 0, .life = 0, .elemental = elemental::malice}},
        .keys = yes, .draws = {0, 50}, .check = [] {
          EXPECT_TRUE(screenShows(" \"Success!  It worked...\" Cheers The Vek-Lord")) << screenDump();
          EXPECT_TRUE(screenShows(" Dust is now at: 0 height, 0 life, and 0 magic..."));
        }});
  EXPECT_EQ(other().height, 0);
  EXPECT_EQ(other().magic, 0);
  EXPECT_EQ(other().life, 0);
  EXPECT_EQ(other().elemental, elemental::unset);
  EXPECT_EQ(caster().magic, 620501);
  std::vector<EventNotice> n = notices();
  ASSERT_EQ(n.size(), 1u);
  EXPECT_EQ(n[0].line1, R"( \lb Doom\lc cast the \lrDESTROY\lc spell on you, you were totally)");
  EXPECT_EQ(n[0].line2, "");
  EXPECT_EQ(todaysNews(), "   \\lbDoom\\lc cast the \\lrDESTROY\\lc spell today on \\lbDust\\lc.  \\lbDust\\lc was totally "
                          "destroyed.\r\n@\r\n");

  const struct {
    int newsDraw;
    const char* news;
  } failures[] = {
      {5, "   \\lcAs usual\\lb, Doom\\lc failed in an attempt to cast \\lcthe \\lrdestroy\\lc spell on\\lb Dust\\lc.\r\n@\r\n"},
      {6, "   \\rdDoom\\lc attempted to cast the \\lrDESTROY\\lc spell on \\rdDust\\lc but failed...\r\n@\r\n"},
  };
  for (const auto& f : failures) {
    cast({.command = destroyCommand, .caster = {.alias = "Doom", .height = 241000, .magic = 1620501, .life = 0},
          .others = {{.alias = "Dust", .height = 120501, .magic = 0, .life = 0}}, .keys = yes,
          .draws = {0, 51, f.newsDraw}, .check = [] {
            EXPECT_TRUE(screenShows(" \"The spell is a complete failure!  Just like you...\" laughs The Vek-Lord."))
                << screenDump();
            EXPECT_TRUE(screenShows(" Feeling a little guilty, The Vek Lord gives you back 500,000 of your magic."));
          }});
    EXPECT_EQ(other().height, 120501);
    EXPECT_EQ(caster().magic, 620501 + 500000);
    EXPECT_EQ(todaysNews(), f.news);
    n = notices();
    ASSERT_EQ(n.size(), 1u);
    EXPECT_EQ(n[0].line1, R"( \lcDoom\wh attempted to cast the \lrDESTROY\wh spell on you!)");
  }
}

TEST_F(Destroy, NamingYourselfIsRefusedForNothing) {
  cast({.command = destroyCommand, .caster = {.alias = "Doom", .height = 241000, .magic = 1000000},
        .others = {{.alias = "Dust"}}, .keys = Script().line("doom"), .check = [] {
          std::string line = " \"You really aren't too swift are you?!\" asks The Vek-Lord.";
          EXPECT_EQ(screenText(5, 8, static_cast<int>(line.size())), line) << screenDump();
        }});
  EXPECT_EQ(caster().magic, 1000000);
  EXPECT_EQ(caster().turns, 10);
}

}  // namespace
