// A newcomer's calls to the real door on a pseudo-terminal, as a BBS runs it. The door's draws are
// its own here, so the test answers whatever pauses the day brings and reads outcomes loosely.
#include <gtest/gtest.h>

#include "data/climber_table.h"
#include "data/game_state.h"
#include "testing/game_files.h"
#include "testing/pty_door.h"

namespace {

const char* const commandPrompt = "(?=Help\\[Enter]=Status):";
const char* const paused = "\u00bb>Paused<\u00ab";
const char* const openingMenu = "Play  Yesterdays Log  Todays Log  View Scores";

struct Call {
  std::unique_ptr<PtyProgram> door;
  Call(const GameDirectory& game, const NodeDirectory& node) {
    door = std::make_unique<PtyProgram>(builtProgram("vekhold"), std::vector<std::string>{}, game.path,
                                        std::map<std::string, std::string>{{"SLBBS", node.path}});
  }
  // Sends keys and waits until the door has drawn its answer: some output, then a quiet spell.
  void keys(const std::string& k) {
    size_t before = door->output.size();
    door->send(k);
    for (int waited = 0; waited < 40 && door->output.size() == before; ++waited) door->readAvailable(0.05);
    door->settle(0.15);
  }
  bool shows(const std::string& text) { return door->terminal->shows(text); }
  // Answers pauses until `text` shows.
  bool through(const std::string& text) {
    for (int tries = 0; tries < 12; ++tries) {
      door->settle(0.15);
      if (shows(text)) return true;
      if (shows(paused)) keys(" ");
    }
    return shows(text);
  }
  std::string screen() { return door->terminal->dump(); }
};

ClimberRecord climberOf(const GameDirectory& game, const std::string& realName) {
  std::string bytes = game.read("Scores.Vek");
  for (int slot = 1; slot <= 50; ++slot) {
    ClimberRecord c = decodeClimber(bytes.substr((slot - 1) * 328, 328));
    if (c.realName == realName) return c;
  }
  return {};
}

TEST(PlayOnAPty, ANewcomersCallsFromFirstClimbToTheNextDaysRest) {
  GameDirectory game;
  createDataFiles(game);
  changeTables(game, [] {
    initNewClimber(9, "Old Timer");
    climbers[9].alias = "Sparring Sam";
    climbers[9].height = 40000;
    climbers[9].life = 100;
    climbers[9].daysAway = 0;
  });
  NodeDirectory node;
  node.write("DOOR32.SYS", door32Sys("New Nancy", 1, 60, 1));

  {
    Call call(game, node);
    ASSERT_TRUE(call.through(openingMenu)) << call.screen();
    call.keys("P");
    ASSERT_TRUE(call.shows("Who would you like to be known as")) << call.screen();
    call.keys("Vek Lord\r");
    EXPECT_TRUE(call.shows("That is unacceptable - pick another!")) << call.screen();
    call.keys("Nancy\r");
    ASSERT_TRUE(call.shows("Is Nancy what you wish to be known as?")) << call.screen();
    call.keys("Y");
    call.keys("F");
    ASSERT_TRUE(call.through(commandPrompt)) << call.screen();

    call.keys("CL");
    call.keys("A");
    call.keys("50\r");
    EXPECT_TRUE(call.shows("You are able to scramble 50 feet") || call.shows(" You fall ") || call.shows(" You lose "))
        << call.screen();
    call.keys("MO");
    EXPECT_TRUE(call.shows("You are currently located on the North side")) << call.screen();
    call.keys("E");
    call.keys("\r");
    EXPECT_TRUE(call.shows("Game Info")) << call.screen();
    EXPECT_TRUE(call.shows("Nancy (Human)"));
    ASSERT_TRUE(call.through(commandPrompt));
    call.keys("?\r");
    EXPECT_TRUE(call.shows("Vekhold Commands")) << call.screen();
    ASSERT_TRUE(call.through(commandPrompt));

    for (int i = 0; i < 8; ++i) call.keys("47");  // up to 40,000 feet, beside Sam
    call.keys("FI");
    EXPECT_TRUE(call.shows("Who do you wish to fight")) << call.screen();
    call.keys("Sparring Sam\r");
    call.door->settle(0.6);  // the approach takes its time
    EXPECT_TRUE(call.shows("You totally massacre Sparring Sam.")) << call.screen();
    call.keys("EX");
    call.keys("Y");
    ASSERT_TRUE(call.through(openingMenu)) << call.screen();
    call.keys("E");
    EXPECT_EQ(call.door->waitForExit(10), 0);
  }
  ClimberRecord nancy = climberOf(game, "New Nancy");
  EXPECT_EQ(nancy.alias, "Nancy");
  EXPECT_EQ(nancy.gender, 'F');
  EXPECT_EQ(nancy.position, 2) << "moved east";
  EXPECT_GE(nancy.height, 40000);
  EXPECT_EQ(nancy.turns, 42 - 3 + 8 * 9) << "a turn for each command; the hidden one gives ten";
  EXPECT_EQ(climberOf(game, "Old Timer").life, 0);
  std::string news = game.read("TodayNew.Vek");
  EXPECT_NE(news.find("Nancy"), std::string::npos);
  EXPECT_NE(news.find("brutally massacred \\cySparring Sam"), std::string::npos);

  {
    Call again(game, node);
    ASSERT_TRUE(again.through(openingMenu)) << again.screen();
    again.keys("P");
    EXPECT_TRUE(again.shows("Welcome back, you have 111 turns left for today.")) << again.screen();
    ASSERT_TRUE(again.through(commandPrompt)) << again.screen();
    again.keys("EX");
    again.keys("Y");
    ASSERT_TRUE(again.through(openingMenu));
    again.keys("T");
    EXPECT_TRUE(again.shows("Nancy")) << again.screen();
    ASSERT_TRUE(again.through(openingMenu));
    again.keys("E");
    EXPECT_EQ(again.door->waitForExit(10), 0);
  }

  // The game last saw another day: this call is the first of a new one.
  GameState state = decodeGameState(game.read("Game.Vek"));
  state.lastMaintenanceDay = static_cast<int16_t>(state.lastMaintenanceDay == 1 ? 2 : 1);
  game.write("Game.Vek", encodeGameState(state));
  {
    Call nextDay(game, node);
    ASSERT_TRUE(nextDay.through(openingMenu)) << nextDay.screen();
    nextDay.keys("P");
    EXPECT_TRUE(nextDay.shows(" night of sleep, you gained ")) << nextDay.screen();
    ASSERT_TRUE(nextDay.through(commandPrompt)) << nextDay.screen();
    nextDay.keys("EX");
    nextDay.keys("Y");
    ASSERT_TRUE(nextDay.through(openingMenu));
    nextDay.keys("E");
    EXPECT_EQ(nextDay.door->waitForExit(10), 0);
  }
  ClimberRecord rested = climberOf(game, "New Nancy");
  EXPECT_GT(rested.life, nancy.life);
  EXPECT_EQ(rested.turns, 35) << "the new day's turns (gifts aside)";
}

}  // namespace
