#include "door/session/climb.h"

#include <gtest/gtest.h>

#include "console/console.h"
#include "data/climber_table.h"
#include "data/game_state.h"
#include "door/door_state.h"
#include "door/session/panels.h"
#include "door/session/status_panel.h"
#include "host/random.h"
#include "testing/game_files.h"

namespace {

struct ClimberSetUp {
  int32_t height = 50000;
  int32_t life = 100000;
  uint8_t position = 1;
  uint8_t elemental = 1;
  uint8_t cold = 0;
  char gender = 'M';
};

// Runs one climb in the lower panel with the given weather, keys and draws; the climber is slot 1.
// `atPrompt` runs when the amount is asked for (the keys' first one answers ascend or descend),
// `check` when the command is done.
ClimberRecord climb(const ClimberSetUp& start, int weather, const std::string& keys, std::vector<int> draws,
                    std::function<void()> check = {}, std::function<void()> atPrompt = {}) {
  GameDirectory game;
  createDataFiles(game);
  ClimberRecord after;
  Script script;
  if (atPrompt) script.keys(keys.substr(0, 1)).check(atPrompt).keys(keys.substr(1));
  else script.keys(keys);
  inGame(game, [&] {
    ClimberRecord& c = playAsNewClimber("Climber");
    c.height = start.height;
    c.life = start.life;
    c.position = start.position;
    c.elemental = start.elemental;
    c.cold = start.cold;
    c.gender = start.gender;
    door->session.weather = static_cast<uint8_t>(weather);
    drawStatusPanel();
    gotoXY(25, 1);
    for (int d : draws) forceRandomDraws({d});
    climbCommand();
    after = door->climbers[1];
    if (check) check();
  }, script);
  return after;
}

constexpr const char* ascend = "A";
constexpr const char* descend = "D";

TEST(Climb, CostsLifePerFootByHeightAndWeather) {
  const struct {
    const char* name;
    int32_t height;
    int weather;
    uint8_t position;
    const char* direction;
    int expectedCost;
  } cases[] = {
      {"below 5,000 in clear weather", 0, 0, 1, ascend, 4},
      {"5,000 in light rain", 5000, 2, 1, ascend, 6},
      {"35,000 in heavy rain", 35000, 6, 1, ascend, 7},
      {"80,000 in sunny weather", 80000, 12, 1, ascend, 8},
      {"99,999 suicidal", 99999, 19, 1, ascend, 12},
      {"100,000 hailing", 100000, 15, 1, ascend, 8},
      {"175,000 perfect", 175000, 18, 1, ascend, 5},
      {"east side one less", 175000, 18, 2, ascend, 4},
      {"descending halves", 99999, 19, 1, descend, 6},
      {"descending east", 99999, 19, 2, descend, 5},
      {"the east's discount down to 2", 0, 12, 2, ascend, 2},
      {"no discount at 2 on the east", 0, 18, 2, ascend, 2},
      {"descending perfect at the foot", 1000, 18, 2, descend, 1},
  };
  for (const auto& c : cases) {
    std::string expend;
    climb({c.height, 100000, c.position}, c.weather, std::string(c.direction) + "0\r", {99}, {},
          [&] { expend = screenRowTrimmed(rowShowing(" You will expend ")); });
    EXPECT_EQ(expend, " You will expend " + std::to_string(c.expectedCost) + " life points per foot to do this action.")
        << c.name;
  }
}

TEST(Climb, AscendingPaysTheWholeProductOfCostAndFeet) {
  // 3,500 feet at 12 a foot is more than 16 bits can hold. (In suicidal weather only the ascending
  // elemental gives such a climb a chance: 40 + 28 + 35 - 10.)
  ClimberRecord c = climb({85000, 100000, 1, 4}, 19, "A3500\r", {99});
  EXPECT_EQ(c.height, 88500);
  EXPECT_EQ(c.life, 100000 - 42000);
}

TEST(Climb, TheLimitIsTheSmallestOfDirectionLifeAndRoom) {
  const struct {
    const char* name;
    ClimberSetUp climber;
    const char* direction;
    const char* limitText;
  } cases[] = {
      {"ascending limit", {50000, 100000}, ascend, "(0-3500)"},
      {"descending limit", {50000, 100000}, descend, "(0-5000)"},
      {"life over cost", {50000, 4000}, ascend, "(0-800)"},
      {"room to the peak", {240000, 100000}, ascend, "(0-1000)"},
      {"ground below", {1200, 100000}, descend, "(0-1200)"},
      {"at the peak", {241000, 100000}, ascend, "(0-0)"},
  };
  for (const auto& c : cases) {
    bool shown = false;
    climb(c.climber, 12, std::string(c.direction) + "0\r", {99}, {}, [&] { shown = screenShows(c.limitText); });
    EXPECT_TRUE(shown) << c.name;
  }
}

TEST(Climb, AnAmountAboveTheLimitIsAskedForAgain) {
  ClimberRecord c = climb({50000, 100000}, 12, "A9999\r3000\r", {99});
  EXPECT_EQ(c.height, 53000);
}

TEST(Climb, OutcomesOfASuccessfulClimb) {
  const struct {
    const char* name;
    ClimberSetUp climber;
    const char* keys;
    const char* line;
    int32_t height;
  } cases[] = {
      {"the peak", {241000, 100000}, "A0\r", " The Vek-Lord Speaks : \" You have reached the peak mortal! \"", 241000},
      {"digging a hole", {0, 100000}, "D0\r", " \"What do you want to do, dig a hole?\"", 0},
      {"no spine", {5000, 100000}, "A\r", " \"A jelly fish has more spine than you!\" chants The Vek-Lord.", 5000},
      {"up", {5000, 100000}, "A1234\r", " You are able to scramble 1,234 feet up the mountain.", 6234},
      {"down", {5000, 100000}, "D1000\r", " You manage to lower yourself 1,000 feet down the mountain.", 4000},
  };
  for (const auto& c : cases) {
    std::string first;
    ClimberRecord after = climb(c.climber, 12, c.keys, {99}, [&] { first = screenRowTrimmed(13); });
    EXPECT_EQ(first, c.line) << c.name << ": output starts below the prompt's row";
    EXPECT_EQ(after.height, c.height) << c.name;
  }
}

TEST(Climb, ThePeakGivesTheTurnBack) {
  ClimberRecord c = climb({241000, 100000}, 12, "A0\r", {99});
  EXPECT_EQ(c.turns, 35 + 7 + 1);
}

TEST(Climb, TheMishapChance) {
  // The roll decides: a mishap happens when it is at most the chance.
  const struct {
    const char* name;
    ClimberSetUp climber;
    int weather;
    const char* keys;
    int chance;
  } cases[] = {
      {"base with 3,000 feet in perfect weather", {50000, 1000000}, 18, "A3000\r", 40 + 15 - 30},
      {"east side ascent", {50000, 1000000, 2}, 18, "A3000\r", 40 - 4 + 15 - 30},
      {"west side descent", {50000, 1000000, 4}, 18, "D3000\r", 40 - 4 + 15 - 30},
      {"ascending elemental", {50000, 1000000, 1, 4}, 18, "A3000\r", 40 - 10 + 15 - 30},
      {"a cold", {50000, 1000000, 1, 1, 1}, 18, "A3000\r", 40 + 10 + 15 - 30},
      {"small climb in suicidal weather", {50000, 1000000}, 19, "A100\r", 40 - 20 + 35},
      {"over 3,000 feet", {50000, 1000000}, 0, "A3001\r", 40 + 28 - 5},
  };
  for (const auto& c : cases) {
    // At the chance itself: a mishap (draws: roll, fall, loss, the descent's extra loss, story).
    bool down = c.keys[0] == 'D';
    std::vector<int> mishapDraws = down ? std::vector<int>{c.chance, 0, 0, 0, 3} : std::vector<int>{c.chance, 0, 0, 3};
    ClimberRecord fell = climb(c.climber, c.weather, c.keys, mishapDraws);
    EXPECT_EQ(fell.height, c.climber.height - 350) << c.name << " at " << c.chance;
    ClimberRecord rose = climb(c.climber, c.weather, c.keys, {c.chance + 1});
    EXPECT_NE(rose.height, c.climber.height - 350) << c.name << " above " << c.chance;
  }
}

TEST(Climb, AZeroFootClimbCanStillGoWrong) {
  // The chance is 0, so a roll of 0 is a mishap: 350 feet and Random(350) + 175 life.
  ClimberRecord c = climb({1000, 100000}, 12, "A0\r", {0, 0, 10, 3});
  EXPECT_EQ(c.height, 650);
  EXPECT_EQ(c.life, 100000 - 185);
}

TEST(Climb, MishapsNeverGoBelowTheGroundOrNoLife) {
  ClimberRecord c = climb({100, 100000}, 12, "D0\r", {0, 0, 300, 700, 1}, [] {
    EXPECT_TRUE(screenShows(" You fall 100 feet down the mountain, losing 1,175 life points!")) << screenDump();
  });
  EXPECT_EQ(c.height, 0);
  EXPECT_EQ(c.life, 100000 - (300 + 175 + 700));
  ClimberRecord poor = climb({50000, 20}, 12, "A1\r", {0, 0, 100, 3});
  EXPECT_EQ(poor.life, 0) << "the loss is capped at the life there is";
}

TEST(Climb, TheGustOfWindCostsLifeButNoHeight) {
  ClimberRecord c = climb({50000, 100000}, 12, "A2000\r", {0, 1000, 50, 2}, [] {
    EXPECT_TRUE(screenShows(" A strong gust of wind keeps you from gaining any ground, yet you still"));
    EXPECT_TRUE(screenShows(" You lose 725 life points!")) << screenDump();
  });
  EXPECT_EQ(c.height, 50000);
  EXPECT_EQ(c.life, 100000 - 725);
}

TEST(Climb, TheFourthStoryDependsOnTheGender) {
  bool his = false, hers = false;
  climb({50000, 100000, 1, 1, 0, 'M'}, 12, "A10\r", {0, 0, 0, 4}, [&] { his = screenShows("issue of Playboy"); });
  climb({50000, 100000, 1, 1, 0, 'F'}, 12, "A10\r", {0, 0, 0, 4}, [&] { hers = screenShows("issue of Playgirl"); });
  EXPECT_TRUE(his);
  EXPECT_TRUE(hers);
}

TEST(Climb, TooLittleLifeIsRefusedOnTheMessageLine) {
  ClimberRecord c = climb({50000, 3}, 12, "A", {}, [] {
    EXPECT_EQ(screenText(5, 8, 51), "The Vek Lord speaks: \"You need more life to climb!\"");
    EXPECT_EQ(foregroundAt(5, 8), 15);
  });
  EXPECT_EQ(c.turns, 42) << "the turn stays spent (the loop took it; nothing is given back)";
}

ClimberRecord move(uint8_t position, int32_t height, int32_t life, const std::string& keys,
                   std::function<void()> check = {}) {
  GameDirectory game;
  createDataFiles(game);
  ClimberRecord after;
  inGame(game, [&] {
    playAsNewClimber("Mover");
    door->climbers[1].position = position;
    door->climbers[1].height = height;
    door->climbers[1].life = life;
    drawStatusPanel();
    moveCommand();
    after = door->climbers[1];
    if (check) check();
  }, Script().keys(keys));
  return after;
}

TEST(Move, GoesToANeighbouringSideForATenthOfTheHeight) {
  const struct {
    const char* name;
    uint8_t from;
    const char* keys;
    uint8_t to;
    int32_t lifeLeft;
  } cases[] = {
      {"north to west", 1, "W", 4, 10000 - 1234}, {"north to east", 1, "e", 2, 10000 - 1234},
      {"south to west", 3, "\r", 4, 10000 - 1234}, {"west to north", 4, "N", 1, 10000 - 1234},
      {"east to south", 2, "s", 3, 10000 - 1234},  {"staying is free", 4, "T", 4, 10000},
      {"stay by the arrows", 1, "\x1b[C\x1b[C\r", 1, 10000},
  };
  for (const auto& c : cases) {
    ClimberRecord after = move(c.from, 12345, 10000, c.keys);
    EXPECT_EQ(after.position, c.to) << c.name;
    EXPECT_EQ(after.life, c.lifeLeft) << c.name;
  }
}

TEST(Move, OffersTheSidesBesideAndRefusesTheWeak) {
  move(4, 0, 5, "N", [] {
    EXPECT_TRUE(screenShows(" You are currently located on the West side of the mountain.")) << screenDump();
    EXPECT_TRUE(screenShows(" You can move to the North or to the South side of the mountain, at a cost"));
    EXPECT_TRUE(screenShows("of 0 life points."));
  });
  ClimberRecord weak = move(1, 100000, 9999, "", [] {
    EXPECT_EQ(screenText(5, 8, 64), " \"You do not appear to have the needed energy to move that far.\"");
  });
  EXPECT_EQ(weak.position, 1);
}

}  // namespace
