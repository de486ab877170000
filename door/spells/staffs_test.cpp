#include "door/spells/staffs.h"

#include <cstring>

#include "console/colours.h"
#include "door/spells/casting_test.h"

namespace {

using Staffs = Casting;

void holding(ClimberRecord& climber, const std::vector<Staff>& staffs) {
  for (Staff s : staffs) staffHolder(door->gameState, s) = climber.alias;
}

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
    cast(
        useStaffsCommand, [&](ClimberRecord& caster, ClimberRecord&) { holding(caster, c.held); }, "", {},
        [&] {
          EXPECT_EQ(onMessageLine(c.line, 9), c.line) << screenDump();
          if (c.list) {
            EXPECT_EQ(screenRowTrimmed(13), c.list);
            EXPECT_EQ(foregroundAt(35, 13), colour::yellow);
            EXPECT_EQ(foregroundAt(41, 13), colour::brown);
          }
        });
    EXPECT_EQ(me.turns, turnsBefore) << "the turn is spent";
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
    game.write("Events.Vek", "");
    cast(
        useStaffsCommand,
        [&](ClimberRecord& caster, ClimberRecord& target) {
          holding(caster, {Staff::thunder});
          target.life = c.life;
          target.magic = c.magic;
          target.shielded = 'Y';
          door->gameState.platinumHolder = "Other";
        },
        "Other\r", {},
        [&] {
          EXPECT_TRUE(screenShows(" Each use costs you 5 turns.")) << screenDump();
          EXPECT_TRUE(screenShows(" Boom! In a flash the bolt of lightening strikes Other"));
          EXPECT_TRUE(screenShows(c.damage));
        });
    EXPECT_EQ(other.life, c.lifeLeft);
    EXPECT_EQ(other.magic, c.magicLeft);
    EXPECT_EQ(me.turns, turnsBefore - 5);
    EXPECT_EQ(me.magic, 10000) << "the staffs cost no magic";
    EXPECT_EQ(state.thunderUsesToday, 1);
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
  } cases[] = {
      {"the bolt skipped, the lift taken", "\rY", 20 - 15, 115000},
      {"both", "Other\rY", 20 - 5 - 15, 115000},
      {"the bolt, the lift declined", "Other\rN", 20 - 5, 100000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    cast(
        useStaffsCommand,
        [](ClimberRecord& caster, ClimberRecord&) {
          caster.turns = 20;
          caster.gender = 'F';
          holding(caster, {Staff::thunder, Staff::heaven});
        },
        c.keys, {}, [] { EXPECT_TRUE(screenShows(" Do you wish to use it : ")) << screenDump(); });
    EXPECT_EQ(me.turns, c.turnsLeft);
    EXPECT_EQ(me.height, c.height);
    EXPECT_EQ(state.heavenUsesToday, c.height > 100000 ? 1 : 0);
  }
  EXPECT_TRUE(inTheNews(R"(   \yeCaster\wh climbed \lb15,000\wh feet up the mountain today.)"
                        "\r\n"
                        R"(    \lcWitnesses claim she used the Staff of Heaven.)"))
      << todaysNews();
  EXPECT_TRUE(inTheNews(R"(   \lmCaster\wh cast a lightening bolt on \lmOther\wh.)"
                        "\r\n"
                        R"(    \lcWitnesses claim she used the Staff of Thunder.)"));
}

TEST_F(Staffs, TheBoltAsksAgainForItselfAndForNobody) {
  cast(
      useStaffsCommand, [](ClimberRecord& caster, ClimberRecord&) { holding(caster, {Staff::thunder}); }, "CASTER\rNobody\r\r",
      {},
      [] {
        const char* self = " \"This does not work on yourself!?!\" says the astonished Vek-Lord";
        EXPECT_EQ(onMessageLine(self), self) << screenDump();
        EXPECT_TRUE(screenShows(" Climber not found!"));
      });
  EXPECT_EQ(me.turns, turnsBefore) << "a skip keeps the turn spent";
  EXPECT_EQ(other.life, 5000);
  EXPECT_EQ(state.thunderUsesToday, 0);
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
    cast(
        useStaffsCommand,
        [&](ClimberRecord& caster, ClimberRecord&) {
          caster.turns = c.turns;
          caster.height = c.height;
          holding(caster, {c.staff});
          door->gameState.thunderUsesToday = door->gameState.heavenUsesToday = static_cast<uint8_t>(c.usesToday);
        },
        "", {},
        [&] {
          EXPECT_EQ(onMessageLine(c.line, c.row), c.line) << screenDump();
          EXPECT_EQ(screenRowTrimmed(13), std::string(" You have the following Staffs : ") + c.held);
        });
    EXPECT_EQ(me.turns, c.turns);
    EXPECT_EQ(me.height, c.height);
  }
}

TEST_F(Staffs, HeavenLiftsToThePeakAndNoFurther) {
  cast(
      useStaffsCommand,
      [](ClimberRecord& caster, ClimberRecord&) {
        caster.turns = 15;
        caster.height = 226000;
        holding(caster, {Staff::heaven});
        door->gameState.heavenUsesToday = 1;
      },
      "Y", {},
      [] {
        EXPECT_TRUE(screenShows(" You have the Staff of Heaven - It requires 15 of your turns to activate"))
            << screenDump();
        EXPECT_TRUE(screenShows(" Zaaap... the Staff of Heaven transports you 15,000 feet up the Mountain."));
      });
  EXPECT_EQ(me.height, 241000);
  EXPECT_EQ(me.turns, 0);
  EXPECT_EQ(state.heavenUsesToday, 2);
}

// ---- steal staff ----

