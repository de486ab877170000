#include "door/spells/climber_picker.h"

#include <gtest/gtest.h>

#include "console/console.h"
#include "data/climber_table.h"
#include "door/door_state.h"
#include "testing/climbers.h"
#include "testing/game_files.h"

namespace {

void tableOf(const std::vector<std::pair<int, std::string>>& climbersBySlot, int self = 0) {
  for (int slot = 1; slot <= climberSlots; ++slot) clearClimberSlot(door->climbers, slot);
  for (const auto& [slot, alias] : climbersBySlot) seat(slot, {.alias = alias, .height = slot * 1000});
  door->current = self;
}

int find(const std::string& entry, const std::string& keys, int self = 0,
         std::function<void()> check = {}) {
  GameDirectory game;
  int found = -1;
  Script script;
  if (check) script.check(check);
  for (char key : keys) script.keys(std::string(1, key));  // one answer a question: none left over
  inGame(game, [&] {
    tableOf({{3, "Bob"}, {5, "Bill"}, {7, "Rocky"}, {9, "Rock"}}, self);
    found = findClimberByEntry(entry);
  }, script);
  return found;
}

TEST(FindClimberByEntry, WholeNamesAndPrefixes) {
  const struct {
    const char* name;
    const char* entry;
    const char* keys;
    int self;
    int found;
  } cases[] = {
      {"a whole name at once", "bill", "", 0, 5},
      {"a longer name in an earlier slot is asked about first", "rock", "N", 0, 9},
      {"a prefix asks; yes takes it", "ro", "Y", 0, 7},
      {"no goes on to the next", "b", "NY", 0, 5},
      {"no twice finds nothing", "B", "NN", 0, 0},
      {"quit stops the search", "b", "Q", 0, 0},
      {"one's own whole name", "bob", "", 3, 3},
      {"one's own name is never offered for a prefix", "b", "Y", 3, 5},
      {"nothing matches", "zed", "", 0, 0},
      {"a longer entry than any alias", "rocky road", "", 0, 0},
      {"the free slots' marker", "<unused record>", "", 0, 0},
      {"the start of the free slots' marker, never offered", "<", "", 0, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(find(c.entry, c.keys, c.self), c.found) << c.name;
}

TEST(FindClimberByEntry, AsksAboutBobBeforeBill) {
  // No to Bob, then No to Bill: two questions, one for each key.
  EXPECT_EQ(find("B", "NN", 0, [] { EXPECT_TRUE(screenShows(" Do you mean Bob? ")) << screenDump(); }), 0);
}

TEST(ListClimbers, PagesSevenRowsThenNine) {
  GameDirectory game;
  std::vector<std::pair<int, std::string>> many;
  for (int slot = 1; slot <= 17; ++slot) many.push_back({slot, "Climber" + std::to_string(slot)});
  Script script;
  script.check([] {
    EXPECT_EQ(screenRowTrimmed(1), "      Name                    Height           Name                    Height");
    EXPECT_EQ(screenText(3, 3, 9), "Climber17") << "highest first\n" << screenDump();
    EXPECT_EQ(screenText(3, 9, 9), "Climber5 ");
    EXPECT_EQ(screenText(1, 10, 11), " \xAF>Paused<\xAE") << "seven rows: 14 climbers";
  });
  script.keys(" ").check([] {
    EXPECT_EQ(screenText(3, 3, 9), "Climber3 ") << screenDump();
    EXPECT_EQ(screenText(42, 3, 10), "  Climber2");
    EXPECT_EQ(screenText(3, 4, 9), "Climber1 ");
    EXPECT_EQ(screenText(1, 5, 11), " \xAF>Paused<\xAE");
  });
  script.keys(" ");
  inGame(game, [&] {
    tableOf(many, 4);
    listClimbers();
  }, script);
}

TEST(ListClimbers, APageFilledByTheLastRowStillPausesBeforeTheEnd) {
  GameDirectory game;
  std::vector<std::pair<int, std::string>> fourteen;
  for (int slot = 1; slot <= 14; ++slot) fourteen.push_back({slot, "Climber" + std::to_string(slot)});
  Script script;
  script.check([] {
    EXPECT_EQ(screenText(3, 9, 9), "Climber2 ") << screenDump();
    EXPECT_EQ(screenText(1, 10, 11), " \xAF>Paused<\xAE") << "seven rows: the page is full";
  });
  script.keys(" ").check([] {
    EXPECT_EQ(screenRowTrimmed(3), "") << "the next page holds nobody\n" << screenDump();
    EXPECT_EQ(screenText(1, 4, 11), " \xAF>Paused<\xAE");
  });
  script.keys(" ");
  inGame(game, [&] {
    tableOf(fourteen);
    listClimbers();
  }, script);
}

TEST(ListClimbers, MarksTheCallersOwnEntryAndKeepsTiesInSlotOrder) {
  GameDirectory game;
  Script script;
  script.check([] {
    std::string left = "  Second" + std::string(21, ' ') + "   5,000", right = "> Mine" + std::string(23, ' ') + "   5,000";
    EXPECT_EQ(screenRowTrimmed(3), left + "    " + right) << screenDump();
    EXPECT_EQ(foregroundAt(30, 3), 11);
  });
  script.keys(" ");
  inGame(game, [] {
    tableOf({{2, "Second"}, {6, "Mine"}}, 6);
    door->climbers[2].height = door->climbers[6].height = 5000;
    listClimbers();
  }, script);
}

}  // namespace
