#include "door/social/trading_post.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>

#include "data/climber_table.h"
#include "data/event_notice.h"
#include "data/game_state.h"
#include "data/items.h"
#include "data/orkin_topics.h"
#include "data/questions.h"
#include "door/door_state.h"
#include "door/session/status_panel.h"
#include "host/random.h"
#include "testing/game_files.h"
#include "testing/spell_cast.h"

namespace {

using Pack = std::array<uint8_t, 5>;

// The values the Trading Post reads, in the order the tables give them.
struct Customer {
  const char* alias;
  int32_t magic = 10000;
  int32_t life = 10000;
  int32_t bankMagic = 0;
  Pack pack = {};
  uint8_t cold = 0;
  char gender = 'M';

  operator Climber() const {
    Climber c;
    c.alias = alias;
    c.magic = magic;
    c.life = life;
    c.bankMagic = bankMagic;
    c.pack = pack;
    c.cold = cold;
    c.gender = gender;
    return c;
  }
};

class TradingPost : public ::testing::Test {
 protected:
  SpellCastGame g;
  GameDirectory& game = g.game;
  std::vector<ClimberRecord> after;  // slots 1.. as the visit left them
  GameState state;

  // The caller in slot 1 and the others from slot 2 visit a post at `stage` whose funds are 1,000,
  // with the script as the caller (each room's screen is cleared at the next key, so checks go in
  // the script). The tables are saved.
  void visit(const Customer& me, const std::vector<Customer>& others, int stage, const Script& script,
             std::vector<int> draws = {}) {
    auto build = [stage] {
      door->gameState.tradingPostStage = static_cast<uint8_t>(stage);
      door->gameState.tradingPostFunds = 1000;
    };
    g.cast({tradingPost, me, {others.begin(), others.end()}, script, std::move(draws), 0, overlordHolder, build, {}});
    after.assign(g.climbers.slots.begin() + 1, g.climbers.slots.begin() + 2 + static_cast<long>(others.size()));
    state = decodeGameState(game.read("Game.Vek"));
  }
  std::vector<EventNotice> notices() { return g.notices(); }
  void setTopics(const std::vector<OrkinTopic>& topics) {
    std::string bytes;
    for (const OrkinTopic& topic : topics) bytes += encodeOrkinTopic(topic);
    game.write("Orkin.dat", bytes);
  }
};

OrkinTopic topic(const char* subject, uint16_t price, const std::string& a1, const std::string& a2,
                 const std::string& a3) {
  return {subject, price, {scrambleText(a1), scrambleText(a2), scrambleText(a3)}};
}

// ---- the rooms by stage ----

// Keys in a room, a look at the screen before the next menu key, then E.
Script inRoom(const std::string& keys, std::function<void()> check, const std::string& more = "E") {
  return Script().keys(keys).check(std::move(check)).keys(more);
}

std::function<void()> showing(std::string text) {
  return [text] { EXPECT_TRUE(screenShows(text)) << text << "\n" << screenDump(); };
}

// ---- the menu ----

TEST_F(TradingPost, EachStageOpensItsRoomAndNoLater) {
  const struct {
    char key;
    const char* keys;  // into the room and out of it
    const char* line;  // its first line
  } rooms[] = {
      {'D', "DN", " You sit yourself down at a free table.  Your feeling a little thirsty, and"},
      {'F', "FN", " You pick a nice quiet table in the corner.  You whistle for that cute"},
      {'B', "BD\r", " You walk to the back to the Trading Post to the bank.  An Elf greets you."},
      {'V', "VN", " You move over to the steal cage in the center of the room.  An elderly Dwarf"},
      {'C', "C", " You carefully push your way through the patrons and elbow yourself a space"},
  };
  for (int stage = 0; stage <= 5; ++stage) {
    for (int room = 0; room < 5; ++room) {
      bool open = stage > room;
      std::string line = rooms[room].line;
      visit({"Me"}, {}, stage,
            inRoom(open ? rooms[room].keys : std::string(1, rooms[room].key), [open, line, stage, room] {
              EXPECT_EQ(screenShows(line), open) << "stage " << stage << ", room " << room << "\n" << screenDump();
              EXPECT_TRUE(screenShows(" Your Choice [?=Help]: "));
            }),
            open && rooms[room].key == 'C' ? std::vector<int>{9} : std::vector<int>{});
    }
  }
}

TEST_F(TradingPost, TheWelcomeFollowsTheStage) {
  const struct {
    int stage;
    const char* line;
  } cases[] = {
      {0, " You wish you could help Orkin rebuild quicker, things are relatively"},
      {4, "is advancing at a rapid pace thanks to all the support Orkin has received."},
      {5, " You push yourself through the crowd.  Careful not to upset anyone that might"},
  };
  for (const auto& c : cases) visit({"Me"}, {}, c.stage, Script().check(showing(c.line)).keys("E"));
}

TEST_F(TradingPost, TheHelpShowsTheOpenRoomsOfItsSection) {
  visit({"Me"}, {}, 2, inRoom("?", [] {
          EXPECT_TRUE(screenShows("  F  Order from the kitchen: good for a cold")) << screenDump();
          EXPECT_FALSE(screenShows("  B  The bank"));
          EXPECT_TRUE(screenShows("\xC0" + std::string(30, '\xC4') + "\xD9"));
        }));
  game.write("Menus.Txt", "{MAIN}\r\nOnly the main menu\r\n");
  visit({"Me"}, {}, 5, inRoom("?", [] {
          EXPECT_FALSE(screenShows("Only the main menu")) << screenDump();
          EXPECT_FALSE(screenShows("\xC4\xD9"));
        }));
  game.write("Menus.Txt", "{TP}\r\n\\whL   the drum\r\n");
  visit({"Me"}, {}, 5, inRoom("?", [] {
          EXPECT_TRUE(screenShows("L   the drum")) << screenDump();
          EXPECT_TRUE(screenShows("\xC4\xD9")) << "a short section ends where the file does";
        }));
}

// ---- donations, the bar and the kitchen ----

TEST_F(TradingPost, ADonationGoesToTheFundsIfTheMagicIsThere) {
  const struct {
    const char* name;
    int32_t magic;
    const char* amount;
    const char* line;
    int32_t magicAfter, fundsAfter;
  } cases[] = {
      {"all of it", 500, "500\r", " You toss 500 magic into the drum.", 0, 1500},
      {"more than carried", 500, "501\r", " Looks like you can't afford it.", 500, 1000},
      {"nothing", 500, "\r", " Maybe some other time you think as you look at how little you have...", 500, 1000},
      {"none below zero", -20, "\r", " Looks like you can't afford it.", -20, 1000},
  };
  for (const auto& c : cases) {
    visit({"Me", c.magic}, {}, 0, inRoom(std::string("L") + c.amount, showing(c.line)));
    EXPECT_EQ(after[0].magic, c.magicAfter) << c.name;
    EXPECT_EQ(state.tradingPostFunds, c.fundsAfter) << c.name;
  }
}

TEST_F(TradingPost, TheFundsStopAtTheirField) {
  inGame(game, [] {
    playAsNewClimber("Me").magic = 2000000000;
    door->gameState.tradingPostFunds = INT32_MAX - 10;
    tradingPost();
    EXPECT_EQ(door->gameState.tradingPostFunds, INT32_MAX);
    EXPECT_EQ(door->climbers[1].magic, 2000000000 - 999999);
  }, Script().keys("L999999\rE"));
}

TEST_F(TradingPost, TheSpecialGivesLifeForItsPrice) {
  const struct {
    const char* name;
    int32_t magic;
    const char* keys;
    std::vector<int> draws;
    const char* line;
    int32_t magicAfter, lifeAfter;
  } cases[] = {
      {"just enough", 1321, "DY", {2}, " After downing the noxious fluid, you feel... tired.", 0, 15000},
      {"one short", 1320, "DY", {}, " \"Come back when your not trying to rip me off!\" ", 1320, 10000},
      {"declined", 5000, "DN", {}, " \"Nah...\" you say, as the guy beside you gags on his.", 5000, 10000},
  };
  for (const auto& c : cases) {
    visit({"Me", c.magic}, {}, 1, inRoom(c.keys, showing(c.line)), c.draws);
    EXPECT_EQ(after[0].magic, c.magicAfter) << c.name;
    EXPECT_EQ(after[0].life, c.lifeAfter) << c.name;
    EXPECT_EQ(after[0].turns, 10) << c.name << ": the visit's turn is the loop's";
  }
  visit({"Me", 2000, 10000, 0, {}, 0, 'F'}, {}, 1,
        inRoom("DY", showing("decide to try the Orkin Special.  You call that great looking waiter over.")), {0});
}

TEST_F(TradingPost, TheSlopShortensACold) {
  const struct {
    const char* name;
    int32_t magic;
    uint8_t cold;
    const char* line;
    int32_t magicAfter;
    uint8_t coldAfter;
  } cases[] = {
      {"with a cold", 3467, 1, " You choke it down, and remind yourself not to try it again.", 0, 2},
      {"without one", 5000, 0, " You choke it down, and remind yourself not to try it again.", 1533, 0},
      {"one short", 3466, 1, " \"Come and see me when you can at least afford to eat!\"", 3466, 1},
  };
  for (const auto& c : cases) {
    visit({"Me", c.magic, 10000, 0, {}, c.cold}, {}, 2, inRoom("FY", showing(c.line)));
    EXPECT_EQ(after[0].magic, c.magicAfter) << c.name;
    EXPECT_EQ(after[0].cold, c.coldAfter) << c.name;
  }
}

// ---- the bank ----

TEST_F(TradingPost, TheBankKeepsAnAccountToAHundredThousand) {
  const struct {
    const char* name;
    Customer me;
    const char* keys;
    const char* question;
    int32_t magicAfter, bankAfter;
  } cases[] = {
      {"a deposit up to the cap", {"Me", 20000, 1, 95000}, "BD6000\r5000\r",
       " \"How much magic would you like to deposit?\" [0-5,000] ", 15000, 100000},
      {"a deposit of what is carried", {"Me", 3000, 1, 0}, "BD3000\r",
       " \"How much magic would you like to deposit?\" [0-3,000] ", 0, 3000},
      {"magic below zero offers 0", {"Me", -500, 1, 0}, "BD5\r\r",
       " \"How much magic would you like to deposit?\" [0-0] ", -500, 0},
      {"a withdrawal", {"Me", 10, 1, 70000}, "BW70000\r",
       " \"How much magic would you like to withdraw?\" [0-70,000] ", 70010, 0},
  };
  for (const auto& c : cases) {
    visit(c.me, {}, 3, inRoom(c.keys, showing(c.question)));
    EXPECT_EQ(after[0].magic, c.magicAfter) << c.name;
    EXPECT_EQ(after[0].bankMagic, c.bankAfter) << c.name;
  }
  visit({"Me", 20000, 1, 95000}, {}, 3,
        inRoom("BD5000\r", showing(" You now have 100,000 in your account, and 15,000 magic on you.")));
}

TEST_F(TradingPost, ATransferFillsAnotherAccountToItsCap) {
  visit({"Me", 0, 1, 50000}, {{"Full", 0, 1, 100000}, {"Friend", 0, 1, 99000}}, 3,
        Script()
            .keys("BTfull\r7\r0\r")
            .keys("friend\r2000\r1000\r")
            .keys("nobody\r")
            .keys("\r")
            .check([] {
              EXPECT_TRUE(screenShows(" \"How much magic would you like to transfer?\" [0-0] ")) << screenDump();
              EXPECT_TRUE(screenShows(" \"How much magic would you like to transfer?\" [0-1,000] "));
              EXPECT_TRUE(screenShows(" Customer not found!"));
              EXPECT_TRUE(screenShows(" You now have 49,000 in your account."));
            })
            .keys("E"));
  EXPECT_EQ(after[0].bankMagic, 49000);
  EXPECT_EQ(after[1].bankMagic, 100000);
  EXPECT_EQ(after[2].bankMagic, 100000);
  std::vector<EventNotice> n = notices();
  ASSERT_EQ(n.size(), 1u) << "nothing is told of a transfer of 0";
  EXPECT_EQ(n[0].recipient, "Friend");
  EXPECT_EQ(n[0].line1, "  \\lbMe \\lctransferred 1,000 magic into your bank account.");
  visit({"Me", 0, 1, 50000}, {}, 3, inRoom("BTme\r", showing(" \"Please use the deposit command to do this.\"")));
  EXPECT_EQ(after[0].bankMagic, 50000);
}

// The next recipient is asked for on the row under the not-found line and under the balance.
TEST_F(TradingPost, TheNextRecipientIsAskedForOnTheNextRow) {
  auto askedUnder = [](const char* line) {
    return [line] {
      int row = rowShowing(line);
      ASSERT_NE(row, 0) << line << "\n" << screenDump();
      EXPECT_EQ(screenRow(row + 1).rfind(" \"Who do you wish to transfer magic to?\" ", 0), 0u) << screenDump();
    };
  };
  visit({"Me", 0, 1, 50000}, {{"Friend", 0, 1, 0}}, 3,
        Script()
            .keys("BTnobody\r")
            .check(askedUnder(" Customer not found!"))
            .keys("friend\r5\r")
            .check(askedUnder(" You now have 49,995 in your account."))
            .keys("\rE"));
  EXPECT_EQ(after[1].bankMagic, 5);
}

// ---- the exchange ----

TEST_F(TradingPost, TheDwarfOpensBelowHisCeiling) {
  const struct {
    const char* name;
    Customer me;
    const char* keys;
    int ceilingDraw;
    const char* line;
    int32_t lifeAfter, magicAfter;
  } cases[] = {
      {"600 life offered 75 magic, taken", {"Me", 0, 1000}, "VL600\rY", 2, " \"I'll give you 75 magic.\"", 400, 75},
      {"declined", {"Me", 0, 1000}, "VL600\rN", 0,
       " \"Then move along! And don't waste me' time again...\" he snarls.", 1000, 0},
      {"a bid at the ceiling", {"Me", 0, 1000}, "VL600\rD150\r", 0, " \"Are you nuts? Get lost!\"", 1000, 0},
      {"magic for life", {"Me", 100, 10}, "VM100\rY", 1, " \"I'll give you 300 life.\"", 310, 0},
      {"a bid above the offer, then no", {"Me", 100, 10}, "VM100\rD350\rN", 1,
       " \"Fine, we don't want your business anyways!\"", 10, 100},
  };
  for (const auto& c : cases) {
    visit(c.me, {}, 4, inRoom(c.keys, showing(c.line)), {c.ceilingDraw});
    EXPECT_EQ(after[0].life, c.lifeAfter) << c.name;
    EXPECT_EQ(after[0].magic, c.magicAfter) << c.name;
  }
}

TEST_F(TradingPost, ABidBelowTheOfferIsTakenAsBid) {
  // 600 life: offer 75; a first bid of 50 moves the offer to 72, and 50 - 72 is below 72 div 40.
  visit({"Me", 0, 1000}, {}, 4, inRoom("VL600\rD50\r", showing(" \"Great, I'll settle for that!")), {0});
  EXPECT_EQ(after[0].magic, 50);
  EXPECT_EQ(after[0].life, 400);
}

TEST_F(TradingPost, AnOfferMovesTowardsAFallingBid) {
  // 600 life, ceiling 150, offer 75. A first bid counts as falling: 75 + (140 - 75) div 8 = 83; the
  // same bid again leaves it; a lower one moves it again: 83 + (130 - 83) div 8 = 88.
  visit({"Me", 0, 1000}, {}, 4,
        Script()
            .keys("VL600\rD140\r")
            .check(showing(" \"I'll give you 83 magic.\""))
            .keys("D140\r")
            .check(showing(" \"I'll give you 83 magic.\""))
            .keys("D130\r")
            .check(showing(" \"I'll give you 88 magic.\""))
            .keys("D0\r")
            .check(showing(" \"Forget it, I have better things to do!\""))
            .keys("E"),
        {0});
  EXPECT_EQ(after[0].magic, 0) << "the fourth bid ends it, however low";
  EXPECT_EQ(after[0].life, 1000);
}

TEST_F(TradingPost, HugeTradesStopAtTheField) {
  // The field takes 8 digits: 99,999,999 magic, times 3, of which the offer is three quarters.
  visit({"Me", 2000000000, 2000000000}, {}, 4,
        inRoom("VM99999999\rY", showing(" \"I'll give you 224,999,997 life.\"")), {0});
  EXPECT_EQ(after[0].magic, 1900000001);
  EXPECT_EQ(after[0].life, INT32_MAX);
  visit({"Me", 0, -40}, {}, 4, inRoom("VL5\r\r", showing(" \"How many life points would you like to exchange?\" [0-0] ")), {0});
  EXPECT_EQ(after[0].life, -40);
}

// ---- Orkin's table ----

TEST_F(TradingPost, OrkinOffersEveryTopicOfTheSubject) {
  setTopics({topic("ROPE", 1000, " First rope one.", " First rope two.", " First rope three."),
             topic("ROCK", 500, " Rock.", " Rock.", " Rock."),
             topic("ROPE", 7, " Second rope one.", " Second rope two.", " Second rope three.")});
  // Orkin talks (3), the first rope costs 1,000 - 124, its second answer; the second rope is
  // declined (its price is taken off nothing: 7 div 8 is 0).
  visit({"Me", 2000}, {}, 5,
        inRoom("Crope\rYN", [] {
          EXPECT_TRUE(screenShows(" \"Would you pay me 876 magic for more info?\" ")) << screenDump();
          EXPECT_TRUE(screenShows(" First rope two."));
          EXPECT_TRUE(screenShows(" \"Would you pay me 7 magic for more info?\" "));
          EXPECT_FALSE(screenShows("Second rope"));
        }, "bye\rE"),
        {3, 124, 1, 0});
  EXPECT_EQ(after[0].magic, 1124);
}

TEST_F(TradingPost, TooLittleMagicEndsTheTalk) {
  setTopics({topic("ROPE", 1000, " a", " b", " c"), topic("ROPE", 10, " d", " e", " f")});
  visit({"Me", 500}, {}, 5,
        inRoom("CropE\rY", [] {
          EXPECT_TRUE(screenShows(" \"Trying to cheat me?\" he asks as he notes you don't have that much."))
              << screenDump();
          EXPECT_TRUE(screenShows(" \"Take care of yourself 'mate!\""));
          EXPECT_FALSE(screenShows("10 magic")) << "the talk ended";
        }),
        {0, 0});
  EXPECT_EQ(after[0].magic, 500);
}

TEST_F(TradingPost, ALongAnswerIsSplitAtASpace) {
  std::string first = " " + std::string(60, 'a') + " " + std::string(10, 'b');  // 72
  std::string answer = first + " " + std::string(20, 'c');                     // 93
  setTopics({topic("SPLIT", 8, answer, answer, answer)});
  visit({"Me", 500}, {}, 5, inRoom("Csplit\rY", [first] {
          int row = rowShowing(first);
          ASSERT_NE(row, 0) << screenDump();
          EXPECT_EQ(screenRowTrimmed(row), first);
          EXPECT_EQ(screenRowTrimmed(row + 1), " " + std::string(20, 'c'));
        }, "\rE"), {0, 0, 2});
}

TEST_F(TradingPost, OrkinHasNoTimeOrNoTopic) {
  visit({"Me"}, {}, 5, inRoom("C", showing(" you won't be learning anything new today.")), {7});
  visit({"Me"}, {}, 5, inRoom("Cweather on mars\r", showing(" \"Have you ever thought of asking Tobrin?\""), "exit\rE"),
        {0, 5});
  visit({"Me"}, {}, 5, inRoom("CQuit\r", showing(" \"Take care of yourself 'mate!\"")), {0});
}

TEST_F(TradingPost, TheShippedTopicsAreThere) {
  std::string shipped = game.read("Orkin.dat");
  OrkinTopic rope;
  for (size_t at = 0; at < shipped.size(); at += orkinTopicRecordSize)
    if (OrkinTopic t = decodeOrkinTopic(shipped.substr(at, orkinTopicRecordSize)); t.subject == "ROPE") rope = t;
  ASSERT_EQ(rope.subject, "ROPE");
  std::string firstLine = orkinAnswerLines(scrambleText(rope.answers[2]))[0];
  visit({"Me", 100000}, {}, 5, inRoom("Crope\rY", showing(firstLine), "\rE"), {0, 0, 2});
  EXPECT_EQ(after[0].magic, 100000 - rope.price);
}

TEST_F(TradingPost, AMissingTopicFileEndsTheProgram) {
  game.remove("Orkin.dat");
  int exitCode = inGameToItsEnd(game, [] {
    playAsNewClimber("Me");
    door->gameState.tradingPostStage = 5;
    forceRandomDraws({0});
    tradingPost();
  }, Script().keys("C"));
  EXPECT_EQ(exitCode, 3);
}

// ---- the Eye of Belar on the way out ----

TEST_F(TradingPost, TheEyeIsOfferedOnlyToTheRichWithRoomAndNoEye) {
  using namespace itemCode;
  const struct {
    const char* name;
    int32_t magic;
    Pack pack;
    std::vector<int> draws;
    Pack packAfter;
  } cases[] = {
      {"rich and unlucky", 4000001, {}, {4}, {}},
      {"exactly 4,000,000", 4000000, {}, {}, {}},
      {"rich and lucky", 4000001, {goldKey, 0, goldKey}, {3}, {goldKey, eyeOfBelar, goldKey}},
      {"a full pack", 9000000, {goldKey, goldKey, goldKey, goldKey, goldKey}, {0},
       {goldKey, goldKey, goldKey, goldKey, goldKey}},
      {"an Eye already", 9000000, {0, eyeOfBelar}, {0}, {0, eyeOfBelar}},
  };
  for (const auto& c : cases) {
    // Should he be offered it: the two pauses, following, the pause, the deal, the last pause.
    Script accepting = Script().keys("E").mayEndHere().keys(" ").keys(" ").keys("Y").keys(" ").keys("Y").keys(" ");
    visit({"Me", c.magic, 10000, 0, c.pack}, {}, 0, accepting, c.draws);
    bool offered = c.packAfter != c.pack;
    EXPECT_EQ(after[0].magic, offered ? c.magic - 4000000 : c.magic) << c.name;
    EXPECT_EQ((Pack{after[0].pack[0], after[0].pack[1], after[0].pack[2], after[0].pack[3], after[0].pack[4]}),
              c.packAfter)
        << c.name;
  }
}

TEST_F(TradingPost, TheEyeRefusedCostsNothing) {
  visit({"Me", 5000000}, {}, 0,
        Script().keys("E").keys(" ").keys(" ").keys("Y").keys(" ").keys("N").check(
            showing(" \"Fine maybe some other day then.  Do yourself a favor, and do not mention you")).keys(" "),
        {0});
  EXPECT_EQ(after[0].magic, 5000000);
  EXPECT_EQ(after[0].pack[0], 0);
  visit({"Me", 5000000}, {}, 0,
        Script().keys("E").keys(" ").keys(" ").keys("N").check(
            showing(" You shake your head quickly, and make a dash for the door.  Little short")).keys(" "),
        {0});
  EXPECT_EQ(after[0].magic, 5000000);
}
}  // namespace
