// Whole calls through Play: entering, the turn loop and leaving, through the scripted harness.
#include <gtest/gtest.h>

#include "console/text.h"
#include "data/climber_table.h"
#include "data/elementals.h"
#include "data/event_notice.h"
#include "data/game_state.h"
#include "door/door_state.h"
#include "host/random.h"
#include "testing/climbers.h"
#include "testing/game_files.h"

namespace {

constexpr const char* prompt = "(?=Help\\[Enter]=Status): ";

// The caller's climber "Climber" in slot 4, as `climber` describes him otherwise; unless it says,
// he has played today already: no rest, no gift, no draws.
void placeReturning(const GameDirectory& dir, Climber climber = {}) {
  climber.alias = "Climber";
  climber.realName = "Real Name";
  seat(dir, 4, climber);
}

// A call of that caller to a game directory of a table's own case.
ScriptedCall callTo(const GameDirectory& dir, std::vector<int> draws) {
  ScriptedCall call;
  call.gameDirectory = dir.path;
  call.caller.userName = "Real Name";
  call.draws = std::move(draws);
  return call;
}

class Play : public ::testing::Test {
 protected:
  GameDirectory game;
  ScriptedCall call;
  void SetUp() override {
    createDataFiles(game);
    call.gameDirectory = game.path;
    call.caller.userName = "Real Name";
  }
  void returning(const Climber& climber = {}) { placeReturning(game, climber); }
  // Title pause, Play, then the entry's end, no search for mail, its pause and the notices'.
  void enter() { call.script.keys(" ").keys("P").keys(" ").keys("N").keys(" ").keys(" "); }
  ClimberRecord saved(int slot = 4) { return decodeClimber(game.read("Scores.Vek").substr((slot - 1) * 328, 328)); }
  RunResult run() { return runScriptedCall(call); }
};

TEST_F(Play, ANewCallerBecomesAClimber) {
  call.draws = {0, /* the news line */ 7, /* staff gift: none */ 0, 0, 0, 0};
  call.script.keys(" ").keys("P");
  call.script.check([] {
    EXPECT_TRUE(screenShows("   Welcome to the fabulous world of the Vek Lord.  You are about to begin your"))
        << screenDump();
    EXPECT_TRUE(screenShows("   You will start off on the bottom of the mountain with 1800 life points"));
    EXPECT_TRUE(screenShows(" and 800 magic points. "));
    EXPECT_TRUE(screenShows("   You are now player number 1 on the mountain.... If you do not play"));
    EXPECT_TRUE(screenShows(" for 20 days your character will be killed off to make room for more players."));
  });
  call.script.line("the vek-lord").check([] {
    EXPECT_TRUE(screenShows(" \"That is unacceptable - pick another!\" mumbles The Vek-Lord.")) << screenDump();
  });
  call.script.line("  Rocky  ").check([] {
    EXPECT_TRUE(screenShows(" Is Rocky what you wish to be known as? ")) << screenDump();
  });
  call.script.keys("N").line("Stony").keys("Y").keys("F");
  call.script.keys(" ").keys("N").keys(" ").keys(" ");  // the entry's end, no mail, its pause, the notices
  call.script.check([] { EXPECT_TRUE(screenShows(prompt)) << screenDump(); });
  call.script.keys("ex").keys("Y").keys("E");
  RunResult result = run();
  EXPECT_EQ(result.exitCode, 0);
  ClimberRecord c = saved(1);
  EXPECT_EQ(c.alias, "Stony");
  EXPECT_EQ(c.realName, "Real Name");
  EXPECT_EQ(c.gender, 'F');
  EXPECT_EQ(c.daysAway, 0);
  EXPECT_EQ(c.turns, 42);
  EXPECT_NE(game.read("TodayNew.Vek").find("   \\lcThe \\lrVek Lord\\lc welcomes a new player on the Mountain: "
                                           "\\lrStony\\lc."),
            std::string::npos);
  GameState g = decodeGameState(game.read("Game.Vek"));
  EXPECT_EQ(g.climbersToday, 1);
  EXPECT_EQ(g.lastClimber, "Stony");
}

TEST_F(Play, AnEmptyAliasIsTheUserName) {
  call.draws = {0, 0, 0, 0, 0, 0};
  call.script.keys(" ").keys("P").enter().keys("Y").keys("M").keys(" ").keys("N").keys(" ").keys(" ").keys("exY").keys("E");
  EXPECT_EQ(run().exitCode, 0);
  EXPECT_EQ(saved(1).alias, "Real Name");
}

// No letter could reach a climber named "+++": the alias is refused like any other bad name,
// typed with spaces around it or given by the BBS as the user's name.
TEST_F(Play, AnAliasNoLetterCanReachIsRefused) {
  const std::string refusal = " \"That is unacceptable - pick another!\" mumbles The Vek-Lord.";
  auto refusals = [&] {
    int shown = 0;
    for (int row = 1; row <= 25; ++row) shown += screenRow(row).find(refusal) != std::string::npos;
    return shown;
  };
  call.caller.userName = "+++";
  call.draws = {0, 0, 0, 0, 0, 0};
  call.script.keys(" ").keys("P").enter().check([&] { EXPECT_EQ(refusals(), 1) << screenDump(); });
  call.script.line(" +++ ").check([&] { EXPECT_EQ(refusals(), 2) << screenDump(); });
  call.script.line("Plus").check([] { EXPECT_TRUE(screenShows(" Is Plus what you wish to be known as? ")) << screenDump(); });
  call.script.keys("Y").keys("M").keys(" ").keys("N").keys(" ").keys(" ").keys("exY").keys("E");
  EXPECT_EQ(run().exitCode, 0);
  EXPECT_EQ(saved(1).alias, "Plus");
  EXPECT_EQ(saved(1).realName, "+++");
}

TEST_F(Play, AFullMountainTakesNoNewClimber) {
  changeTables(game, [] {
    for (int slot = 1; slot <= 50; ++slot) seat(slot, {.alias = "Someone " + std::to_string(slot)});
  });
  std::string before = game.read("Scores.Vek");
  call.script.keys(" ").keys("P").check([] {
    EXPECT_TRUE(screenShows("  The Vek-Lord speaks: \"The mountain is currently full, please try again")) << screenDump();
  });
  call.script.keys(" ").keys("E");
  EXPECT_EQ(run().exitCode, 0);
  EXPECT_EQ(game.read("Scores.Vek"), before);
}

TEST_F(Play, AReturningClimberIsWelcomedBackAndQuitsWithEx) {
  returning();
  call.script.keys(" ").keys("P").check([] {
    EXPECT_TRUE(screenShows("                Welcome back, you have 10 turns left for today. ")) << screenDump();
  });
  call.script.keys(" ").keys("N").keys(" ").keys(" ").keys("ex").check([] {
    EXPECT_TRUE(screenShows("<Quit>")) << screenDump();
    EXPECT_TRUE(screenShows(" Confirm? "));
  });
  call.script.keys("N").keys("Ex").keys("Y").keys("E");
  EXPECT_EQ(run().exitCode, 0);
  EXPECT_EQ(saved().turns, 10) << "quitting costs no turn";
}

TEST_F(Play, TheFirstEntryOfADayGivesTheNightsRest) {
  returning({.magic = 800, .life = 1800, .elemental = elemental::sleep, .daysAway = 1});
  // Rumour, life 99 + 500 = 599 (+199 for sleep), magic 0 + 700 (+233), no staff given.
  call.draws = {0, 99, 0, 0, 0, 0, 0};
  enter();
  call.script.keys("exY").keys("E");
  call.script.steps.insert(call.script.steps.begin() + 2, ScriptStep{ScriptStep::Kind::check, {}, 0, [] {
                                EXPECT_TRUE(screenShows("       Your elemental of sleep helped you get a better nights sleep ..."));
                                EXPECT_TRUE(screenShows("    You had a AMAZING night of sleep, you gained 798 life points and 933"))
                                    << screenDump();
                              }});
  EXPECT_EQ(run().exitCode, 0);
  ClimberRecord c = saved();
  EXPECT_EQ(c.life, 1800 + 798);
  EXPECT_EQ(c.magic, 800 + 933);
  EXPECT_EQ(c.daysAway, 0);
}

// At 28,000 feet the night is AMAZING from 3,500 gained, GREAT from 2,545, GOOD from 2,153, BAD
// from 2,000; life is Random(1647) + 500 and magic Random(1866) + 700.
TEST_F(Play, TheNightIsAsGoodAsItsGainForTheHeight) {
  const struct {
    int lifeDraw, magicDraw;
    const char* night;
  } cases[] = {
      {1646, 654, "AMAZING"}, {1646, 653, "GREAT"}, {1345, 0, "GREAT"}, {1344, 0, "GOOD"},
      {953, 0, "GOOD"},       {952, 0, "BAD"},      {800, 0, "BAD"},    {799, 0, "TERRIBLE"},
  };
  for (const auto& c : cases) {
    GameDirectory dir;
    createDataFiles(dir);
    placeReturning(dir, {.height = 28000, .daysAway = 1});
    ScriptedCall s = callTo(dir, {0, c.lifeDraw, c.magicDraw, 0, 0, 0, 0});  // the rumour, the rest, no staff
    std::string line = std::string("    You had a ") + c.night + " night of sleep, you gained " +
                       formatThousands(c.lifeDraw + 500) + " life points and " + formatThousands(c.magicDraw + 700);
    s.script.keys(" ").keys("P").check([&] { EXPECT_TRUE(screenShows(line)) << c.night << "\n" << screenDump(); });
    s.script.keys(" ").keys("N").keys(" ").keys(" ").keys("exY").keys("E");
    EXPECT_EQ(runScriptedCall(s).exitCode, 0) << c.night;
  }
}

TEST_F(Play, TheStaffOfGoldPaysItsHolderAtTheFirstEntry) {
  changeTables(game, [] { door->gameState.goldHolder = "Climber"; });
  returning({.height = 170000, .magic = 800, .life = 1800, .daysAway = 2});
  call.draws = {0, 0, 0, 0, 0, 0};  // rumour, rest, then thunder/heaven/platinum not given
  enter();
  call.script.keys("N");  // no lottery ticket for the rich holder
  call.script.keys("exY").keys("E");
  EXPECT_EQ(run().exitCode, 0);
  ClimberRecord c = saved();
  EXPECT_EQ(c.life, 1800 + 500 + 25000);
  EXPECT_EQ(c.magic, 800 + 700 + 50000);
}

TEST_F(Play, PenaltiesAtTheEntry) {
  // pauses: the entry's own three, and one more after a banishment or an ice block.
  const struct {
    const char* name;
    uint8_t daysAway;
    char shielded;
    uint8_t banished, iceBlocked;
    int16_t turns;
    int16_t turnsAfter;
    uint8_t banishedAfter, iceAfter;
    int pauses;
    const char* line;
  } cases[] = {
      {"the shield dissolves", 0, 'Y', 0, 0, 10, 10, 0, 0, 3,
       "     Shield Dissolvement -- Your body is no longer protected from harm ..."},
      {"banished at the first entry of a day", 1, 'N', 1, 1, 10, 0, 0, 1, 4,
       " Someone has cast the Banish spell upon you! The Vek-Lord refuses to let you"},
      {"banished, but a second entry", 0, 'N', 1, 0, 10, 10, 1, 0, 3, nullptr},
      {"frozen", 0, 'N', 0, 1, 10, 1, 0, 0, 4,
       " Someone has created a ice-block around you.  You spend all but one turn"},
      {"frozen without turns", 0, 'N', 0, 1, 0, 0, 0, 1, 3, nullptr},
  };
  for (const auto& c : cases) {
    GameDirectory dir;
    createDataFiles(dir);
    placeReturning(dir, {.shielded = c.shielded, .iceBlocked = c.iceBlocked, .banished = c.banished,
                         .turns = c.turns, .daysAway = c.daysAway});
    ScriptedCall s;
    s.gameDirectory = dir.path;
    s.caller.userName = "Real Name";
    // The rumour, the night's rest at the day's first entry, and the weather's chance of the turn
    // that quits; a banishment leaves the staff gift untried.
    s.draws = {0};
    if (c.daysAway) s.draws.insert(s.draws.end(), {0, 0});
    if (c.turnsAfter > 0) s.draws.push_back(0);
    bool shown = false;
    s.script.keys(" ").keys("P").keys(" ");
    s.script.check([&] { shown = c.line && screenShows(c.line); });
    for (int i = 1; i < c.pauses - 2; ++i) s.script.keys(" ");
    s.script.keys("N").keys(" ").keys(" ");  // no search for mail, its pause, the notices
    if (c.turnsAfter > 0) s.script.keys("ex").keys("Y");
    else s.script.keys(" ");  // out of turns
    s.script.keys("E");
    EXPECT_EQ(runScriptedCall(s).exitCode, 0) << c.name;
    ClimberRecord after = decodeClimber(dir.read("Scores.Vek").substr(3 * 328, 328));
    if (c.line) {
      EXPECT_TRUE(shown) << c.name;
    }
    EXPECT_EQ(after.shielded, 'N') << c.name;
    EXPECT_EQ(after.turns, c.turnsAfter) << c.name;
    EXPECT_EQ(after.banished, c.banishedAfter) << c.name;
    EXPECT_EQ(after.iceBlocked, c.iceAfter) << c.name;
  }
}

// The banishment ends the day at the door: the overlord, bored or not, hands a banished climber no
// staff, and a rich one is offered no lottery ticket; both wait for a day he may play.
TEST_F(Play, ABanishedClimberGetsNoStaffAndNoLotteryTicket) {
  returning({.magic = 50000, .banished = 1, .daysAway = 1});
  // The rumour, the rest, and the Staff of Thunder's draw, there to be taken only if a staff were
  // wrongly tried for.
  call.draws = {0, 0, 0, 95};
  call.script.drawsMaySpare("the staff's draw must stay untaken");
  call.script.keys(" ").keys("P").keys(" ");
  call.script.check([] { EXPECT_TRUE(screenShows(" \"Now begone!\" screams The Vek-Lord.")) << screenDump(); });
  call.script.keys(" ");  // the banishment's pause
  call.script.check([] {
    EXPECT_FALSE(screenShows("He gives you the Staff of")) << screenDump();
    EXPECT_TRUE(screenShows(" Do you wish to search for new mail? ")) << screenDump();
  });
  call.script.keys("N").keys(" ").keys(" ");  // no search for mail, its pause, the notices
  call.script.check([] {
    EXPECT_FALSE(screenShows("Purchase a lottery ticket")) << screenDump();
    EXPECT_TRUE(screenShows(" \"Outta turns! See you tomorrow...\"")) << screenDump();
    EXPECT_EQ(forcedRandomDrawsLeft(), 1u) << "no staff was tried for";
  });
  call.script.keys(" ").keys("E");
  EXPECT_EQ(run().exitCode, 0);
  ClimberRecord c = saved();
  EXPECT_EQ(c.turns, 0);
  EXPECT_EQ(c.magic, 50000 + 700);
  GameState state = decodeGameState(game.read("Game.Vek"));
  EXPECT_EQ(state.thunderHolder, "VEK LORD");
  EXPECT_EQ(state.staffGivenToday, 0);
}

TEST_F(Play, EachTurnCostsOneAndTheLastEndsTheSession) {
  returning({.magic = 800, .turns = 2});
  call.draws = {0, /* turn 1 */ 0, /* turn 2 */ 0};
  enter();
  call.script.keys("xx").keys("N");          // invalid, no menu: the turn comes back
  call.script.keys("47");                     // the hidden command: ten more turns
  call.script.check([] { EXPECT_TRUE(screenShows("(?=Help\\[Enter]=Status): ")); });
  call.script.keys("exY").keys("E");
  EXPECT_EQ(run().exitCode, 0);
  ClimberRecord c = saved();
  EXPECT_EQ(c.turns, 2 - 1 + 10);
  EXPECT_EQ(c.magic, 800 + 200000);
  EXPECT_EQ(c.height, 5000);
  EXPECT_EQ(c.pack[1], 22);
  EXPECT_EQ(c.pack[4], 101);
}

TEST_F(Play, OuttaTurns) {
  returning({.turns = 1});
  call.draws = {/* the rumour */ 0, /* the one turn's weather chance */ 0};
  enter();
  call.script.keys("MO").keys("T");
  call.script.check([] {
    EXPECT_TRUE(screenShows(" \"Outta turns! See you tomorrow...\"")) << screenDump();
    EXPECT_TRUE(screenShows(" \xAF>Paused<\xAE"));
  });
  call.script.keys(" ").keys("E");
  EXPECT_EQ(run().exitCode, 0);
  EXPECT_EQ(saved().turns, 0);
  EXPECT_TRUE(screenShows("Come again, you have 0 turns left today."));
}

TEST_F(Play, ASpaceAndAQuestionMarkIsAnInvalidCommand) {
  returning();
  call.draws = {0, 0};
  enter();
  call.script.keys(" ?").check([] {
    EXPECT_TRUE(screenShows("<Invalid Command>")) << screenDump();
    EXPECT_TRUE(screenShows(" Display Menu? "));
  });
  call.script.keys("N").keys("exY").keys("E");
  EXPECT_EQ(run().exitCode, 0);
  EXPECT_EQ(saved().turns, 10);
}

TEST_F(Play, TheHiddenCommandStopsAtThePeak) {
  returning({.height = 239000});
  call.draws = {0, 0, 0};
  enter();
  call.script.keys("47").keys("exY").keys("E");
  run();
  EXPECT_EQ(saved().height, 241000);
}

TEST_F(Play, ColdsSneezeAndTellTheNewsOncePerSession) {
  returning({.life = 8000, .cold = 1});
  // Each turn: the weather draw, the cold's chance (7 of 10 passes), the end draw, the remark.
  call.draws = {0, 0, 9, 5, 1, 0, 9, 5, 2};
  enter();
  call.script.check([] {
    EXPECT_TRUE(screenShows(" Achooooo! Geeze that hurt... That cost you 1,000 life points...")) << screenDump();
    EXPECT_TRUE(screenShows("\"Ever hear of Chicken noodle soup?\" asks the Vek-Lord."));
  });
  call.script.keys("xx").keys("N");  // an invalid command gives the turn back
  call.script.check([] { EXPECT_TRUE(screenShows("Ahhh.. Ahhhh.. Achooooo! That cost you 875 life points...")); });
  call.script.keys("exY").keys("E");
  EXPECT_EQ(run().exitCode, 0);
  EXPECT_EQ(saved().life, 8000 - 1000 - 875);
  std::string news = game.read("TodayNew.Vek");
  const std::string item = "   \\lbClimber\\lc seems to have come down with a nasty cold.";
  size_t first = news.find(item);
  EXPECT_NE(first, std::string::npos);
  EXPECT_EQ(news.find(item, first + 1), std::string::npos) << "only once";
}

// Two turns of upkeep: the first answered by an invalid command (its turn given back), the second
// by EX. The elementals of knowledge to hurling may go back one turn in 8 of 100; malice takes its
// share of life and magic each turn.
TEST_F(Play, EachTurnsUpkeepTakesElementalsBackAndMaliceItsShare) {
  const struct {
    const char* name;
    uint8_t elemental;
    std::vector<int> turnDraws;  // each turn's: the weather's chance, then the elemental's
    uint8_t elementalAfter;
    int32_t lifeAfter, magicAfter;
    bool returnsOnFirstTurn;
  } cases[] = {
      {"knowledge at 92 goes back", 2, {0, 92, 0}, 1, 10000, 1400, true},
      {"hurling at 99 goes back", 5, {0, 99, 0}, 1, 10000, 1400, true},
      {"ascending at 91 stays", 4, {0, 91, 0, 91}, 4, 10000, 1400, false},
      {"sleep stays at 0", 3, {0, 0, 0, 0}, 3, 10000, 1400, false},
      {"none draws nothing", 1, {0, 0}, 1, 10000, 1400, false},
      {"forming draws nothing", 7, {0, 0}, 7, 10000, 1400, false},
      {"malice takes a tenth of life and a fourteenth of magic", 6, {0, 0}, 6, 10000 - 1000 - 900,
       1400 - 100 - 92, false},
  };
  for (const auto& c : cases) {
    GameDirectory dir;
    createDataFiles(dir);
    placeReturning(dir, {.magic = 1400, .life = 10000, .elemental = c.elemental});
    ScriptedCall s = callTo(dir, {0});  // the rumour
    s.draws.insert(s.draws.end(), c.turnDraws.begin(), c.turnDraws.end());
    s.script.keys(" ").keys("P").keys(" ").keys("N").keys(" ").keys(" ");
    bool returned = false;
    int colour = 0;
    s.script.check([&] {
      returned = screenText(5, 8, 49) == "Your elemental has returned to the eternal plain.";
      colour = foregroundAt(5, 8);
    });
    s.script.keys("xx").keys("N");
    s.script.check([&] { EXPECT_EQ(screenText(5, 8, 70), std::string(70, ' ')) << c.name << "\n" << screenDump(); });
    s.script.keys("exY").keys("E");
    EXPECT_EQ(runScriptedCall(s).exitCode, 0) << c.name;
    ClimberRecord after = decodeClimber(dir.read("Scores.Vek").substr(3 * 328, 328));
    EXPECT_EQ(returned, c.returnsOnFirstTurn) << c.name;
    if (c.returnsOnFirstTurn) {
      EXPECT_EQ(colour, 15) << c.name;
    }
    EXPECT_EQ(after.elemental, c.elementalAfter) << c.name;
    EXPECT_EQ(after.life, c.lifeAfter) << c.name;
    EXPECT_EQ(after.magic, c.magicAfter) << c.name;
  }
}

// The two-minute warning comes once in a session, on the message line, the 2 blinking.
TEST_F(Play, TheTimeWarningComesOnce) {
  returning();
  call.caller.minutesLeft = 2;
  call.draws = {0, 0, 0};
  enter();
  call.script.check([] {
    EXPECT_EQ(screenText(5, 8, 50), " Warning!! You have less than 2 minutes remaining.") << screenDump();
    EXPECT_EQ(foregroundAt(5, 8), 11);
    EXPECT_TRUE(blinkAt(35, 8));
    EXPECT_EQ(foregroundAt(35, 8), 12);
    EXPECT_FALSE(blinkAt(37, 8));
  });
  call.script.keys("xx").keys("N");
  call.script.check([] { EXPECT_EQ(screenText(5, 8, 70), std::string(70, ' ')) << screenDump(); });
  call.script.keys("exY").keys("E");
  EXPECT_EQ(run().exitCode, 0);
}

// The last command's message stays on the line until the next command is typed; what the next
// turn's upkeep writes there replaces it whole, however much shorter.
TEST_F(Play, AnUpkeepMessageReplacesTheLastCommandsWhole) {
  const struct {
    const char* name;
    int32_t life;                 // the cold ends at 200 or less
    std::vector<int> secondTurn;  // its draws: the weather's chance, the cold's, and a sneeze's
    std::string line;
  } cases[] = {
      {"the cold is over", 150, {0, 9}, " Ah, good your cold seems to have finally disappeared."},
      {"a sneeze", 400, {0, 9, 0, 1}, " Achooooo! Geeze that hurt... That cost you 50 life points..."},
  };
  for (const auto& c : cases) {
    GameDirectory dir;
    createDataFiles(dir);
    placeReturning(dir, {.height = 20000, .life = c.life, .cold = 1});
    ScriptedCall s = callTo(dir, {0, /* the first turn's weather chance and cold */ 0, 0});
    s.draws.insert(s.draws.end(), c.secondTurn.begin(), c.secondTurn.end());
    s.script.keys(" ").keys("P").keys(" ").keys("N").keys(" ").keys(" ");
    s.script.keys("MO");  // too weak to move: the refusal's longer line on the message line
    s.script.check([&] {
      EXPECT_EQ(screenText(5, 8, 70), c.line + std::string(70 - c.line.size(), ' ')) << c.name << "\n"
                                                                                      << screenDump();
    });
    s.script.keys("exY").keys("E");
    EXPECT_EQ(runScriptedCall(s).exitCode, 0) << c.name;
  }
}

// A sneeze's line is longer than the warning written over it in the same turn: none of it may be
// left showing behind the warning.
TEST_F(Play, TheTimeWarningLeavesNothingOfASneezeBehindIt) {
  returning({.life = 8000, .cold = 1});
  call.caller.minutesLeft = 2;
  call.draws = {0, /* the weather's chance */ 0, /* the cold's */ 9, /* it goes on */ 5, /* the remark */ 1};
  enter();
  call.script.check([] {
    std::string warning = " Warning!! You have less than 2 minutes remaining.";
    EXPECT_EQ(screenText(5, 8, 70), warning + std::string(70 - warning.size(), ' ')) << screenDump();
    EXPECT_EQ(screenText(5, 9, 54), "\"Ever hear of Chicken noodle soup?\" asks the Vek-Lord.");
  });
  call.script.keys("exY").keys("E");
  EXPECT_EQ(run().exitCode, 0);
}

TEST_F(Play, TheDialAt100ResetsTheMountainUnderTheCallersFeet) {
  changeTables(game, [] { door->gameState.dialPercent = 100; });
  call.draws = {0, 5, 0, 0, 0, 0};  // a new climber; the reset must keep it
  call.script.keys(" ").keys("P").line("Newcomer").keys("Y").keys("M").keys(" ").keys("N").keys(" ").keys(" ");
  call.script.check([] {
    EXPECT_TRUE(screenShows(" \"Perhaps next time you will be quicker to prevent this...\"")) << screenDump();
  });
  call.script.keys(" ").keys("ex").keys("Y").keys("E");
  EXPECT_EQ(run().exitCode, 0);
  ClimberRecord c = saved(1);
  EXPECT_EQ(c.alias, "Newcomer");
  EXPECT_EQ(c.turns, 35) << "the reset's turns";
  EXPECT_EQ(decodeGameState(game.read("Game.Vek")).dialPercent, 0);
}

TEST_F(Play, ComingBackTheNextDayGivesTheRest) {
  returning({.life = 1800, .turns = 3});
  call.draws = {0};
  enter();
  call.script.keys("exY").keys("E");
  run();
  ScriptedCall nextDay = call;
  nextDay.start = {2026, 12, 23, 10, 0, 0, 0};
  nextDay.draws = std::vector<int>(60, 0);  // the maintenance, the rumour, the rest, the gift
  nextDay.script = Script();
  nextDay.script.keys(" ").keys("P").check([] {
    EXPECT_TRUE(screenShows("    You had a AMAZING night of sleep, you gained 500 life points and 700")) << screenDump();
  });
  nextDay.script.keys(" ").keys("N").keys(" ").keys(" ").keys("exY").keys("E");
  EXPECT_EQ(runScriptedCall(nextDay).exitCode, 0);
  ClimberRecord c = saved();
  EXPECT_EQ(c.turns, 35) << "the new day's turns";
  EXPECT_EQ(c.life, 1800 + 500);
}

}  // namespace
