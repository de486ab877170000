#include "door/world/overlord_events.h"

#include <gtest/gtest.h>

#include "data/climber_table.h"
#include "data/event_notice.h"
#include "data/game_state.h"
#include "door/door_state.h"
#include "host/random.h"
#include "testing/climbers.h"
#include "testing/game_files.h"

namespace {

class Overlord : public ::testing::Test {
 protected:
  GameDirectory game;
  void SetUp() override { createDataFiles(game); }
};

struct Gift {
  const char* name;
  int r;
  int32_t height;
  char shielded;
  int32_t magic, life, newHeight;
  int16_t turns;
  char newShield;
  uint8_t cold;
  const char* line1Start;  // empty: the notice is the magic loss
};

TEST_F(Overlord, TheNightsGiftsAndMishaps) {
  const Gift cases[] = {
      {"top magic", 199, 0, 'N', 16000, 1000, 0, 20, 'N', 0, R"(\lc  "I hope \lr15,000)"},
      {"magic 15,000 from 180", 180, 0, 'N', 16000, 1000, 0, 20, 'N', 0, R"(\lc  "I hope)"},
      {"magic 10,000", 179, 0, 'N', 11000, 1000, 0, 20, 'N', 0, R"( \lc "Heres \lr10,000)"},
      {"magic 5,000", 110, 0, 'N', 6000, 1000, 0, 20, 'N', 0, R"(\lc  "\lr5,000)"},
      {"life 20,000", 109, 0, 'N', 1000, 21000, 0, 20, 'N', 0, R"(  "\lg20,000)"},
      {"life 10,000", 60, 0, 'N', 1000, 11000, 0, 20, 'N', 0, R"( \lc "I have granted you)"},
      {"a lift", 59, 100000, 'N', 1000, 1000, 110000, 20, 'N', 0, R"( \lc "I pulled you)"},
      {"too high for a lift", 45, 150000, 'N', 0, 1000, 150000, 20, 'N', 0, ""},
      {"ten turns", 39, 0, 'N', 1000, 1000, 0, 30, 'N', 0, R"( \lg "I granted you an extra)"},
      {"shield fails", 19, 0, 'Y', 1000, 1000, 0, 20, 'N', 0, R"( \lrYour magical shield)"},
      {"no shield to fail", 15, 0, 'N', 0, 1000, 0, 20, 'N', 0, ""},
      {"a cold", 14, 0, 'N', 1000, 1000, 0, 20, 'N', 1, R"( \lb You really feel sick today...)"},
      {"a cold from 7", 7, 0, 'N', 1000, 1000, 0, 20, 'N', 1, R"( \lb You really)"},
      {"magic lost, never below 0", 6, 0, 'N', 0, 1000, 0, 20, 'N', 0, ""},
  };
  for (const Gift& c : cases) {
    GameDirectory dir;
    createDataFiles(dir);
    inGame(dir, [&] {
      door->gameState = loadGameState();
      door->climbers = loadClimberTable();
      ClimberRecord& lucky = seat(
          1, {.alias = "Lucky", .height = c.height, .magic = 1000, .life = 1000, .shielded = c.shielded, .turns = 20});
      std::vector<int> draws{35, c.r};
      draws.insert(draws.end(), 49, 0);  // free slots: their draw is made and wasted
      for (int d : draws) forceRandomDraws({d});
      NoticeChanges notices;
      overlordGifts(notices);
      applyNoticeChanges(notices);
      EXPECT_EQ(forcedRandomDrawsLeft(), 0u) << c.name;
      EXPECT_EQ(lucky.magic, c.magic) << c.name;
      EXPECT_EQ(lucky.life, c.life) << c.name;
      EXPECT_EQ(lucky.height, c.newHeight) << c.name;
      EXPECT_EQ(lucky.turns, c.turns) << c.name;
      EXPECT_EQ(lucky.shielded, c.newShield) << c.name;
      EXPECT_EQ(lucky.cold, c.cold) << c.name;
    });
    std::string events = dir.read("Events.Vek");
    ASSERT_EQ(events.size(), 237u) << c.name;
    EventNotice notice = decodeEventNotice(events);
    EXPECT_EQ(notice.recipient, "Lucky");
    std::string start = *c.line1Start ? c.line1Start : R"(\lr  You seem to have lost 2,500 magic during the night.")";
    EXPECT_EQ(notice.line1.rfind(start, 0), 0u) << c.name << ": " << notice.line1;
  }
}

