#include "data/climber_table.h"

#include <gtest/gtest.h>

#include "data/game_state.h"
#include "data/mail_file.h"
#include "data/record_codec.h"
#include "testing/game_files.h"

namespace {

int64_t heightOf(const ClimberRecord& c) { return c.height; }

TEST(ClimberRecord, FieldsLieAtTheirOffsets) {
  ClimberRecord c;
  c.alias = "Alias";
  c.realName = "Real";
  c.slot = 7;
  c.daysAway = 3;
  c.life = -2;
  c.magic = 0x01020304;
  c.height = 241000;
  c.turns = -300;
  c.stoppedTime = 'Y';
  c.drankWater = 'y';
  c.shielded = 'S';
  c.elemental = 6;
  c.iceBlocked = 1;
  c.cold = 2;
  c.banished = 1;
  c.initiationPassed[0] = 'a';
  c.initiationPassed[3] = 'd';
  c.gender = 'F';
  c.bankMagic = 99999;
  c.esteem = 55;
  c.prayersToday = 4;
  c.position = 3;
  c.reserved317 = 17;
  c.reserved318 = 18;
  c.initiationTriedToday = 1;
  c.pack[0] = 20;
  c.pack[4] = 225;
  c.reserved325 = 25;
  c.reserved326 = 26;
  c.reserved327 = 27;
  std::string r = encodeClimber(c);
  ASSERT_EQ(r.size(), 328u);
  const struct {
    size_t offset;
    std::string bytes;
  } expected[] = {
      {0, std::string("\x05" "Alias", 6)}, {256, std::string("\x04" "Real", 5)}, {282, "\x07"}, {283, "\x03"},
      {284, "\xFE\xFF\xFF\xFF"}, {288, "\x04\x03\x02\x01"}, {292, std::string("\x68\xAD\x03\x00", 4)},
      {296, "\xD4\xFE"}, {298, "YyS"}, {301, std::string("\x06\x01\x02\x01", 4)},
      {305, std::string("aNNd", 4)}, {309, "F"}, {310, std::string("\x9F\x86\x01\x00", 4)}, {314, "\x37"},
      {315, "\x04"}, {316, "\x03"}, {317, "\x11"}, {318, "\x12"}, {319, "\x01"},
      {320, std::string("\x14\x00\x00\x00\xE1", 5)}, {325, "\x19\x1A\x1B"},
  };
  for (const auto& e : expected) EXPECT_EQ(r.substr(e.offset, e.bytes.size()), e.bytes) << "offset " << e.offset;
  EXPECT_EQ(decodeClimber(r), c);
}

TEST(ClimberRecord, ADamagedLengthByteNeverReadsPastItsField) {
  std::string r = encodeClimber(ClimberRecord{});
  r[256] = static_cast<char>(200);  // real name says 200 characters; it holds 25 at most
  EXPECT_EQ(decodeClimber(r).realName.size(), 25u);
}

TEST(ClimberTable, ANewScoresFileHoldsFiftyFreeSlots) {
  GameDirectory game;
  createDataFiles(game);
  std::string bytes = game.read("Scores.Vek");
  ASSERT_EQ(bytes.size(), 16400u);
  for (int slot = 1; slot <= 50; ++slot) {
    std::string r = bytes.substr((slot - 1) * 328, 328);
    ClimberRecord c = decodeClimber(r);
    EXPECT_EQ(c.alias, "<UNUSED RECORD>") << slot;
    EXPECT_EQ(c.realName, "<UNUSED RECORD>") << slot;
    EXPECT_EQ(c.slot, slot);
    EXPECT_EQ(c.esteem, 100);
    EXPECT_EQ(r.substr(298, 3), "NNN");
    EXPECT_EQ(r.substr(305, 5), "NNNNN") << "the initiations and the gender";
    for (size_t offset : {283u, 284u, 288u, 292u, 296u, 301u, 302u, 303u, 304u, 310u, 315u, 316u, 317u, 318u,
                          319u, 320u, 325u, 326u, 327u})
      EXPECT_EQ(r[offset], '\0') << "slot " << slot << " offset " << offset;
  }
}

TEST(ClimberTable, AScoresFileOfAnotherSizeStopsTheGameAndIsLeftAlone) {
  for (size_t size : {0u, 328u * 49u, 328u * 50u + 1u, 328u * 51u}) {
    GameDirectory game;
    createDataFiles(game);
    std::string damaged = game.read("Scores.Vek");
    damaged.resize(size, 'x');
    game.write("Scores.Vek", damaged);
    EXPECT_EQ(inGameToItsEnd(game, [] { loadClimberTable(); }), 3) << size;
    EXPECT_EQ(game.read("Scores.Vek"), damaged) << size;
    EXPECT_NE(game.read("Error.log").find("Scores.Vek is damaged"), std::string::npos) << size;
  }
}

TEST(ClimberTable, FindsTheCallerByNameInAnyCaseInTheLowestSlot) {
  GameDirectory game;
  ClimberTable table;
  for (int slot = 1; slot <= 50; ++slot) clearClimberSlot(table, slot);
  table[9].realName = "Bob Smith";
  table[4].realName = "BOB SMITH";
  table[6].realName = "Bob Smith";
  table[2].realName = "Bob Smyth";
  EXPECT_EQ(findClimberByRealName(table, "Bob Smith"), 4);
  EXPECT_EQ(findClimberByRealName(table, "bob smith"), 4);
  EXPECT_EQ(findClimberByRealName(table, "Bob Smit"), 0);
  EXPECT_EQ(findClimberByRealName(table, "Bob Smith "), 0);
  EXPECT_EQ(findFreeSlot(table), 1);
  table[1].alias = "Someone";
  EXPECT_EQ(findFreeSlot(table), 2) << "a slot is free by its alias";
}

TEST(ClimberTable, ANewClimberStartsWithTheGamesValues) {
  GameState game;
  game.startLife = 1234;
  game.startMagic = 567;
  game.startTurns = 32767;
  ClimberTable table;
  clearClimberSlot(table, 5);
  initNewClimber(table, 5, "New User", game);
  {
    const ClimberRecord& c = table[5];
    EXPECT_EQ(c.alias, "New User");
    EXPECT_EQ(c.realName, "New User");
    EXPECT_EQ(c.slot, 5);
    EXPECT_EQ(c.daysAway, 255);
    EXPECT_EQ(c.life, 1234);
    EXPECT_EQ(c.magic, 567);
    EXPECT_EQ(c.turns, 32767) << "the seven extra turns cannot overflow";
    EXPECT_EQ(c.elemental, 1);
    EXPECT_EQ(c.position, 1);
    EXPECT_EQ(c.esteem, 100);
    EXPECT_EQ(c.gender, 'N');
    EXPECT_EQ(c.reserved325, 100);
    EXPECT_EQ(c.reserved326, 1);
    EXPECT_EQ(c.reserved327, 1);
  }
}

TEST(ClimberTable, AliasRules) {
  GameDirectory game;
  game.write("Badname.txt", "satan\r\nbad word \r\nMean\n");
  inGame(game, [] {
    ClimberTable table;
    for (int slot = 1; slot <= 50; ++slot) clearClimberSlot(table, slot);
    initNewClimber(table, 1, "Caller One", GameState{});
    table[1].alias = "Rocky";
    initNewClimber(table, 2, "Caller Two", GameState{});
    const struct {
      const char* candidate;
      int slot;
      bool acceptable;
    } cases[] = {
        {"Climber", 3, true},
        {"vek lord", 3, false},
        {"The Vek-Lord", 3, false},
        {"THE-VEK-LORD", 3, false},
        {"Vek Lord Jr", 3, true},
        {"ROCKY", 3, false},          // another's alias in any case
        {"caller two", 3, false},     // another's user name
        {"Caller One", 1, true},      // one's own names are fine
        {"Rocky", 1, true},
        {"<unused record>", 3, false},  // the free-slot marker, while a free slot exists
        {"Satan", 3, false},
        {"MEAN", 3, false},
        {"bad word", 3, true},        // the list's line ends in a space, which a trimmed entry never does
        {"Rock", 3, true},
    };
    for (const auto& c : cases) EXPECT_EQ(aliasAcceptable(table, c.candidate, c.slot), c.acceptable) << c.candidate;
  });
}

// Pigeon mail finds a climber's letters by the line that names him: an alias that line cannot
// carry would take letters he never gets. Each case is sent a letter through Messages.Vek.
TEST(ClimberTable, AnAliasIsOneALetterCanReach) {
  GameDirectory game;
  inGame(game, [] {
    ClimberTable table;
    for (int slot = 1; slot <= 50; ++slot) clearClimberSlot(table, slot);
    const struct {
      const char* candidate;
      bool acceptable;
    } cases[] = {
        {"+++", false},   // written as "+++ ", which names no one
        {"++", true},
        {"++++", true},
        {"+++a", true},
        {"a+++", true},
        {"+ ++", true},
        {"+++ ", true},   // the line is read as written; the dialogue's trim never leaves it anyway
        {" +++", true},
        {"a\nb", false},  // a line end splits the line (no key typed gives one)
        {"a\r b", true},
    };
    for (const auto& c : cases) {
      EXPECT_EQ(aliasAcceptable(table, c.candidate, 1), c.acceptable) << c.candidate;
      appendLetter(newLetter(c.candidate, "Sender", {"a line"}));
      MailSearch search;
      startMailSearch(search, c.candidate);
      Letter found;
      EXPECT_EQ(nextLetterFor(search, found), c.acceptable) << c.candidate;
    }
  });
}

// A climber by the marker's name would be a free slot to the game: the next newcomer would be
// given his record.
TEST(ClimberTable, TheFreeSlotMarkerIsNoAliasForTheLastFreeSlotEither) {
  GameDirectory game;
  inGame(game, [] {
    ClimberTable table;
    for (int slot = 1; slot < 50; ++slot)
      initNewClimber(table, slot, "Caller " + std::to_string(slot), GameState{});
    clearClimberSlot(table, 50);
    for (const char* candidate : {"<UNUSED RECORD>", "<unused record>"})
      EXPECT_FALSE(aliasAcceptable(table, candidate, 50)) << candidate;
    EXPECT_TRUE(aliasAcceptable(table, "<UNUSED", 50));
  });
}

TEST(ClimberTable, UsedSlotsRankHighestFirstAndTiesInSlotOrder) {
  const struct {
    const char* name;
    std::vector<std::pair<int, int32_t>> used;  // slot and height; every other slot is free
    std::vector<int> ranked;
  } cases[] = {
      {"no climber", {}, {}},
      {"highest first", {{1, 10}, {2, 30}, {3, 20}}, {2, 3, 1}},
      {"ties keep slot order", {{4, 5}, {9, 7}, {12, 5}, {20, 7}, {50, 5}}, {9, 20, 4, 12, 50}},
      {"negative heights last", {{1, -1}, {2, 0}, {3, -1}}, {2, 1, 3}},
  };
  for (const auto& c : cases) {
    ClimberTable table;
    for (int slot = 1; slot <= climberSlots; ++slot) table[slot].alias = unusedRecordMarker;
    for (auto [slot, height] : c.used) {
      table[slot].alias = "Climber " + std::to_string(slot);
      table[slot].height = height;
    }
    EXPECT_EQ(usedSlotsRanked(table, heightOf), c.ranked) << c.name;
  }
  // A full mountain of two heights: a sort that is not stable mixes up the ties at this size.
  ClimberTable full;
  std::vector<int> low, high;
  for (int slot = 1; slot <= climberSlots; ++slot) {
    full[slot].alias = "Climber " + std::to_string(slot);
    full[slot].height = slot % 3 == 0 ? 500 : 100;
    (slot % 3 == 0 ? high : low).push_back(slot);
  }
  high.insert(high.end(), low.begin(), low.end());
  EXPECT_EQ(usedSlotsRanked(full, heightOf), high);
}

TEST(ClimberTable, SavedAndLoadedTheTableIsTheSame) {
  GameDirectory game;
  createDataFiles(game);
  ClimberTable before, after;
  inGame(game, [&] {
    before = loadClimberTable();
    initNewClimber(before, 17, "Somebody", loadGameState());
    before[17].height = 123456;
    before[17].pack[2] = 62;
    saveClimberTable(before);
    after = loadClimberTable();
  });
  for (int slot = 1; slot <= 50; ++slot) EXPECT_EQ(after[slot], before[slot]) << slot;
}

}  // namespace
