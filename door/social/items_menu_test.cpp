#include "door/social/items_menu.h"

#include <gtest/gtest.h>

#include <array>

#include "data/climber_table.h"
#include "data/elementals.h"
#include "data/event_notice.h"
#include "data/items.h"
#include "data/sides.h"
#include "door/door_state.h"
#include "door/session/status_panel.h"
#include "host/random.h"
#include "testing/game_files.h"
#include "testing/spell_cast.h"

namespace {

using namespace itemCode;
using Pack = std::array<uint8_t, 5>;

// The values the pack's commands read, in the order the tables give them.
struct Carrier {
  const char* alias;
  int32_t life = 10000;
  int32_t height = 50000;
  Pack pack = {};
  uint8_t position = side::north;
  char gender = 'M';
  char shielded = 'N';
  uint8_t elemental = elemental::none;

  operator Climber() const {
    Climber c;
    c.alias = alias;
    c.life = life;
    c.height = height;
    c.pack = pack;
    c.position = position;
    c.gender = gender;
    c.shielded = shielded;
    c.elemental = elemental;
    return c;
  }
};

class PackItems : public ::testing::Test {
 protected:
  SpellCastGame g;
  GameDirectory& game = g.game;
  std::vector<ClimberRecord> after;  // slots 1.. as the command left them
  void SetUp() override { setItems({}); }

  // The caller in slot 1, the others from slot 2; runs the command with the keys (a pause prompt
  // drops keys typed ahead, so the keys after one are a step of their own). The tables are saved.
  void run(const Carrier& me, const std::vector<Carrier>& others, Script keys, std::vector<int> draws = {},
           void (*command)() = itemsMenu, std::function<void()> check = {}) {
    g.cast({command, me, {others.begin(), others.end()}, std::move(keys), std::move(draws), 0, overlordHolder, {},
            std::move(check)});
    after.assign(g.climbers.slots.begin() + 1, g.climbers.slots.begin() + 2 + static_cast<long>(others.size()));
  }
  // "|" in the keys starts the keys typed at the next wait.
  void run(const Carrier& me, const std::vector<Carrier>& others, const std::string& keys, std::vector<int> draws = {},
           void (*command)() = itemsMenu, std::function<void()> check = {}) {
    Script script;
    size_t from = 0;
    for (size_t bar; (bar = keys.find('|', from)) != std::string::npos; from = bar + 1)
      script.keys(keys.substr(from, bar - from));
    run(me, others, script.keys(keys.substr(from)), std::move(draws), command, std::move(check));
  }
  static Pack packOf(const ClimberRecord& c) { return {c.pack[0], c.pack[1], c.pack[2], c.pack[3], c.pack[4]}; }

