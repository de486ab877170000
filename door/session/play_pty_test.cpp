// Calls to the real door on a pseudo-terminal, as a BBS runs it: a newcomer's, and those of
// climbers who write to each other. The door's draws are its own here: the test answers whatever
// pauses the day brings and, where a draw decides an outcome, accepts each outcome the draw can
// give and no other, told apart by what the door showed. The door's date is the game's own day, so
// only the newcomer's third call, made as if a day later, sees a night.
#include <gtest/gtest.h>

#include <cstdlib>

#include "data/climber_table.h"
#include "data/game_state.h"
#include "door/door_state.h"
#include "testing/climbers.h"
#include "testing/game_files.h"
#include "testing/pty_door.h"

namespace {

const char* const commandPrompt = "(?=Help\\[Enter]=Status):";
const char* const mailQuestion = "Do you wish to search for new mail?";
const char* const lotteryOffer = "Purchase a lottery ticket for 10,000 magic";
const char* const dragonsQuestion = "What do you wish to attempt?";
const char* const dragonsDefeat = " The Vek-Lord grants you 50,000 magic, and 25,000 life.";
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
  // Answers pauses, the entry's questions for new mail and for a lottery ticket with No, and the
  // dragon of the first initiation with Destroy, until the door waits at a screen that shows
  // `text`. The dragon comes to a climber above 45,677 feet at one turn in five: to the newcomer
  // on the new day when the overlord's night pulled her up 10,000 feet. The hidden command's
  // magic always pays for Destroy, which ends the duel at once: the dragon never strikes back.
  bool through(const std::string& text) {
    for (int answers = 0; answers < 12 && !shows(text); ++answers) {
      if (shows(pausedOnUtf8)) keys(" ");
      else if (shows(mailQuestion)) keys("N");
      else if (shows(lotteryOffer)) keys("N");
      else if (shows(dragonsQuestion)) keys("D");
      else break;
    }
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
  seat(game, 9, {.alias = "Sparring Sam", .realName = "Old Timer", .height = 40000, .magic = 800, .life = 100});
  NodeDirectory node;
  node.write("DOOR32.SYS", door32Sys("New Nancy", 1, 60, 1));

  bool scrambled = false;
  {
    Call call(game, node);
    ASSERT_TRUE(call.through(openingMenuText)) << call.screen();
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
    ASSERT_TRUE(call.through(openingMenuText)) << call.screen();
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
    ASSERT_TRUE(again.through(openingMenuText)) << again.screen();
    again.keys("P");
    EXPECT_TRUE(again.shows("Welcome back, you have 111 turns left for today.")) << again.screen();
    ASSERT_TRUE(again.through(commandPrompt)) << again.screen();
    again.keys("EX");
    again.keys("Y");
    ASSERT_TRUE(again.through(openingMenuText));
    again.keys("T");
    EXPECT_TRUE(again.shows("Nancy")) << again.screen();
    ASSERT_TRUE(again.through(openingMenuText));
    EXPECT_EQ(again.exitGame(), 0);
  }

  // The game last saw another day: this call is the first of a new one.
  GameState state = decodeGameState(game.read("Game.Vek"));
  state.lastMaintenanceDay = static_cast<int16_t>(state.lastMaintenanceDay == 1 ? 2 : 1);
  game.write("Game.Vek", encodeGameState(state));
  std::string seen;
  {
    Call nextDay(game, node);
    ASSERT_TRUE(nextDay.through(openingMenuText)) << nextDay.screen();
    nextDay.keys("P");
    EXPECT_TRUE(nextDay.shows(" night of sleep, you gained ")) << nextDay.screen();
    ASSERT_TRUE(nextDay.through(commandPrompt)) << nextDay.screen();
    nextDay.keys("EX");
    nextDay.keys("Y");
    ASSERT_TRUE(nextDay.through(openingMenuText));
    EXPECT_EQ(nextDay.exitGame(), 0);
    seen = nextDay.seen;
  }
  // The night's draws, as the door told them: the rest, the overlord's gifts among his notices,
  // the Staff of Gold if she was given it yesterday, a sneeze if his gift was a cold, and the
  // dragon's defeat if his gift of 10,000 feet brought her to it.
  ClimberRecord rested = climberOf(game, "New Nancy");
  bool metTheDragon = seen.find(dragonsQuestion) != std::string::npos;
  bool pulledUp = seen.find("\"I pulled you 10,000 feet closer to the peak") != std::string::npos;
  EXPECT_TRUE(pulledUp || !metTheDragon) << "the dragon waits above 45,677 feet\n" << seen;
  bool dragonDefeated = seen.find(dragonsDefeat) != std::string::npos;
  EXPECT_EQ(dragonDefeated, metTheDragon) << "Destroy wins the duel at once\n" << seen;
  EXPECT_EQ(rested.initiationPassed[0], metTheDragon ? 'Y' : 'N');
  bool giftOfTurns = seen.find("\"I granted you an extra 10 turns in case you play today") != std::string::npos;
  EXPECT_EQ(rested.turns, giftOfTurns ? 45 : 35) << "the new day's turns and the overlord's gift, if any";
  int32_t restGain = shownNumberAfter(seen, " night of sleep, you gained ");
  EXPECT_GE(restGain, 500) << seen;
  int32_t lifeGifts = shownNumberAfter(seen, "\"I have granted you ") +
                      (seen.find("\"20,000 Life points should make climbing more fun") != std::string::npos ? 20000 : 0) +
                      shownNumberAfter(seen, "Your Staff of Gold grants you ");
  int32_t sneeze = shownNumberAfter(seen, " That cost you ");
  EXPECT_EQ(rested.life, nancy.life + restGain + lifeGifts + (dragonDefeated ? 25000 : 0) - sneeze) << seen;
}

// Ann writes to Bob a letter whose lines hold Carl's alias and a "+++"; Carl finds nothing at his
// entry, Bob reads it whole and answers, and Ann reads the answer.
TEST(PlayOnAPty, TwoClimbersWriteToEachOther) {
  GameDirectory game;
  createDataFiles(game, gamesDay);
  changeTables(game, [] {
    int slot = 0;
    for (const char* alias : {"Ann", "Bob", "Carl"})  // with the magic for a pigeon
      seat(++slot, {.alias = alias, .realName = std::string(alias) + " Real", .magic = 800});
  });
  NodeDirectory node;
  // Into the game as the climber, up to the question for mail.
  auto enter = [&](const char* alias) {
    node.write("DOOR32.SYS", door32Sys(std::string(alias) + " Real", 1, 60, 1));
    auto call = std::make_unique<Call>(game, node);
    EXPECT_TRUE(call->through(openingMenuText)) << call->screen();
    call->keys("P");
    EXPECT_TRUE(call->through(mailQuestion)) << call->screen();
    return call;
  };
  auto leave = [](Call& call) {
    ASSERT_TRUE(call.through(commandPrompt)) << call.screen();
    call.keys("EX");
    call.keys("Y");
    ASSERT_TRUE(call.through(openingMenuText)) << call.screen();
    EXPECT_EQ(call.exitGame(), 0);
  };

  {
    std::unique_ptr<Call> ann = enter("Ann");
    ann->keys("N");
    ASSERT_TRUE(ann->through(commandPrompt)) << ann->screen();
    ann->keys("PM");
    ASSERT_TRUE(ann->shows("Who do you want to send a message to")) << ann->screen();
    ann->keys("bob\r");
    ASSERT_TRUE(ann->shows("VH Pigeon Mail  -  15 Lines Maximum")) << ann->screen();
    ann->keys("Dear Bob,\rCarl\r+++\rbye\r/");
    ann->keys("S");
    EXPECT_TRUE(ann->shows("Message Saved!")) << ann->screen();
    leave(*ann);
  }
  {
    std::unique_ptr<Call> carl = enter("Carl");
    carl->keys("Y");
    EXPECT_TRUE(carl->shows("\"Still haven't found a friend I see?\" laughs The Vek-Lord.")) << carl->screen();
    EXPECT_FALSE(carl->shows("Dear Bob,"));
    EXPECT_FALSE(carl->shows("bye"));
    leave(*carl);
  }
  {
    std::unique_ptr<Call> bob = enter("Bob");
    bob->keys("Y");
    std::string screen = bob->screen();
    size_t from = screen.find("Date: 12-22-26 From: Ann");
    size_t choice = screen.find("(P-Mail) :");
    ASSERT_NE(from, std::string::npos) << screen;
    ASSERT_NE(choice, std::string::npos) << screen;
    EXPECT_EQ(screen.substr(from, choice - from), "Date: 12-22-26 From: Ann\nDear Bob,\nCarl\n+++\nbye\n\n ") << screen;
    bob->keys("R");
    ASSERT_TRUE(bob->shows("VH Pigeon Mail  -  15 Lines Maximum")) << bob->screen();
    bob->keys("Got it.\r/");
    bob->keys("S");
    leave(*bob);
  }
  {
    std::unique_ptr<Call> ann = enter("Ann");
    ann->keys("Y");
    EXPECT_TRUE(ann->shows("Date: 12-22-26 From: Bob")) << ann->screen();
    EXPECT_TRUE(ann->shows("Got it.")) << ann->screen();
    ann->keys("D");
    leave(*ann);
  }
  EXPECT_EQ(game.read("Messages.Vek"), "+++\r\n");
}

}  // namespace
