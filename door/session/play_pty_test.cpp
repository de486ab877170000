// A newcomer's calls to the real door on a pseudo-terminal, as a BBS runs it. The door's draws are
// its own here: the test answers whatever pauses the day brings and, where a draw decides an
// outcome, accepts each outcome the draw can give and no other, told apart by what the door showed.
// The door's date is the game's own day, so only the third call, made as if a day later, sees a night.
#include <gtest/gtest.h>

#include <cstdlib>

#include "data/climber_table.h"
#include "data/game_state.h"
#include "door/door_state.h"
#include "testing/game_files.h"
#include "testing/pty_door.h"

namespace {

const char* const commandPrompt = "(?=Help\\[Enter]=Status):";
const char* const paused = "\u00bb>Paused<\u00ab";
const char* const openingMenu = "Play  Yesterdays Log  Todays Log  View Scores";
const ClockReading gamesDay{2026, 12, 22, 10, 0, 0, 0};  // the day the game's files were made on

struct Call {
  std::unique_ptr<PtyProgram> door;
  std::string seen;  // every screen the door waited at, in order
  Call(const GameDirectory& game, const NodeDirectory& node) {
    door = std::make_unique<PtyProgram>(builtProgram("vekhold"), std::vector<std::string>{}, game.path,
                                        onTheDayOf({{"SLBBS", node.path}}, gamesDay));
    waitForKey();
  }
  void waitForKey() {
    if (!door->waitForKeyWait(10)) ADD_FAILURE() << "the door waits for no key\n" << screen();
    seen += screen();
  }
  // Sends keys and waits until the door has answered them and waits for the next.
  void keys(const std::string& k) {
    door->send(k);
    waitForKey();
  }
  bool shows(const std::string& text) { return door->terminal->shows(text); }
  // Answers pauses until the door waits at a screen that shows `text`.
  bool through(const std::string& text) {
    for (int pauses = 0; pauses < 12 && !shows(text) && shows(paused); ++pauses) keys(" ");
    return shows(text);
  }
  // Leaves from the opening menu.
  int exitGame() {
    door->send("E");
    return door->waitForExit(10);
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

// The number (with thousands commas) the door showed right after `before`, or 0 if it showed none.
int32_t shownNumberAfter(const std::string& seen, const std::string& before) {
  size_t at = seen.find(before);
  if (at == std::string::npos) return 0;
  std::string digits;
  for (size_t i = at + before.size(); i < seen.size() && (std::isdigit(static_cast<unsigned char>(seen[i])) || seen[i] == ','); ++i)
    if (seen[i] != ',') digits += seen[i];
  return static_cast<int32_t>(std::atol(digits.c_str()));
}

TEST(PlayOnAPty, ANewcomersCallsFromFirstClimbToTheNextDaysRest) {
  GameDirectory game;
  createDataFiles(game, gamesDay);
  changeTables(game, [] {
    initNewClimber(door->climbers, 9, "Old Timer", door->gameState);
    door->climbers[9].alias = "Sparring Sam";
    door->climbers[9].height = 40000;
    door->climbers[9].life = 100;
    door->climbers[9].daysAway = 0;
  });
  NodeDirectory node;
  node.write("DOOR32.SYS", door32Sys("New Nancy", 1, 60, 1));

  bool scrambled = false;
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
    ASSERT_TRUE(call.shows("Which gender will your character be?")) << call.screen();
    call.keys("F");
    ASSERT_TRUE(call.through(commandPrompt)) << call.screen();

    call.keys("CL");
    ASSERT_TRUE(call.shows("Would you like to ascend, or descend?")) << call.screen();
    call.keys("A");
    ASSERT_TRUE(call.shows("How much do you want to attempt to climb")) << call.screen();
    call.keys("50\r");
    // At the foot of the mountain a mishap has nowhere to drop her: it costs life only.
    scrambled = call.shows("You are able to scramble 50 feet up the mountain.");
    bool mishap = call.shows(" You lose ") && call.shows(" life points!");
    EXPECT_NE(scrambled, mishap) << "one outcome or the other\n" << call.screen();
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
    call.keys("Sparring Sam\r");  // the approach takes its time
    EXPECT_TRUE(call.shows("You totally massacre Sparring Sam.")) << call.screen();
    call.keys("EX");
    call.keys("Y");
    ASSERT_TRUE(call.through(openingMenu)) << call.screen();
    EXPECT_EQ(call.exitGame(), 0);
  }
  ClimberRecord nancy = climberOf(game, "New Nancy");
  EXPECT_EQ(nancy.alias, "Nancy");
  EXPECT_EQ(nancy.gender, 'F');
  EXPECT_EQ(nancy.position, 2) << "moved east";
  EXPECT_EQ(nancy.height, 40000 + (scrambled ? 50 : 0));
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
    EXPECT_EQ(again.exitGame(), 0);
  }

  // The game last saw another day: this call is the first of a new one.
  GameState state = decodeGameState(game.read("Game.Vek"));
  state.lastMaintenanceDay = static_cast<int16_t>(state.lastMaintenanceDay == 1 ? 2 : 1);
  game.write("Game.Vek", encodeGameState(state));
  std::string seen;
  {
    Call nextDay(game, node);
    ASSERT_TRUE(nextDay.through(openingMenu)) << nextDay.screen();
    nextDay.keys("P");
    EXPECT_TRUE(nextDay.shows(" night of sleep, you gained ")) << nextDay.screen();
    ASSERT_TRUE(nextDay.through(commandPrompt)) << nextDay.screen();
    nextDay.keys("EX");
    nextDay.keys("Y");
    ASSERT_TRUE(nextDay.through(openingMenu));
    EXPECT_EQ(nextDay.exitGame(), 0);
    seen = nextDay.seen;
  }
  // The night's draws, as the door told them: the rest, the overlord's gifts among his notices,
  // the Staff of Gold if she was given it yesterday, and a sneeze if his gift was a cold.
  ClimberRecord rested = climberOf(game, "New Nancy");
  bool giftOfTurns = seen.find("\"I granted you an extra 10 turns in case you play today") != std::string::npos;
  EXPECT_EQ(rested.turns, giftOfTurns ? 45 : 35) << "the new day's turns and the overlord's gift, if any";
  int32_t restGain = shownNumberAfter(seen, " night of sleep, you gained ");
  EXPECT_GE(restGain, 500) << seen;
  int32_t lifeGifts = shownNumberAfter(seen, "\"I have granted you ") +
                      (seen.find("\"20,000 Life points should make climbing more fun") != std::string::npos ? 20000 : 0) +
                      shownNumberAfter(seen, "Your Staff of Gold grants you ");
  int32_t sneeze = shownNumberAfter(seen, " That cost you ");
  EXPECT_EQ(rested.life, nancy.life + restGain + lifeGifts - sneeze) << seen;
}

}  // namespace
