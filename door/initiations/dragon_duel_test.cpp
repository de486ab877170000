#include <gtest/gtest.h>

#include <cstring>

#include "testing/initiation_run.h"

namespace {

class DragonDuel : public InitiationTest {
 protected:
  void duel(int32_t life, int32_t magic, char gender, const std::vector<int>& draws, const Script& script) {
    meet([&](ClimberRecord& c) {
      c.height = 50000;
      c.life = life;
      c.magic = magic;
      c.gender = gender;
    }, draws, script);
    EXPECT_EQ(after.initiationTriedToday, 1);
  }
};

// The local status bar's row, where the sysop watches the dragon's life.
std::string dragonLifeShown() { return localRow(25).substr(33, 20); }

TEST_F(DragonDuel, SpellsAndBladeAgainstFireUntilTheDragonFalls) {
  std::vector<int> draws = {initiationStarts,
                            /* Fire Ball */ 1, 2999, /* keeps its distance */ 81,
                            /* Wind Storm */ 3, 999, /* fire breath */ 0, 3999,
                            /* Beserk hits */ 34, 4999, /* fire breath */ 30, 0,
                            /* Beserk misses */ 35, /* breath fizzles */ 95,
                            /* Beserk hits */ 0, 4999, /* jaws */ 61, 0,
                            /* Beserk hits: down */ 0, 4999,
                            /* news */ 6};
  Script script;
  script.keys(" ").check([] {
    EXPECT_EQ(dragonLifeShown(), " Dragon Life: 145000") << localRow(25);
    EXPECT_EQ(screenText(14, 2, 22), "Destroy      75,000 MP") << screenDump();
    EXPECT_EQ(foregroundAt(14, 2), 11);
    EXPECT_EQ(foregroundAt(15, 2), 3);
    EXPECT_EQ(screenText(14, 5, 55), "Beserk Attack        (Beserk has 33% chance of success)");
    EXPECT_EQ(screenText(44, 2, 20), "Life   : 60,000     ");
    EXPECT_EQ(screenText(44, 3, 20), "Magic  : 15,001     ");
    EXPECT_EQ(screenCell(9, 1).glyph, 0xDA);
    EXPECT_EQ(foregroundAt(9, 1), 4);
    EXPECT_EQ(screenRowTrimmed(12), " What do you wish to attempt?  Beserk");
  });
  script.keys("F").check([] {
    EXPECT_TRUE(screenShows(" The ball strikes him on his head, causing him to claw at his eyes."));
    EXPECT_TRUE(screenShows(" Recovering from his injuries, the dragon keeps its distance from you."));
    EXPECT_EQ(dragonLifeShown(), " Dragon Life: 122001");
    EXPECT_EQ(screenText(53, 3, 11), "5,001      ");
  });
  script.keys("W").check([] {
    EXPECT_TRUE(screenShows(" It causes massive damage, knocking it to the ground."));
    EXPECT_EQ(screenText(6, 9, 63), " But then, some do learn to breathe fire earlier than others...");
    EXPECT_EQ(foregroundAt(7, 9), 11);
    EXPECT_EQ(screenText(53, 2, 11), "36,001     ") << "60,000 - 23,999";
  });
  script.keys("B").check([] {
    EXPECT_TRUE(screenShows(" In an amazing show of agility you manage to strike the dragon in a critical"));
    EXPECT_TRUE(screenShows("flame erupts from his mouth and engulfs your body.  Your suffer serious"));
    EXPECT_EQ(screenText(5, 9, 70), std::string(70, ' ')) << "the note comes with the first breath only";
    EXPECT_EQ(dragonLifeShown(), " Dragon Life: 65003 ");
  });
  script.keys("B").check([] {
    EXPECT_TRUE(screenShows(" The dragon easily evades your attack by flying into the air as you charge"));
    EXPECT_TRUE(screenShows("fortunately the fire ball disipates before striking you."));
  });
  script.keys("B").keys("B").check([] {
    EXPECT_EQ(localRow(25).find("Dragon"), std::string::npos) << "the status bar is back over the dragon's life";
    EXPECT_NE(localRow(25).find("Vekhold   v1.10"), std::string::npos);
    EXPECT_TRUE(screenShows(" \xAF>Paused<\xAE"));
  });
  script.keys(" ").check([] {
    EXPECT_TRUE(screenShows(" The Vek-Lord grants you 50,000 magic, and 25,000 life.")) << screenDump();
    EXPECT_EQ(bytesSentSoFar().find("Dragon Life"), std::string::npos) << "the dragon's life is the sysop's alone";
  });
  script.keys(" ");
  duel(60000, 15001, 'M', draws, script);
  EXPECT_EQ(after.life, 8001 + 25000);
  EXPECT_EQ(after.magic, 1 + 50000);
  EXPECT_EQ(after.height, 50000);
  EXPECT_EQ(after.initiationPassed[0], 'Y');
  EXPECT_EQ(news(), newsItem(R"(   \lbHero\ye passed the first initiation today.\ye  As a reward The \cyVek-Lord\ye )"
                             R"(granted him \lr50,000\cy magic and \lg25,000\lb life.)"));
  EXPECT_TRUE(screenShows("Location               System")) << "the status panel is drawn again";
}

TEST_F(DragonDuel, DestroyNeedsAndSpends75000MagicAndEndsTheDuelAtOnce) {
  const struct {
    char gender;
    const char* rewarded;
  } cases[] = {{'M', "him"}, {'F', "her"}};
  for (const auto& c : cases) {
    duel(1000, 75000, c.gender, {initiationStarts}, Script().keys(" ").keys("D").check([] {
      EXPECT_TRUE(screenShows("  The Dragons wings turn to ashes.  No longer able to move quickly, it turns"));
      EXPECT_EQ(screenRowTrimmed(16), "") << "no strike back";
    }).keys(" ").keys(" "));
    EXPECT_EQ(after.magic, 0 + 50000);
    EXPECT_EQ(after.life, 1000 + 25000);
    EXPECT_EQ(after.initiationPassed[0], 'Y');
    EXPECT_EQ(news(), newsItem(std::string(R"(   \lcHero\lg destroyed the \yeVek-Lords\lg Dragon while passing )"
                                           R"(the first\lg Initiation.  The \yeVek-Lord\lg rewarded )") +
                               c.rewarded + R"( with \lr50,000\lg magic and \gr25,000\lg life.)"))
        << "Destroy's news line alone";
  }
}

// Short of magic for the spell: the refusal, nothing spent, and the dragon's strike, which leaves
// the climber at exactly 0 life or below it. Lost either way: life 0, 30,000 feet, half the magic.
TEST_F(DragonDuel, ShortOfMagicTheDragonStillStrikes) {
  const struct {
    char key;
    int32_t magic, life;
    int row9Column;
    const char *row9, *row10;
    int32_t magicAfter;
  } cases[] = {
      {'D', 74999, 13000, 6, "Theres a loud popping sound, but nothing else happens. \"Ha! Just a",
       "little short on magic?\" jeers The Vek-Lord.", 37499},
      {'F', 9999, 12999, 5, " \"With what Magic Points?\" quizzes the Vek-Lord.", "", 4999},
      {'W', 4999, 13000, 5, " \"Still short on Magic points I see... \" says the Vek-Lord.", "", 2499},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    duel(c.life, c.magic, 'M', {initiationStarts, /* tail */ 31, 0, /* news */ 0},
         Script().keys(" ").keys(std::string(1, c.key)).check([&] {
           EXPECT_EQ(screenText(c.row9Column, 9, static_cast<int>(strlen(c.row9))), c.row9);
           EXPECT_EQ(foregroundAt(c.row9Column + 1, 9), 12);
           EXPECT_EQ(screenText(5, 10, static_cast<int>(strlen(c.row10))), c.row10);
           EXPECT_TRUE(screenShows(" Whipping his tail around before you can react, the dragon catches you off"));
         }).keys(" ").check([] {
           EXPECT_TRUE(screenShows(" The Vek-Lord demotes you to 30,000 feet and removes half your magic points."));
           EXPECT_TRUE(screenShows(" \"A deserving fate for a weakling.\" laughs the Vek-Lord."));
         }).keys(" "));
    EXPECT_EQ(after.life, 0);
    EXPECT_EQ(after.height, 30000);
    EXPECT_EQ(after.magic, c.magicAfter);
    EXPECT_EQ(after.initiationPassed[0], 'N');
    EXPECT_EQ(news(), newsItem(R"(   \lrHero\lc failed the first initiation today.\cy  As a punishment the Vek-Lord )"
                               "demoted him and removed half his magic points."));
  }
}

// Five blows of the blade, each taking 34,999 of the dragon's 145,000 life, the dragon keeping
// its distance in between.
std::vector<int> fiveBlows() {
  std::vector<int> draws = {initiationStarts};
  for (int blow = 1; blow <= 5; ++blow) {
    draws.insert(draws.end(), {0, 4999});
    if (blow < 5) draws.push_back(81);
  }
  return draws;
}

TEST_F(DragonDuel, TheNewsOfTheOutcome) {
  const struct {
    bool wins;
    char gender;
    int draw;
    const char* line;
  } cases[] = {
      {true, 'F', 9, R"(   \lbHero\ye passed the first initiation today.\ye  As a reward The \cyVek-Lord\ye granted her )"
                     R"(\lr50,000\cy magic and \lg25,000\lb life.)"},
      {true, 'M', 5, R"(   \mgHero\lc was rewarded \lr50,000\lc magic and \lg25,000\lc life by the \yeVek-Lord\lc.)"},
      {false, 'M', 6, R"(   \yeHero\lc was \lrdestroyed\lc by the \yeVek-Lords\lc Dragon today. As a \lcpunishment, )"
                      R"(The \yeVek-Lord\lc demoted him and removed \lmhalf\lc his magic points.)"},
      {false, 'F', 9, R"(   \yeHero\lc was \lrdestroyed\lc by the \yeVek-Lords\lc Dragon today. As a \lcpunishment, )"
                      R"(The \yeVek-Lord\lc demoted her and removed \lmhalf\lc her magic points.)"},
      {false, 'F', 0, R"(   \lrHero\lc failed the first initiation today.\cy  As a punishment the Vek-Lord demoted )"
                      "her and removed half her magic points."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    std::vector<int> draws = c.wins ? fiveBlows() : std::vector<int>{initiationStarts, /* misses */ 35, /* jaws */ 61, 0};
    draws.push_back(c.draw);
    duel(c.wins ? 100000 : 8000, 0, c.gender, draws, Script().keys(" ").keys(c.wins ? "BBBBB" : "B").keys(" ").keys(" "));
    EXPECT_EQ(after.initiationPassed[0], c.wins ? 'Y' : 'N');
    EXPECT_EQ(news(), newsItem(c.line));
  }
}

}  // namespace
