#include <gtest/gtest.h>

#include "testing/initiation_run.h"

namespace {

class Squares : public InitiationTest {
 protected:
  void squares(const std::vector<int>& draws, const Script& script, char gender = 'M') {
    std::vector<int> all = {initiationStarts};
    all.insert(all.end(), draws.begin(), draws.end());
    meet([&](ClimberRecord& c) {
      c.height = 170000;
      std::copy_n("YYNN", 4, c.initiationPassed);
      c.magic = 1000;
      c.gender = gender;
    }, all, script);
    EXPECT_EQ(after.initiationTriedToday, 1);
  }
};

TEST_F(Squares, TheDesignIsShownOnceThenItsSquaresCounted) {
  Script script;
  script.keys(" ").check([] {
    int top = rowShowing(" A strange design appears on the wall before you...");
    ASSERT_GT(top, 0) << screenDump();
    const char* expected[] = {
        "\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC2", "\xB3         \xB3         \xB3",
        "\xB3         \xB3    \xDA\xC4\xC4\xC4\xC4\xC5\xC4\xC4\xC4\xC4\xBF    \xB3",
    };
    for (int line = 0; line < 3; ++line) {
      std::string row = screenRow(top + 5 + line);
      EXPECT_EQ(row.substr(0, 14), std::string(14, ' '));
      EXPECT_EQ(row.substr(14, strlen(expected[line])), expected[line]) << line;
    }
    EXPECT_EQ(screenRowTrimmed(top + 5 + 16),
              "              \xC0\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC1\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC1\xC4\xC4\xC4"
              "\xC4\xC4\xC4\xC4\xC4\xC4\xC1\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xD9");
    EXPECT_EQ(foregroundAt(15, top + 5), 13);
  });
  script.keys(" ").check([] {
    EXPECT_TRUE(screenShows(" \"I'll give you a hint, its more than 7 and less than 99!")) << screenDump();
    EXPECT_FALSE(screenShows("\xDA\xC4\xC4")) << "the design is gone";
    EXPECT_TRUE(screenShows(" You answer -> "));
  });
  script.line("40").check([] {
    EXPECT_TRUE(screenShows("open it up to find it contains 150,000 magic points.")) << screenDump();
    EXPECT_EQ(rowShowing(" \"Ahh... still smart as a whip eh?"), rowShowing(" You answer -> ") + 3)
        << "two empty rows under the answer\n" << screenDump();
  });
  script.keys(" ");
  squares({/* hint */ 6, /* news */ 6}, script);
  EXPECT_EQ(after.initiationPassed[2], 'Y');
  EXPECT_EQ(after.magic, 1000 + 150000);
  EXPECT_EQ(after.height, 170000);
  EXPECT_EQ(news(), newsItem(R"(   \lmHero\lr was intelligent enough to pass the third inititiation.\lr  In return he was )"
                             R"(granted \lc150,000\lr Magic points.)"));
}

TEST_F(Squares, AnythingButFortyFails) {
  const struct {
    const char* typed;
    char gender;
    const char* demoted;
  } cases[] = {{"04", 'M', "him"}, {"4", 'F', "her"}, {"", 'M', "him"}, {"41", 'M', "him"}, {"9x0", 'M', "him"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    squares({0}, Script().keys(" ").keys(" ").line(c.typed).check([] {
      EXPECT_TRUE(screenShows("meantime enjoy the view at 120,000 feet...\" giggles The Vek-Lord.")) << screenDump();
      EXPECT_EQ(rowShowing(" \"Nope! Close but"), rowShowing(" You answer -> ") + 3) << "two empty rows under the answer";
    }).keys(" "), c.gender);
    EXPECT_EQ(after.initiationPassed[2], 'N');
    EXPECT_EQ(after.height, 120000);
    EXPECT_EQ(after.magic, 1000);
    EXPECT_EQ(news(), newsItem(std::string(R"(   \yeHero\lc somehow managed to fail the \lgthird\lc initiation.\lc  )"
                                           R"(The \yeVek-Lord\lc demoted )") +
                               c.demoted + " a few thousand feet to give " + c.demoted + " time to think..."));
  }
}

TEST_F(Squares, TheOtherNewsOfAPass) {
  squares({0, /* news */ 5}, Script().keys(" ").keys(" ").line("40").keys(" "), 'F');
  EXPECT_EQ(news(), newsItem(R"(   \lgMuch to the surprise of climbers, \lrHero\lg was\lg able to pass the third )"
                             R"(initiation winning \lc150,000\lg Magic points.)"));
  squares({0, /* news */ 9}, Script().keys(" ").keys(" ").line("40").keys(" "), 'F');
  EXPECT_NE(news().find("In return she was granted"), std::string::npos);
}

}  // namespace