void thief(ClimberRecord& caster, ClimberRecord&) {
  caster.height = 145000;
  caster.magic = 10000;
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
    game.write("Events.Vek", "");
    std::vector<int> draws{85};
    draws.insert(draws.end(), c.newsDraws.begin(), c.newsDraws.end());
    cast(
        stealStaffCommand,
        [&](ClimberRecord& caster, ClimberRecord& target) {
          thief(caster, target);
          holding(target, c.held);
        },
        "Other\r", draws,
        [&] {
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
        });
    EXPECT_EQ(me.magic, 0);
    EXPECT_EQ(me.turns, turnsBefore);
    EXPECT_TRUE(inTheNews(c.news)) << todaysNews();
    std::vector<EventNotice> n = notices();
    ASSERT_EQ(n.size(), 1u);
    EXPECT_EQ(n[0].line1, std::string("  Caster stole your Staff of ") + c.colourName);
    EXPECT_EQ(n[0].line2, "");
  }
}

TEST_F(Staffs, TheStalkerMayFailOrFindNothing) {
  cast(
      stealStaffCommand,
      [](ClimberRecord& caster, ClimberRecord& target) {
        thief(caster, target);
        holding(target, {Staff::thunder});
      },
      "Other\r", {84},
      [] {
        EXPECT_TRUE(screenShows(" \"You were not able to steal a staff this time, try again!\" encourages"))
            << screenDump();
        EXPECT_TRUE(screenShows(" the Vek-Lord."));
      });
  EXPECT_EQ(state.thunderHolder, "Other");
  EXPECT_EQ(me.magic, 0);
  std::vector<EventNotice> n = notices();
  ASSERT_EQ(n.size(), 1u);
  EXPECT_EQ(n[0].line1, "  Caster attempted to steal a staff but failed.");

  game.write("Events.Vek", "");
  cast(stealStaffCommand, thief, "Other\r", {}, [] {
    EXPECT_TRUE(screenShows(" \"You know you might waste less Magic Points is you knew who had the staffs"))
        << screenDump();
    EXPECT_TRUE(screenShows("  first..\" Grins the Vek-Lord."));
  });
  EXPECT_EQ(me.magic, 0) << "the stalker is paid all the same";
  EXPECT_TRUE(notices().empty());
}

TEST_F(Staffs, StealingFromTheVekLordIsPunished) {
  cast(stealStaffCommand, thief, "vek lord\r", {}, [] {
    EXPECT_TRUE(screenShows(" Zaaaaaappppp! A hugh lightening bolt hits you and knocks you 5000 feet down"))
        << screenDump();
    EXPECT_TRUE(screenShows(" the mountain.  It appears the Vek-Lord does not take kindly to thieves.... "));
  });
  EXPECT_EQ(me.height, 140000);
  EXPECT_EQ(me.magic, 10000);
  EXPECT_EQ(me.turns, turnsBefore);
  EXPECT_EQ(state.thunderHolder, "VEK LORD");
  EXPECT_TRUE(inTheNews(
      R"(   \grCaster\lg attempted to steal from the \grVek-Lord\lg and was consequently \whseverely\lg punished.)"))
      << todaysNews();
}

TEST_F(Staffs, TheThiefIsNeverHisOwnVictim) {
  cast(
      stealStaffCommand,
      [](ClimberRecord& caster, ClimberRecord& target) {
        thief(caster, target);
        holding(caster, {Staff::gold});
      },
      "cASTER\rNobody\rQ\r", {},
      [] {
        EXPECT_TRUE(screenShows(" \"You have got to be kidding! Thats you - nimwit!?!\" says the Vek-Lord"))
            << screenDump();
        EXPECT_TRUE(screenShows(" in disbelief."));
        EXPECT_TRUE(screenShows(" Player Not Found"));
      });
  EXPECT_EQ(me.turns, turnsBefore + 1) << "Q gives the turn back";
  EXPECT_EQ(me.magic, 10000);
  EXPECT_EQ(state.goldHolder, "Caster");
}

// ---- from one call to the next ----

TEST_F(Staffs, AStaffStolenInOneCallHasItsNewHolderInTheNextAndInTheEditor) {
  theCallersClimber("Thief", [](ClimberRecord& c) {
    c.height = 150000;
    c.magic = 20000;
    initNewClimber(door->climbers, 2, "Holder User", door->gameState);
    onTheMountain(2, "Holder", 'F', 5000);
    door->gameState.goldHolder = "Holder";
  });
  // The draws: the opening menu's rumour, then each turn's weather.
  ScriptedCall theft = toThePrompt();
  theft.draws = {0, 0, /* the stalker */ 85, /* the news */ 0, 0};
  theft.script.keys("SS").line("Holder").check(
      [] { EXPECT_TRUE(screenShows(" Success! You managed to steal the staff of Gold.")) << screenDump(); });
  theft.script.keys("exY").keys("E");
  EXPECT_EQ(runScriptedCall(theft).exitCode, 0);

  ScriptedCall look = toThePrompt();
  look.draws = {0, 0, 0};
  look.script.keys("FS").check([] {
    EXPECT_EQ(screenText(39, 8, 17), "Gold     : Thief ") << screenDump();
    EXPECT_EQ(screenText(5, 8, 18), "Thunder : VEK LORD");
  });
  look.script.keys("exY").keys("E");
  EXPECT_EQ(runScriptedCall(look).exitCode, 0);

  ScriptedEditor sysop;
  sysop.gameDirectory = game.path;
  sysop.script.keys("4").check([] { EXPECT_EQ(screenText(32, 5, 6), "Thief ") << screenDump(); });
  sysop.script.esc().esc();
  EXPECT_EQ(runScriptedEditor(sysop).exitCode, 0);
}

}  // namespace
