#include <gtest/gtest.h>

#include "testing/initiation_run.h"

namespace {

// Called directly, since the arithmetic is best seen well below the fourth initiation's band.
TEST_F(InitiationTest, TheFourthIsPassedWhicheverPunishmentIsChosen) {
  const struct {
    const char* keys;
    char gender;
    int32_t height, life, magic;
    uint8_t banished;
    const char* line;
  } cases[] = {
      {"1", 'M', 0, 10, 5, 0,
       R"(   \lcHero\wh chose to be placed at the \lrbottom\wh of the Mountain to pass the final initiation.)"},
      {"2", 'M', 100001, 10, 0, 1,
       R"(   \lbHero\lc chose to lose \lrall\lc his magic points\lc and be banished for a day in order to pass the )"
       "final initiation."},
      {"2", 'F', 100001, 10, 0, 1,
       R"(   \lbHero\lc chose to lose \lrall\lc her magic points\lc and be banished for a day in order to pass her )"
       "final initiation."},
      {"3", 'F', 100001, 0, 0, 0, R"(   \lcHero\lb chose to lose \whall\lb her magic\lb and life points.)"},
      {"4", 'M', 50001, 7, 4, 0,
       R"(   \cyHero\lc chose to lose \lr1/3\lc of his magic,\lc life and 1/2 of his height in order to pass the )"
       "final initiation."},
      {"\x1b[C\x1b[C\x1b[C\r", 'F', 50001, 7, 4, 0,
       R"(   \cyHero\lc chose to lose \lr1/3\lc of her magic,\lc life and 1/2 of her height in order to pass the )"
       "final initiation."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    Script script;
    script.check([] {
      EXPECT_EQ(screenRowTrimmed(rowShowing(" [1] ")), " [1]  Be returned to the base of this mountain.") << screenDump();
      int row = rowShowing(" [4] ");
      EXPECT_EQ(screenRowTrimmed(row), " [4]  Lose 1/2 your height, 1/3 your life, and 1/3 your magic.");
      EXPECT_EQ(foregroundAt(2, row), 13);
      EXPECT_EQ(foregroundAt(3, row), 11);
      EXPECT_EQ(foregroundAt(7, row), 9);
      EXPECT_EQ(screenRowTrimmed(row + 2), "  Your choose:  Bottom of Mountain");
    });
    script.keys(c.keys).keys(" ");
    meet([&](ClimberRecord& climber) {
      climber.height = 100001;
      climber.life = 10;
      climber.magic = 5;
      climber.gender = c.gender;
      std::copy_n("YYYN", 4, climber.initiationPassed);
    }, {}, script, {2026, 12, 22, 10, 0, 0, 0}, punishmentInitiation);
    EXPECT_EQ(after.initiationPassed[3], 'Y');
    EXPECT_EQ(after.initiationTriedToday, 1);
    EXPECT_EQ(after.height, c.height);
    EXPECT_EQ(after.life, c.life);
    EXPECT_EQ(after.magic, c.magic);
    EXPECT_EQ(after.banished, c.banished);
    EXPECT_EQ(news(), newsItem(c.line));
  }
}

}  // namespace