TEST_F(Overlord, AGiftIsDrawnOnlyBelow36) {
  inGame(game, [] {
    door->climbers = loadClimberTable();
    seat(1, {.alias = "Unlucky"});
    std::vector<int> draws(50, 36);
    for (int d : draws) forceRandomDraws({d});
    NoticeChanges notices;
    overlordGifts(notices);
    applyNoticeChanges(notices);
    EXPECT_EQ(forcedRandomDrawsLeft(), 0u);
  });
  EXPECT_EQ(game.read("Events.Vek").size(), 0u);
}

TEST_F(Overlord, RumoursAreRare) {
  const struct {
    std::vector<int> draws;
    const char* line;
  } cases[] = {
      {{84}, nullptr},
      {{85, 0}, R"(   \lcThe \yeVek-Lord\lc has gotten a cold.  He is in a bad mood today.)"},
      {{99, 2}, R"(   \lcThe \yeVek-Lord\lc has gotten a cold.  He is in a bad mood today.)"},
      {{99, 3}, R"(   \whA mysterious outbreak of the flu virus has occured.)"},
      {{99, 14}, R"(   \lcThe Vek-Lord\lb encourages all climbers to read the SL-VEK message base!)"},
      {{99, 26}, R"(   \lcThe Vek-Lord is looking for someone to help him in his duties...)"},
  };
  for (const auto& c : cases) {
    GameDirectory dir;
    createDataFiles(dir);
    std::string before = dir.read("TodayNew.Vek");
    inGame(dir, [&] {
      for (int d : c.draws) forceRandomDraws({d});
      overlordRumour();
    });
    std::string added = dir.read("TodayNew.Vek").substr(before.size());
    EXPECT_EQ(added, c.line ? std::string(c.line) + "\r\n@\r\n" : "") << c.draws[0];
  }
}

TEST_F(Overlord, ABoredOverlordGivesOneStaffADay) {
  Script script;
  script.check([] {
    EXPECT_TRUE(screenShows("  The Vek Lord becomes bored.  He gives you the Staff of Gold!")) << screenDump();
    EXPECT_EQ(foregroundAt(3, rowShowing("becomes bored")), 9);
  });
  script.keys(" ");
  inGame(game, [] {
    playAsNewClimber("Chosen", 2);
    forceRandomDraws({89, 95});  // thunder not given, gold given; heaven and platinum not tried
    overlordStaffGift();
    EXPECT_EQ(forcedRandomDrawsLeft(), 0u);
  }, script);
  GameState saved = decodeGameState(game.read("Game.Vek"));
  EXPECT_EQ(saved.goldHolder, "Chosen");
  EXPECT_EQ(saved.thunderHolder, "VEK LORD");
  EXPECT_EQ(saved.staffGivenToday, 1);
  EXPECT_NE(game.read("TodayNew.Vek").find("   \\lgThe Vek Lord Granted \\yeChosen\\lg the Staff of Gold.\r\n@\r\n"),
            std::string::npos);

  inGame(game, [] {
    playAsNewClimber("Late", 3);
    overlordStaffGift();  // a staff was given today: nothing is drawn
    EXPECT_EQ(door->gameState.goldHolder, "Chosen");
  });
}

TEST_F(Overlord, OnlyTheOverlordsStaffsAreGiven) {
  changeTables(game, [] { door->gameState.thunderHolder = "Stormy"; });
  inGame(game, [] {
    playAsNewClimber("Newcomer");
    forceRandomDraws({0, 0, 84});  // gold and heaven not given, platinum needs 85
    overlordStaffGift();
    EXPECT_EQ(forcedRandomDrawsLeft(), 0u) << "thunder, held by a climber, is not tried";
    EXPECT_EQ(door->gameState.staffGivenToday, 0);
  });
}

}  // namespace
