#include "door/spells/fight.h"

#include <gtest/gtest.h>

#include "console/console.h"
#include "data/climber_table.h"
#include "data/event_notice.h"
#include "data/game_state.h"
#include "door/door_state.h"
#include "door/session/status_panel.h"
#include "host/random.h"
#include "testing/climbers.h"
#include "testing/game_files.h"

namespace {

struct Fighter {
  const char* alias;
  int32_t life;
  int32_t height;
  char gender = 'M';
  char shielded = 'N';
  uint8_t iceBlocked = 0;
  int32_t magic = 800;

  Climber climber() const {
    return {.alias = alias, .height = height, .magic = magic, .life = life, .gender = gender, .shielded = shielded,
            .iceBlocked = iceBlocked};
  }
};

class Fight : public ::testing::Test {
 protected:
  GameDirectory game;
  ClimberRecord caster, target;
  void SetUp() override { createDataFiles(game); }

  // The caster in slot 1 and a target in slot 2; runs FI (or OT) with the keys.
  void run(const Fighter& me, const Fighter& other, const std::string& keys, std::vector<int> draws = {},
           void (*command)() = fightCommand, std::function<void()> check = {}) {
    inGame(game, [&] {
      playAsNewClimber(me.alias);
      seat(1, me.climber());
      seat(2, other.climber());
      saveGameState(door->gameState);
      drawStatusPanel();
      for (int d : draws) forceRandomDraws({d});
      command();
      caster = door->climbers[1];
      target = door->climbers[2];
      if (check) check();
    }, Script().keys(keys));
  }
  std::vector<EventNotice> notices() {
    std::vector<EventNotice> all;
    inGame(game, [&] { all = loadEventNotices(); });
    return all;
  }
  std::string todaysNews() { return game.read("TodayNew.Vek"); }
};

TEST_F(Fight, TheWinnerPaysTheFeeAndTheLosersLife) {
  run({"Brute", 5000, 50000}, {"Victim", 4900, 50300, 'F'}, "victim\r");
  EXPECT_TRUE(screenShows(" You totally massacre Victim.  You then pick her up and ")) << screenDump();
  EXPECT_TRUE(screenShows(" Victim loses all her life and you lose 4,900 points."));
  EXPECT_EQ(caster.life, 0) << "5,000 - 100 - 4,900";
  EXPECT_EQ(target.life, 0);
  EXPECT_EQ(target.height, 35300);
  EXPECT_EQ(caster.turns, 10) << "the turn the loop took stays spent";
  std::vector<EventNotice> n = notices();
  ASSERT_EQ(n.size(), 1u);
  EXPECT_EQ(n[0].recipient, "Victim");
  EXPECT_EQ(n[0].line1, "  Brute totally massacred you in a fight. You lost all life");
  EXPECT_EQ(n[0].line2, "   and were shot down the mountain 15,000 feet!");
  EXPECT_NE(todaysNews().find("   \\lgBrute\\lc brutally massacred \\cyVictim \\lcin a fight.  He then pitched Victim "
                              "\\ye15,000\\lc feet down the mountain.\r\n@\r\n"),
            std::string::npos);
}

TEST_F(Fight, AWinCanLeaveTheCasterBelowZero) {
  run({"Brute", 150, 50000}, {"Victim", 100, 50000}, "Victim\r");
  EXPECT_EQ(caster.life, -50);
}

TEST_F(Fight, EqualLifeLosesAndTheTargetLosesWhatTheCasterHadLeft) {
  run({"Brave", 3000, 50000, 'F'}, {"Tough", 3000, 49500}, "T\rY");
  EXPECT_EQ(caster.life, 0);
  EXPECT_EQ(caster.height, 30000);
  EXPECT_EQ(target.life, 100) << "3,000 - (3,000 - 100)";
  std::vector<EventNotice> n = notices();
  ASSERT_EQ(n.size(), 1u);
  EXPECT_EQ(n[0].line1, "  Brave atacked you. You won the fight losing 2,900 life points.");
  EXPECT_EQ(n[0].line2, "   You then tossed her 20,000 feet down the mountain for fun.");
  EXPECT_NE(todaysNews().find("   \\grBrave\\cy tried to attack \\grTough\\cy but \\cymiserably lost"), std::string::npos);
}

TEST_F(Fight, ACasterWith100LifeWhoLosesCostsTheTargetNothing) {
  run({"Weak", 100, 50000}, {"Strong", 9000, 50000}, "Strong\r");
  EXPECT_EQ(caster.life, 0);
  EXPECT_EQ(target.life, 9000);
}

TEST_F(Fight, RefusalsGiveTheTurnBack) {
  const struct {
    const char* name;
    Fighter me, other;
    const char* keys;
    const char* line;
  } cases[] = {
      {"too low", {"Me", 5000, 39999}, {"You", 10, 39999}, "",
       " \"Fighting is not recommended at your current height!\" Laughs the Vek-Lord."},
      {"too weak", {"Me", 99, 50000}, {"You", 10, 50000}, "",
       " \"How do you expect to win with only 99 life points?\"  Asks the Vek-Lord?"},
      {"out of range", {"Me", 5000, 50000}, {"You", 10, 50501}, "You\r", " That player is not +/- 500 feet from you! "},
      {"cancelled", {"Me", 5000, 50000}, {"You", 10, 50000}, "\r", nullptr},
      {"Q cancels", {"Me", 5000, 50000}, {"You", 10, 50000}, "q\r", nullptr},
  };
  for (const auto& c : cases) {
    run(c.me, c.other, c.keys);
    EXPECT_EQ(caster.turns, 11) << c.name;
    EXPECT_EQ(target.life, 10) << c.name;
    if (c.line) {
      EXPECT_TRUE(screenShows(c.line)) << c.name << "\n" << screenDump();
    }
  }
}

TEST_F(Fight, ExactlyFiveHundredFeetAwayIsInRange) {
  run({"Me", 5000, 50000}, {"You", 10, 49500}, "You\r");
  EXPECT_EQ(target.life, 0);
}

TEST_F(Fight, NamingYourselfCostsOnlyThePunch) {
  run({"Dummy", 5000, 50000}, {"Other", 10, 50000}, "dUMMY\r", {1000}, fightCommand, [] {
    EXPECT_TRUE(screenShows(" You punch yourself wildly in the face, gee that hurts! "));
    EXPECT_TRUE(screenShows(" Wow, that was great, it cost you 1,500 life points... ")) << screenDump();
    EXPECT_TRUE(screenShows(" The Vek-Lord appears faintly amused by your stupidity."));
  });
  EXPECT_EQ(caster.life, 3500);
  EXPECT_EQ(caster.turns, 10);
  run({"Dummy", 700, 50000}, {"Other", 10, 50000}, "Dummy\r", {1499});
  EXPECT_EQ(caster.life, 0) << "the punch costs at most the life there is";
}

TEST_F(Fight, ProtectionsInTheirOrder) {
  const struct {
    const char* name;
    Fighter other;
    bool platinum;
    const char* line;
    const char* notice1;
  } cases[] = {
      {"platinum before all", {"Safe", 10, 50000, 'M', 'Y', 1}, true,
       " This player holds the Staff of Platinum - A fight would be suicide!",
       "  Me tried to fight you, but you held the Staff of"},
      {"ice before the shield", {"Safe", 10, 50000, 'F', 'Y', 1}, false,
       " This player is frozen in a block of ice, you cannot fight her!",
       "  Me tried to fight you, but you were frozen"},
      {"the shield", {"Safe", 10, 50000, 'M', 'Y', 0}, false, " Safe appears to be protected by a magical shield",
       "  Me tried to fight you, but you were protected"},
  };
  for (const auto& c : cases) {
    GameDirectory dir;
    createDataFiles(dir);
    if (c.platinum) changeTables(dir, [] { door->gameState.platinumHolder = "Safe"; });
    game.write("Game.Vek", dir.read("Game.Vek"));
    game.write("Events.Vek", "");
    run({"Me", 5000, 50000}, c.other, "Safe\r");
    EXPECT_TRUE(screenShows(c.line)) << c.name << "\n" << screenDump();
    EXPECT_TRUE(screenShows(" You aproach Safe and draw your dagger..... ")) << c.name;
    EXPECT_EQ(target.life, 10) << c.name;
    EXPECT_EQ(caster.life, 5000) << c.name;
    std::vector<EventNotice> n = notices();
    ASSERT_EQ(n.size(), 1u) << c.name;
    EXPECT_EQ(n[0].line1, c.notice1) << c.name;
  }
}

TEST_F(Fight, ThePlatinumHolderIsTheCallsOwn) {
  // The copy in memory says the target holds the staff; the file (as no file can while the call
  // holds the game) says the overlord does.
  inGame(game, [] {
    playAsNewClimber("Me");
    seat(1, {.alias = "Me", .height = 50000, .life = 5000});
    seat(2, {.alias = "Safe", .height = 50000, .life = 10});
    door->gameState.platinumHolder = "Safe";
    drawStatusPanel();
    fightCommand();
    EXPECT_EQ(door->climbers[2].life, 10);
    EXPECT_EQ(door->gameState.platinumHolder, "Safe");
  }, Script().keys("Safe\r"));
}

TEST_F(Fight, OthersCostsFiftyMagicAndNeedsTwoThousandFeet) {
  run({"Looker", 100, 2000}, {"Seen", 10, 5000}, " ", {}, othersCommand, [] {
    EXPECT_TRUE(screenShows("Seen")) << screenDump();
  });
  EXPECT_EQ(caster.magic, 750);
  EXPECT_EQ(caster.turns, 10);
  run({"Looker", 100, 1999}, {"Seen", 10, 5000}, "", {}, othersCommand);
  EXPECT_EQ(caster.turns, 11);
  EXPECT_TRUE(screenShows(" \"Your still not high enough.. \" Mumbles the Vek-Lord."));
}

}  // namespace
