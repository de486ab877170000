#include "door/spells/staffs.h"

#include <gtest/gtest.h>

#include <cstring>

#include "console/colours.h"
#include "door/door_state.h"
#include "testing/game_files.h"
#include "testing/spell_cast.h"

namespace {

class Staffs : public ::testing::Test, public SpellCastGame {};

// Inside a cast's `before`: the staffs given to the climber of that alias.
void holding(const std::string& alias, const std::vector<Staff>& staffs) {
  for (Staff s : staffs) staffHolder(door->gameState, s) = alias;
}

// At 100,000 feet with 10,000 life and magic and 10 turns left after the command's own, unless
// the test says otherwise.
Climber casterWith(int16_t turns = 10, int32_t height = 100000) {
  return {.alias = "Caster", .height = height, .magic = 10000, .life = 10000, .turns = turns};
}

// The target where there is one.
const Climber theOther = {.alias = "Other", .height = 100000, .magic = 5000, .life = 5000, .gender = 'F'};

TEST_F(Staffs, UseStaffsWithoutAStaffToUse) {
  const struct {
    std::vector<Staff> held;
    const char* line;
    const char* list;
  } cases[] = {
      {{}, " \"You do not have any Staffs!\" points out The Vek-Lord.", nullptr},
      {{Staff::gold, Staff::platinum}, " \"You do not have any Staffs that can be 'used'.\"",
       " You have the following Staffs :  Gold  Platinum"},
  };
  for (const auto& c : cases) {
    cast({.command = useStaffsCommand,
          .caster = casterWith(),
          .before = [&] { holding("Caster", c.held); },
          .check = [&] {
            EXPECT_EQ(onMessageLine(c.line, 9), c.line) << screenDump();
            if (c.list) {
              EXPECT_EQ(screenRowTrimmed(13), c.list);
              EXPECT_EQ(foregroundAt(35, 13), colour::yellow);
              EXPECT_EQ(foregroundAt(41, 13), colour::brown);
            }
          }});
    EXPECT_EQ(caster().turns, 10) << "the turn is spent";
  }
}

TEST_F(Staffs, TheLightningTakesUpTo30000LifeAnd20000Magic) {
  const struct {
    int32_t life, magic;
    int32_t lifeLeft, magicLeft;
    const char* damage;
    const char* noticed;
  } cases[] = {
      {25000, 15000, 0, 0, " Damage: 25,000 Life Points and 15,000 Magic Points.",
       "  spell on you.  Damage: 25,000 life and 15,000 magic points."},
      {50000, 40000, 20000, 20000, " Damage: 30,000 Life Points and 20,000 Magic Points.",
       "  spell on you.  Damage: 30,000 life and 20,000 magic points."},
      {-50, 0, -50, 0, " Damage: 0 Life Points and 0 Magic Points.",
       "  spell on you.  Damage: 0 life and 0 magic points."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.life);
    Climber target = theOther;
    target.life = c.life;
    target.magic = c.magic;
    target.shielded = 'Y';
    cast({.command = useStaffsCommand,
          .caster = casterWith(),
          .others = {target},
          .keys = Script().line("Other"),
          .platinumHolder = "Other",
          .before = [] { holding("Caster", {Staff::thunder}); },
          .check = [&] {
            EXPECT_TRUE(screenShows(" Each use costs you 5 turns.")) << screenDump();
            EXPECT_TRUE(screenShows(" Boom! In a flash the bolt of lightening strikes Other"));
            EXPECT_TRUE(screenShows(c.damage));
          }});
    EXPECT_EQ(other().life, c.lifeLeft);
    EXPECT_EQ(other().magic, c.magicLeft);
    EXPECT_EQ(caster().turns, 10 - 5);
    EXPECT_EQ(caster().magic, 10000) << "the staffs cost no magic";
    EXPECT_EQ(gameState.thunderUsesToday, 1);
    std::vector<EventNotice> n = notices();
    ASSERT_EQ(n.size(), 1u);
    EXPECT_EQ(n[0].line1, "  Caster Used the Staff of Thunder to cast a lightening");
    EXPECT_EQ(n[0].line2, c.noticed);
  }
}

TEST_F(Staffs, ThunderAndHeavenInOneCommand) {
  const struct {
    const char* name;
    const char* keys;
    int16_t turnsLeft;
    int32_t height;
    bool bolt;
  } cases[] = {
      {"the bolt skipped, the lift taken", "\rY", 20 - 15, 115000, false},
      {"both", "Other\rY", 20 - 5 - 15, 115000, true},
      {"the bolt, the lift declined", "Other\rN", 20 - 5, 100000, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Climber her = casterWith(20);
    her.gender = 'F';
    cast({.command = useStaffsCommand,
          .caster = her,
          .others = {theOther},
          .keys = Script().keys(c.keys),
          .before = [] { holding("Caster", {Staff::thunder, Staff::heaven}); },
          .check = [] { EXPECT_TRUE(screenShows(" Do you wish to use it : ")) << screenDump(); }});
    EXPECT_EQ(caster().turns, c.turnsLeft);
    EXPECT_EQ(caster().height, c.height);
    EXPECT_EQ(gameState.heavenUsesToday, c.height > 100000 ? 1 : 0);
    EXPECT_EQ(inTheNews(R"(   \yeCaster\wh climbed \lb15,000\wh feet up the mountain today.)"
                        "\r\n"
                        R"(    \lcWitnesses claim she used the Staff of Heaven.)"),
              c.height > 100000)
        << todaysNews();
    EXPECT_EQ(inTheNews(R"(   \lmCaster\wh cast a lightening bolt on \lmOther\wh.)"
                        "\r\n"
                        R"(    \lcWitnesses claim she used the Staff of Thunder.)"),
              c.bolt)
        << todaysNews();
  }
}

TEST_F(Staffs, TheBoltAsksAgainForItselfAndForNobody) {
  cast({.command = useStaffsCommand,
        .caster = casterWith(),
        .others = {theOther},
        .keys = Script().keys("CASTER\rNobody\r\r"),
        .before = [] { holding("Caster", {Staff::thunder}); },
        .check = [] {
          const char* self = " \"This does not work on yourself!?!\" says the astonished Vek-Lord";
          EXPECT_EQ(onMessageLine(self), self) << screenDump();
          EXPECT_TRUE(screenShows(" Climber not found!"));
        }});
  EXPECT_EQ(caster().turns, 10) << "a skip keeps the turn spent";
  EXPECT_EQ(other().life, 5000);
  EXPECT_EQ(gameState.thunderUsesToday, 0);
}

TEST_F(Staffs, EachStaffHasItsLimits) {
  const struct {
    const char* name;
    Staff staff;
    const char* held;
    int16_t turns;
    int32_t height;
    int usesToday;
    int row;
    const char* line;
  } cases[] = {
      {"thunder, 4 turns", Staff::thunder, " Thunder", 4, 100000, 0, 8,
       " \"You need at least 5 turns to use the Staff of Thunder\""},
      {"thunder, twice today", Staff::thunder, " Thunder", 50, 100000, 2, 8,
       " \"The Staff of Thunder must be recharged before being used again.\""},
      {"heaven, 14 turns", Staff::heaven, " Heaven", 14, 100000, 0, 9,
       " \"The Staff of Heaven requires 15 turns to use.\""},
      {"heaven at 226,001 feet", Staff::heaven, " Heaven", 50, 226001, 0, 9,
       " \"The Staff of Heaven cannot increase your height anymore.\""},
      {"heaven, the third use", Staff::heaven, " Heaven", 50, 100000, 2, 9,
       " \"The Staff of Heaven must be recharged before being used again.\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    cast({.command = useStaffsCommand,
          .caster = casterWith(c.turns, c.height),
          .before = [&] {
            holding("Caster", {c.staff});
            door->gameState.thunderUsesToday = door->gameState.heavenUsesToday = static_cast<uint8_t>(c.usesToday);
          },
          .check = [&] {
            EXPECT_EQ(onMessageLine(c.line, c.row), c.line) << screenDump();
            EXPECT_EQ(screenRowTrimmed(13), std::string(" You have the following Staffs : ") + c.held);
          }});
    EXPECT_EQ(caster().turns, c.turns);
    EXPECT_EQ(caster().height, c.height);
  }
}

TEST_F(Staffs, HeavenLiftsToThePeakAndNoFurther) {
  cast({.command = useStaffsCommand,
        .caster = casterWith(15, 226000),
        .keys = Script().keys("Y"),
        .before = [] {
          holding("Caster", {Staff::heaven});
          door->gameState.heavenUsesToday = 1;
        },
        .check = [] {
          EXPECT_TRUE(screenShows(" You have the Staff of Heaven - It requires 15 of your turns to activate"))
              << screenDump();
          EXPECT_TRUE(screenShows(" Zaaap... the Staff of Heaven transports you 15,000 feet up the Mountain."));
        }});
  EXPECT_EQ(caster().height, 241000);
  EXPECT_EQ(caster().turns, 0);
  EXPECT_EQ(gameState.heavenUsesToday, 2);
}

// ---- steal staff ----

// A steal of a staff from Other; the stalker costs the thief all his 10,000 magic.
Cast stealing(const std::string& keys, std::vector<int> draws = {}, std::function<void()> before = {}) {
  return {.command = stealStaffCommand,
          .caster = casterWith(10, 145000),
          .others = {theOther},
          .keys = Script().keys(keys),
          .draws = std::move(draws),
          .before = std::move(before)};
}

TEST_F(Staffs, TheStalkerTakesOnlyTheFirstStaffInTheOrderAndTheGameIsSavedAtOnce) {
  const struct {
    std::vector<Staff> held;
    Staff taken;
    std::vector<int> newsDraws;  // after the roll; Platinum's item has no draw
    const char* colourName;
    int colour;
    const char* news;
  } cases[] = {
      {{Staff::gold, Staff::platinum}, Staff::gold, {0}, "Gold.", colour::yellow,
       R"(   \lcIn the never ending struggle,\mg Caster\lc stole the Staff of \yeGold\lc off of \mgOther\lc.)"},
      {{Staff::gold}, Staff::gold, {6}, "Gold.", colour::yellow,
       R"(   \lmSurprising even the Vek-Lord,\lc Caster\lm stole the Staff of \yeGold\lm off of \lcOther\lm.)"},
      {{Staff::heaven, Staff::thunder}, Staff::thunder, {5}, "Thunder.", colour::white,
       R"(   \whTo the amazement of watchers \lbCaster\wh stole the Staff of Thunder off of \lbOther\wh.)"},
      {{Staff::thunder}, Staff::thunder, {9}, "Thunder.", colour::white,
       R"(   \lgDisplaying great agility \lcCaster\lg stole the Staff of \whThunder\lg off of \lcOther\lg.)"},
      {{Staff::heaven, Staff::platinum}, Staff::heaven, {0}, "Heaven.", colour::lightBlue,
       R"(   \lgThe power struggles continues as \whCaster\lg steals the Staff \lgof \lbHeaven\lg off of\wh Other\lg.)"},
      {{Staff::heaven}, Staff::heaven, {6}, "Heaven.", colour::lightBlue,
       R"(   \whCaster\lc stole the Staff of \lbHeaven\lc off of \whOther\lc.)"},
      {{Staff::platinum}, Staff::platinum, {}, "Platinum.", colour::brown,
       R"(   \cyCaster\gr was lucky enough to steal the Staff of \brPlatinum\gr off of \cyOther\gr.)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.news);
    std::vector<int> draws{85};
    draws.insert(draws.end(), c.newsDraws.begin(), c.newsDraws.end());
    Cast steal = stealing("Other\r", draws, [&] { holding("Other", c.held); });
    steal.check = [&] {
      int row = rowShowing(" Success! You managed to steal the staff of ");
      ASSERT_GT(row, 0) << screenDump();
      EXPECT_EQ(screenText(45, row, static_cast<int>(strlen(c.colourName))), c.colourName);
      EXPECT_EQ(foregroundAt(45, row), c.colour);
      GameState saved = loadGameState();
      EXPECT_EQ(staffHolder(saved, c.taken), "Caster") << "saved before the session ends";
      for (Staff s : c.held) {
        if (s != c.taken) {
          EXPECT_EQ(staffHolder(saved, s), "Other");
        }
      }
    };
    cast(steal);
    EXPECT_EQ(caster().magic, 0);
    EXPECT_EQ(caster().turns, 10);
    EXPECT_TRUE(inTheNews(c.news)) << todaysNews();
    std::vector<EventNotice> n = notices();
    ASSERT_EQ(n.size(), 1u);
    EXPECT_EQ(n[0].line1, std::string("  Caster stole your Staff of ") + c.colourName);
    EXPECT_EQ(n[0].line2, "");
  }
}

TEST_F(Staffs, TheStalkerMayFailOrFindNothing) {
  Cast failing = stealing("Other\r", {84}, [] { holding("Other", {Staff::thunder}); });
  failing.check = [] {
    EXPECT_TRUE(screenShows(" \"You were not able to steal a staff this time, try again!\" encourages"))
        << screenDump();
    EXPECT_TRUE(screenShows(" the Vek-Lord."));
  };
  cast(failing);
  EXPECT_EQ(gameState.thunderHolder, "Other");
  EXPECT_EQ(caster().magic, 0);
  std::vector<EventNotice> n = notices();
  ASSERT_EQ(n.size(), 1u);
  EXPECT_EQ(n[0].line1, "  Caster attempted to steal a staff but failed.");

  Cast nothingToFind = stealing("Other\r");
  nothingToFind.check = [] {
    EXPECT_TRUE(screenShows(" \"You know you might waste less Magic Points is you knew who had the staffs"))
        << screenDump();
    EXPECT_TRUE(screenShows("  first..\" Grins the Vek-Lord."));
  };
  cast(nothingToFind);
  EXPECT_EQ(caster().magic, 0) << "the stalker is paid all the same";
  EXPECT_TRUE(notices().empty());
}

TEST_F(Staffs, StealingFromTheVekLordIsPunished) {
  Cast punished = stealing("vek lord\r");
  punished.check = [] {
    EXPECT_TRUE(screenShows(" Zaaaaaappppp! A hugh lightening bolt hits you and knocks you 5000 feet down"))
        << screenDump();
    EXPECT_TRUE(screenShows(" the mountain.  It appears the Vek-Lord does not take kindly to thieves.... "));
  };
  cast(punished);
  EXPECT_EQ(caster().height, 140000);
  EXPECT_EQ(caster().magic, 10000);
  EXPECT_EQ(caster().turns, 10);
  EXPECT_EQ(gameState.thunderHolder, "VEK LORD");
  EXPECT_TRUE(inTheNews(
      R"(   \grCaster\lg attempted to steal from the \grVek-Lord\lg and was consequently \whseverely\lg punished.)"))
      << todaysNews();
}

TEST_F(Staffs, TheThiefIsNeverHisOwnVictim) {
  Cast own = stealing("cASTER\rNobody\rQ\r", {}, [] { holding("Caster", {Staff::gold}); });
  own.check = [] {
    EXPECT_TRUE(screenShows(" \"You have got to be kidding! Thats you - nimwit!?!\" says the Vek-Lord"))
        << screenDump();
    EXPECT_TRUE(screenShows(" in disbelief."));
    EXPECT_TRUE(screenShows(" Player Not Found"));
  };
  cast(own);
  EXPECT_EQ(caster().turns, 10 + 1) << "Q gives the turn back";
  EXPECT_EQ(caster().magic, 10000);
  EXPECT_EQ(gameState.goldHolder, "Caster");
}

// ---- from one call to the next ----

TEST_F(Staffs, AStaffStolenInOneCallHasItsNewHolderInTheNextAndInTheEditor) {
  seatForCalls({.alias = "Thief", .height = 150000, .magic = 20000},
               {{.alias = "Holder", .realName = "Holder User", .height = 100000, .magic = 5000, .life = 5000,
                 .gender = 'F'}});
  changeTables(game, [] { door->gameState.goldHolder = "Holder"; });
  // The draws: each turn's weather, and the steal's.
  Script theft = Script().keys("SS").line("Holder").check(
      [] { EXPECT_TRUE(screenShows(" Success! You managed to steal the staff of Gold.")) << screenDump(); });
  EXPECT_EQ(play("Thief", theft, {0, /* the stalker */ 85, /* the news */ 0, 0}).exitCode, 0);

  Script look = Script().keys("FS").check([] {
    EXPECT_EQ(screenText(39, 8, 17), "Gold     : Thief ") << screenDump();
    EXPECT_EQ(screenText(5, 8, 18), "Thunder : VEK LORD");
  });
  EXPECT_EQ(play("Thief", look, {0, 0}).exitCode, 0);

  ScriptedEditor sysop;
  sysop.gameDirectory = game.path;
  sysop.script.keys("4").check([] { EXPECT_EQ(screenText(32, 5, 6), "Thief ") << screenDump(); });
  sysop.script.esc().esc();
  EXPECT_EQ(runScriptedEditor(sysop).exitCode, 0);
}

}  // namespace
