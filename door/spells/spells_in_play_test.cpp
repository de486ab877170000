// The spells cast on others as two players meet them on one game: the caster's call types the
// command at the prompt, and the target's next call shows what it did.
#include <gtest/gtest.h>

#include "door/door_state.h"
#include "testing/game_files.h"
#include "testing/session_harness.h"
#include "testing/spell_cast.h"

namespace {

class SpellsInPlay : public ::testing::Test, public SpellCastGame {};

// A turn draws the weather first: 0 keeps the weather, and the spell's draws follow.
TEST_F(SpellsInPlay, EachSpellReachesTheTargetsNextCall) {
  const struct {
    const char* command;
    Climber caster, target;
    const char* keys;  // after the command
    std::vector<int> draws;
    std::vector<std::string> shown;  // at the target's notices
    int penaltyPauses;
    std::function<void(const ClimberRecord&)> expect;
  } cases[] = {
      {"to", {.alias = "Caster", .height = 20000, .magic = 2500}, {.alias = "Target", .height = 50000}, "Target\r",
       {0, 200, 500, 250, 7},
       {"  Caster created a massive tornado and sent it hurdling at you!",
        " Damage Report: 3,000 Life points and 3,500 Feet."},
       0,
       [](const ClimberRecord& t) {
         EXPECT_EQ(t.life, 7000);
         EXPECT_EQ(t.height, 46500);
       }},
      {"dr", {.alias = "Caster", .height = 60000, .magic = 2500}, {.alias = "Target", .height = 50000, .magic = 20000},
       "Target\r", {0, 0, 0}, {"  Caster's stalker drained 5,000 magic", " points from you!"}, 0,
       [](const ClimberRecord& t) { EXPECT_EQ(t.magic, 15000); }},
      {"dm", {.alias = "Caster", .height = 230000, .magic = 100000}, {.alias = "Target", .height = 100000}, "Target\r",
       {0}, {"  Caster used his massive power to have you demoted 20,000 feet", " down the mountain."}, 0,
       [](const ClimberRecord& t) { EXPECT_EQ(t.height, 80000); }},
      {"ib", {.alias = "Caster", .height = 241000, .magic = 25000}, {.alias = "Target", .height = 100000}, "Target\r",
       {0, 50}, {"  Caster froze you in a block of Ice."}, 1,
       [](const ClimberRecord& t) {
         EXPECT_EQ(t.turns, 1) << "all but one turn spent thawing";
         EXPECT_EQ(t.iceBlocked, 0);
       }},
      {"vi", {.alias = "Caster", .height = 120000, .magic = 10000}, {.alias = "Target", .height = 100000}, "Target\r",
       {0}, {"  Damn mountain air - You have come down with a Cold"}, 0,
       [](const ClimberRecord& t) { EXPECT_EQ(t.cold, 1); }},
      {"ba", {.alias = "Caster", .height = 200000, .magic = 50000}, {.alias = "Target", .height = 100000}, "Target\r",
       {0}, {"  Caster Banished you from the Mountain for a day."}, 0,
       [](const ClimberRecord& t) {
         EXPECT_EQ(t.banished, 1) << "kept for the first call of another day";
         EXPECT_EQ(t.turns, 10);
       }},
      {"de", {.alias = "Caster", .height = 241000, .magic = 1000000}, {.alias = "Target", .height = 100000}, "Target\rY",
       {0, 0, 0}, {"  Caster cast the DESTROY spell on you, you were totally"}, 0,
       [](const ClimberRecord& t) {
         EXPECT_EQ(t.height, 0);
         EXPECT_EQ(t.life, 0);
       }},
      {"av", {.alias = "Caster", .height = 200000, .magic = 25000}, {.alias = "Target", .height = 125000}, "", {0, 3, 0, 0},
       {"  Caster created an Avalanche in the Snowy regions...", "Damage Report: You fell 2,500 feet and lost 3,000 life."},
       0, [](const ClimberRecord& t) { EXPECT_EQ(t.height, 122500); }},
      {"rs", {.alias = "Caster", .height = 90000, .magic = 7500}, {.alias = "Target", .height = 15000}, "", {0, 3, 0, 0},
       {"  Caster created a rock slide in the lower regions...", "Damage Report: You fell 1,700 feet and lost 2,000 life."},
       0, [](const ClimberRecord& t) { EXPECT_EQ(t.height, 13300); }},
  };
  for (const auto& c : cases) {
    seatForCalls(c.caster, {c.target});
    RunResult cast = play("Caster", Script().keys(c.command).keys(c.keys), c.draws);
    EXPECT_EQ(cast.exitCode, 0) << c.command << "\n" << screenDump();
    NextEntry next = nextEntry("Target", c.penaltyPauses);
    for (const std::string& line : c.shown) {
      EXPECT_NE(next.notices.find(line + "\n"), std::string::npos) << c.command << ": " << line << "\n" << next.notices;
    }
    c.expect(next.record);
  }
}

TEST_F(SpellsInPlay, ABanishedTargetLosesTheNextDay) {
  seatForCalls({.alias = "Caster", .height = 200000, .magic = 50000},
               {{.alias = "Target", .height = 100000, .magic = 1000}});
  EXPECT_EQ(play("Caster", Script().keys("BA").line("Target"), {0}).exitCode, 0);
  changeTables(game, [] { door->climbers[2].daysAway = 1; });  // as the day's maintenance leaves him
  // The night's rest; the banishment ends the day before the staff gift is tried for.
  NextEntry next = nextEntry("Target", 1, {0, 0});
  EXPECT_NE(next.notices.find("  Caster Banished you from the Mountain for a day.\n"), std::string::npos) << next.notices;
  EXPECT_EQ(next.record.turns, 0);
  EXPECT_EQ(next.record.banished, 0);
}

// Each refusal shows its own line and costs no turn: too low first, then high enough but without
// the magic.
TEST_F(SpellsInPlay, RefusalsAtThePromptCostNoTurn) {
  const char* const commands[] = {"TO", "DR", "DM", "IB", "VI", "BA", "DE", "AV", "RS"};
  const char* const tooLow[] = {
      " The Vek-Lord speaks : \"Try again when you are higher up!\"",
      " \"Maybe when you are higher up...\" speaks the Vek-Lord.",
      " The Vek Lord : \"You have yet to learn this spell!",
      " The Vek-Lord thunders : \"Climb higher first!\"",
      " The Vek-Lord thunders : \"Climb higher first!\"",
      " \"Just a little higher Mortal...\" speaks the Vek-Lord. ",
      " A voice from above: \"This is not the peak of the mountain!\"",
      " \"Yes, Yes... and I assume you think you are high enough?\"",
      " \"You again???\" Smirks The Vek-Lord.",
  };
  const char* const tooPoor[] = {
      "\"With what magic points?\" quizes The Vek-Lord.",
      " The Vek-Lord : \"Do you expect me to give you the points?\"",
      " \"And with what magic do you plan to do this with?\" asks the Vek-Lord.",
      " \"Last I knew 0 did no equal 25,000!\"",
      " The Vek-Lord speaks: \" You are lacking something... and not just magic points.",
      " Your Humble Lord : \"You need a few more Magic points.\" ",
      " \"0 magic is not enough!\"",
      " \"What?? Do you want a loan on magic as well?\" asks The Vek-Lord.",
      " \"What?? Do you want a loan on magic as well?\" asks The Vek-Lord.",
  };
  for (int32_t height : {0, 241000}) {
    const char* const* lines = height == 0 ? tooLow : tooPoor;
    seatForCalls({.alias = "Caster", .height = height, .magic = 0}, {{.alias = "Target", .height = 100000}});
    Script script;
    for (int k = 0; k < 9; ++k) {
      std::string line = lines[k];
      script.keys(commands[k]).check([line, k, commands] {
        EXPECT_TRUE(screenShows(line)) << commands[k] << "\n" << screenDump();
      });
    }
    EXPECT_EQ(play("Caster", script).exitCode, 0);
    EXPECT_EQ(decodeClimber(game.read("Scores.Vek").substr(0, climberRecordSize)).turns, 10) << height;
  }
}

}  // namespace