  void setItems(const std::vector<ItemRecord>& items) {
    std::string bytes;
    for (const ItemRecord& item : items) bytes += encodeItem(item);
    game.write("Items.Vek", bytes);
  }
  std::vector<ItemRecord> items() {
    std::vector<ItemRecord> all;
    std::string bytes = game.read("Items.Vek");
    for (size_t at = 0; at + itemRecordSize <= bytes.size(); at += itemRecordSize)
      all.push_back(decodeItem(bytes.substr(at, itemRecordSize)));
    return all;
  }
  std::vector<EventNotice> notices() { return g.notices(); }
};

// ---- throwing ----

TEST_F(PackItems, AThrowEndsByTheRulesOfShieldAndHurling) {
  const struct {
    const char* name;
    uint8_t item;
    uint8_t elemental;
    Carrier target;
    std::vector<int> draws;  // the miss roll, the damage, the place it hits
    const char* line;
    int32_t lifeAfter;
    char shieldAfter;
    const char* notice1;
    const char* notice2;
  } cases[] = {
      {"a small rock off a shield", smallRock, elemental::hurling, {"Target", 5000, 50000, {}, 1, 'M', 'Y'}, {0, 0},
       " The Small Rock bounces off his magic shield without causing any damage... ", 5000, 'Y', nullptr, nullptr},
      {"a shard without Hurling off a shield", crystalShard, elemental::none, {"Target", 5000, 50000, {}, 1, 'F', 'Y'},
       {0, 0}, " The Crystal Shard bounces off her magical shield without causing any damage... ", 5000, 'Y', nullptr,
       nullptr},
      {"a shard with Hurling bursts the shield, whatever the miss roll", crystalShard, elemental::hurling,
       {"Target", 5000, 50000, {}, 1, 'M', 'Y'}, {9, 0},
       " The crystal shard shatters against his magical shield causing it to vibrate", 5000, 'N',
       "  \\lbMe \\lcshot an unknown object at you.", "It caused your magical shield to explode on impact!"},
      {"a miss", largeRock, elemental::none, {"Target", 5000}, {5, 0},
       " \"What aim, what skill, what a hopeless shot!  Moron.\" chuckles The Vek-Lord.", 5000, 'N', nullptr, nullptr},
      {"a hit for three times the draw", largeRock, elemental::none, {"Target", 5000}, {4, 500, 2},
       "  He loses 3,000 life points.", 2000, 'N', "\\ye  Me \\cypitched a Large Rock at you and hit!",
       "\\cyYou lost \\lr3,000\\cy life points."},
      {"a hit capped at the target's life", smallRock, elemental::none, {"Target", 1000, 50000, {}, 1, 'F'},
       {0, 1250, 0}, "  She loses 1,000 life points.", 0, 'N', "\\ye  Me \\cypitched a Small Rock at you and hit!",
       "\\cyYou lost \\lr1,000\\cy life points."},
      {"Hurling throws four times the draw", crystalShard, elemental::hurling, {"Target", 90000}, {0, 1250, 3},
       "  He loses 8,000 life points.", 82000, 'N', "\\ye  Me \\cypitched a Crystal Shard at you and hit!",
       "\\cyYou lost \\lr8,000\\cy life points."},
      {"a target without life loses none", smallRock, elemental::none, {"Target", -50}, {0, 0, 0},
       "  He loses 0 life points.", -50, 'N', "\\ye  Me \\cypitched a Small Rock at you and hit!",
       "\\cyYou lost \\lr0\\cy life points."},
  };
  for (const auto& c : cases) {
    Carrier me{"Me", 10000, 50000, {goldKey, c.item}};
    me.elemental = c.elemental;
    run(me, {c.target}, "U2target\r", c.draws);
    EXPECT_TRUE(screenShows(c.line)) << c.name << "\n" << screenDump();
    EXPECT_EQ(after[1].life, c.lifeAfter) << c.name;
    EXPECT_EQ(after[1].shielded, c.shieldAfter) << c.name;
    EXPECT_EQ(packOf(after[0]), (Pack{goldKey, 0, 0, 0, 0})) << c.name << ": the item is gone";
    std::vector<EventNotice> n = notices();
    ASSERT_EQ(n.size(), c.notice1 ? 1u : 0u) << c.name;
    if (c.notice1) {
      EXPECT_EQ(n[0].recipient, "Target") << c.name;
      EXPECT_EQ(n[0].line1, c.notice1) << c.name;
      EXPECT_EQ(n[0].line2, c.notice2) << c.name;
    }
  }
}

TEST_F(PackItems, AHitTellsWhereItLanded) {
  run({"Me", 10000, 50000, {smallRock}, side::north, 'M', 'N', elemental::hurling}, {{"Target", 50000}},
      "U1Target\r", {0, 0, 3});
  EXPECT_TRUE(screenShows(" Your elemental guides your shot causing extra damage!")) << screenDump();
  EXPECT_TRUE(screenShows("  You put all your power into it, and pitch the Small Rock at him."));
  EXPECT_TRUE(screenShows("It hits him in ... oh, we won't mention WHERE that hit."));
  EXPECT_EQ(after[1].life, 47000) << "750 x 4";
}

TEST_F(PackItems, ThrowingAtNobodyOrYourselfKeepsTheItem) {
  run({"Me", 10000, 50000, {smallRock}}, {{"Target"}}, "U1\r", {0});
  EXPECT_EQ(packOf(after[0]), (Pack{smallRock}));
  run({"Me", 10000, 50000, {smallRock}}, {{"Target"}}, "U1mE\r", {0});
  EXPECT_EQ(screenText(5, 8, 68), " You throw it up in the air, it lands on your face.  Damn that hurt.");
  EXPECT_EQ(packOf(after[0]), (Pack{smallRock}));
  EXPECT_EQ(after[0].life, 10000);
  run({"Me", 10000, 50000, {smallRock}}, {{"Target", 5000}}, "U1Nobody\rTarget\r", {4, 0, 0});
  EXPECT_TRUE(screenShows(" Climber not found!"));
  EXPECT_EQ(after[1].life, 2750) << "asked again after the unknown name";
}

// ---- ropes ----

TEST_F(PackItems, ARopePullsALowerClimberUpWithinItsReachAndTheLifeThereIs) {
  const struct {
    const char* name;
    uint8_t rope;
    int32_t myHeight, myLife, theirHeight;
    const char* feet;
    const char* line;
    int32_t theirHeightAfter, myLifeAfter;
  } cases[] = {
      {"the magic rope's arithmetic", magicRope, 200000, 600000, 10000, "190000\r",
       " He is at 10,000 feet.  The most you can pull him up is 190,000.", 200000, 30000},
      {"a climber as high", longRope, 50000, 600000, 50000, "",
       " \"How do you throw a rope DOWN to someone who is obviously higher than you?\"", 50000, 600000},
      {"too little life", shortRope, 50000, 2, 40000, "",
       " Unfortunately, your rope just isn't long enough to reach that climber.", 40000, 2},
      {"life below zero", shortRope, 50000, -900, 40000, "",
       " Unfortunately, your rope just isn't long enough to reach that climber.", 40000, -900},
      {"beyond the reach", shortRope, 100001, 600000, 50000, "",
       " Unfortunately, your rope just isn't long enough to reach that climber.", 50000, 600000},
      {"just within the reach", shortRope, 100000, 600000, 50000, "60000\r50000\r",
       " Your short rope has a reach of 50,000 feet.  It will cost you 3 life per foot.", 100000, 450000},
      {"the most that life pays for", longRope, 100000, 3002, 50000, "1001\r1000\r",
       " He is at 50,000 feet.  The most you can pull him up is 1,000.", 51000, 2},
      {"no feet at all", longRope, 100000, 3002, 50000, "\r", " Target is now at 50,000 feet.", 50000, 3002},
  };
  for (const auto& c : cases) {
    run({"Me", c.myLife, c.myHeight, {c.rope}}, {{"Target", 100, c.theirHeight}}, std::string("U1target\r") + c.feet);
    EXPECT_TRUE(screenShows(c.line)) << c.name << "\n" << screenDump();
    EXPECT_EQ(after[1].height, c.theirHeightAfter) << c.name;
    EXPECT_EQ(after[0].life, c.myLifeAfter) << c.name;
    EXPECT_EQ(packOf(after[0]), (Pack{c.rope})) << c.name << ": the rope stays";
    bool pulled = c.theirHeightAfter != c.theirHeight;
    EXPECT_EQ(notices().size(), pulled ? 1u : 0u) << c.name;
  }
  std::vector<EventNotice> n = notices();
  ASSERT_EQ(n.size(), 0u);
}

TEST_F(PackItems, ThePulledClimberIsToldHowFar) {
  run({"Me", 600000, 200000, {magicRope}}, {{"Target", 100, 10000, {}, side::north, 'F'}}, "U1Target\r190000\r");
  EXPECT_TRUE(screenShows(" Your magic rope has a reach of 241,000 feet.  It will cost you 3 life per foot."));
  EXPECT_TRUE(screenShows(" How many feet do you wish to pull her up (0 - 190,000) : "));
  EXPECT_TRUE(screenShows(" Target is now at 200,000 feet."));
  std::vector<EventNotice> n = notices();
  ASSERT_EQ(n.size(), 1u);
  EXPECT_EQ(n[0].recipient, "Target");
  EXPECT_EQ(n[0].line1, " \\ye Me\\lc passed you down a rope and pulled you up\\lg 190,000\\lc feet.");
  EXPECT_EQ(n[0].line2, "");
}

// ---- the other uses ----

TEST_F(PackItems, KeroseneFillsTheLastEmptyLantern) {
  const struct {
    const char* name;
    Pack before, after;
    const char* line;
  } cases[] = {
      {"two empty lanterns", {kerosene, lantern, filledLantern, lantern, 0}, {0, lantern, filledLantern, filledLantern, 0},
       " You empty the contents of the kerosene can into your empty lantern.  Making"},
      {"only a full one", {kerosene, filledLantern}, {kerosene, filledLantern},
       " You double check your lantern, its full.  \"No sense wasting this valuable"},
      {"no lantern", {kerosene}, {kerosene}, " You can't seem to find anything in your pack that needs kerosene."},
  };
  for (const auto& c : cases) {
    run({"Me", 10000, 50000, c.before}, {}, "U1");
    EXPECT_TRUE(screenShows(c.line)) << c.name << "\n" << screenDump();
    EXPECT_EQ(packOf(after[0]), c.after) << c.name;
  }
}

TEST_F(PackItems, UsesThatChangeNothing) {
  const struct {
    const char* name;
    Pack pack;
    const char* keys;
    const char* line;
  } cases[] = {
      {"an empty compartment", {goldKey}, "U2", "That compartment of your pack is empty."},
      {"no compartment 0", {goldKey}, "U0", "That compartment of your pack is empty."},
      {"no compartment 9", {goldKey}, "U9", "That compartment of your pack is empty."},
      {"nothing typed", {goldKey}, "U\r", "That compartment of your pack is empty."},
      {"a tinder box", {tinderBox}, "U1", "There does not appear to be a use for that here."},
      {"a key", {0, crystalKey}, "U2", " Seeing that nothing around here requires a key, you place it back in your pack."},
      {"the Eye", {eyeOfBelar}, "U1", " You hold the Eye of Belar in your hand.  It appears to be a gem of some kind."},
      {"an empty lantern", {lantern}, "U1| ", " \"Damn!\" you think to yourself, out of kerosene again."},
      {"a full lantern", {filledLantern}, "U1| ", " \"Still full, good.\" you think to yourself.  You put it back in your pack,"},
  };
  for (const auto& c : cases) {
    run({"Me", 10000, 50000, c.pack}, {}, c.keys);
    EXPECT_TRUE(screenShows(c.line)) << c.name << "\n" << screenDump();
    EXPECT_EQ(packOf(after[0]), c.pack) << c.name;
  }
}

TEST_F(PackItems, TheMenuListsEveryCompartment) {
  run({"Me", 10000, 50000, {goldKey, 0, filledLantern, 0, smallRock}}, {}, "Q", {}, itemsMenu, [] {
    EXPECT_TRUE(screenShows("You have the following items: ")) << screenDump();
    EXPECT_TRUE(screenShows("1. Gold Key"));
    EXPECT_NE(rowShowing("2.  "), 0);
    EXPECT_TRUE(screenShows("3. Lantern"));
    EXPECT_TRUE(screenShows("5. Small Rock"));
  });
}

// ---- dropping and picking up ----

TEST_F(PackItems, ADropFillsTheFirstFreeRecordOrAddsOne) {
  const ItemRecord idol{stoneIdol, 1000, side::east}, free{};
  const ItemRecord here{smallRock, 123400, side::west};
  const struct {
    const char* name;
    std::vector<ItemRecord> before, after;
  } cases[] = {
      {"a free record in the middle", {idol, free, idol, free}, {idol, here, idol, free}},
      {"no free record", {idol, idol}, {idol, idol, here}},
      {"an empty file", {}, {here}},
  };
  for (const auto& c : cases) {
    setItems(c.before);
    run({"Me", 10000, 123400, {0, smallRock}, side::west}, {}, "D2");
    EXPECT_TRUE(screenShows("You have dropped the Small Rock.")) << c.name << "\n" << screenDump();
    EXPECT_EQ(items(), c.after) << c.name;
    EXPECT_EQ(packOf(after[0]), Pack{}) << c.name;
  }
}

TEST_F(PackItems, DroppingTheEyeLeavesTheGroundAlone) {
  setItems({{stoneIdol, 1000, side::east}, {}});
  std::string before = game.read("Items.Vek");
  run({"Me", 10000, 5000, {goldKey, 0, eyeOfBelar}}, {}, "D3", {}, itemsMenu, [] {
    EXPECT_TRUE(screenShows("You have dropped the Eye of Belar."));
    EXPECT_TRUE(screenShows("It turns to dust as it hits the ground..."));
  });
  EXPECT_EQ(game.read("Items.Vek"), before);
  EXPECT_EQ(packOf(after[0]), (Pack{goldKey}));
  run({"Me", 10000, 5000, {goldKey}}, {}, "D4");
  EXPECT_TRUE(screenShows(" You search, but that pocket is empty."));
  EXPECT_EQ(game.read("Items.Vek"), before);
}

TEST_F(PackItems, OnlyWhatLiesWithinAThousandFeetOnTheSameSideIsNear) {
  setItems({{goldKey, 0, side::north},
            {},
            {silverKey, 1501, side::north},
            {bronzeKey, 500, side::east},
            {crystalKey, 1500, side::north}});
  run({"Me", 10000, 500, {magicRope}}, {}, "P3\r2\r", {}, itemsMenu, [] {
    EXPECT_TRUE(screenShows(" The following items are nearby:")) << screenDump();
    EXPECT_TRUE(screenShows("1. Gold Key"));
    EXPECT_TRUE(screenShows("2. Crystal Key"));
    EXPECT_FALSE(screenShows("3. "));
    EXPECT_TRUE(screenShows(" You have picked up the Crystal Key.")) << "3 is beyond the list: asked again";
  });
  EXPECT_EQ(packOf(after[0]), (Pack{magicRope, crystalKey}));
  EXPECT_EQ(items()[4], ItemRecord{}) << "the record is free again";
  EXPECT_EQ(items()[0].code, goldKey);
}

TEST_F(PackItems, PickingUpNeedsARoomyPackAndSomethingNear) {
  const struct {
    const char* name;
    Pack pack;
    const char* keys;
    const char* line;
  } cases[] = {
      {"a full pack", {goldKey, goldKey, goldKey, goldKey, goldKey}, "P1\r", "You don't have any place for it!"},
      {"none chosen", {}, "P0\r", "Pick up which item? "},
  };
  for (const auto& c : cases) {
    setItems({{stoneIdol, 50000, side::north}, {smallRock, 50000, side::north}});
    std::string before = game.read("Items.Vek");
    run({"Me", 10000, 50000, c.pack}, {}, c.keys);
    EXPECT_TRUE(screenShows(c.line)) << c.name << "\n" << screenDump();
    EXPECT_EQ(game.read("Items.Vek"), before) << c.name;
    EXPECT_EQ(packOf(after[0]), c.pack) << c.name;
  }
  setItems({{stoneIdol, 90000, side::north}});
  run({"Me", 10000, 50000}, {}, "P");
  EXPECT_TRUE(screenShows(" Theres nothing around to pick up."));
}

TEST_F(PackItems, TheListStopsAtTwentyFourAndTheRestWaits) {
  std::vector<ItemRecord> heap(26, ItemRecord{smallRock, 7000, side::south});
  heap[25].code = crimsonGem;
  setItems(heap);
  run({"Me", 10000, 7000, {}, side::south}, {}, "P24", {}, itemsMenu, [] {
    EXPECT_TRUE(screenShows("24. Small Rock")) << screenDump();
    EXPECT_FALSE(screenShows("25. "));
    EXPECT_FALSE(screenShows("Crimson Gem"));
  });
  std::vector<ItemRecord> left = items();
  EXPECT_EQ(left[23], ItemRecord{});
  EXPECT_EQ(left[24].code, smallRock);
  EXPECT_EQ(left[25].code, crimsonGem) << "still there for a later look";
}

// ---- looking around ----

TEST_F(PackItems, TheLookSeesFiveThousandFeetEitherWayOnAnySide) {
  run({"Me", 10000, 50000}, {{"Above", 1, 55000, {}, side::south}, {"Below", 1, 45000, {}, side::west},
                              {"TooHigh", 1, 55001}, {"Level", 1, 50000, {}, side::east}},
      " ", {}, lookAround, [] {
        EXPECT_TRUE(screenShows("You see the following climber(s) :")) << screenDump();
        EXPECT_TRUE(screenShows("Above, Below, Level"));
        EXPECT_FALSE(screenShows("TooHigh"));
        EXPECT_EQ(screenText(5, 8, 10), "          ") << "something was found";
      });
}

TEST_F(PackItems, NamesThatDoNotFitGoOnTheNextLine) {
  std::vector<Carrier> crowd;
  const char* names[] = {"Aaaaaaaaa1", "Aaaaaaaaa2", "Aaaaaaaaa3", "Aaaaaaaaa4", "Aaaaaaaaa5", "Aaaaaaaaa6", "Aaaaaaaaa7"};
  for (const char* name : names) crowd.push_back({name, 1, 50000});
  run({"Me", 10000, 50000}, crowd, " ", {}, lookAround, [] {
    int row = rowShowing("Aaaaaaaaa1, ");
    ASSERT_NE(row, 0) << screenDump();
    EXPECT_EQ(screenRowTrimmed(row), "Aaaaaaaaa1, Aaaaaaaaa2, Aaaaaaaaa3, Aaaaaaaaa4, Aaaaaaaaa5, Aaaaaaaaa6");
    EXPECT_EQ(screenRowTrimmed(row + 1), "Aaaaaaaaa7") << "a name is never cut at the screen's edge";
  });
}

TEST_F(PackItems, NothingInSightIsSaidInTheUpperPanel) {
  run({"Me", 10000, 50000}, {{"Far", 1, 60000}}, "", {}, lookAround);
  EXPECT_EQ(screenText(5, 8, 42), " You don't find anything of any interest. ");
  EXPECT_FALSE(screenShows("You see the following"));
}

TEST_F(PackItems, TheSummitShowsTheDoorOnlyThroughTheEye) {
  run({"Me", 10000, 241000, {0, eyeOfBelar}, side::south}, {}, "  ", {}, lookAround, [] {
    EXPECT_TRUE(screenShows("\"It must be locked\" you think to yourself as you look at the keyhole in it."))
        << screenDump();
  });
  run({"Me", 10000, 241000, {}, side::south}, {}, "", {}, lookAround, [] {
    EXPECT_FALSE(screenShows("keyhole"));
    EXPECT_FALSE(screenShows("You don't find anything")) << "the summit counts as something";
  });
  run({"Me", 10000, 241000, {eyeOfBelar}, side::north}, {}, "", {}, lookAround, [] {
    EXPECT_FALSE(screenShows("keyhole"));
    EXPECT_TRUE(screenShows(" You don't find anything of any interest. "));
  });
}

}  // namespace
