#include "door/session/status_panel.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "console/console.h"
#include "data/climber_table.h"
#include "data/game_state.h"
#include "door/door_state.h"
#include "door/session/game_info.h"
#include "door/session/help_menu.h"
#include "host/host.h"
#include "testing/game_files.h"

namespace {

void withClimber(const GameDirectory& game, const std::function<void(ClimberRecord&)>& setUp,
                 const std::function<void()>& body, const Script& script = {}, int minutes = 60) {
  inGame(game, [&] {
    ClimberRecord& c = playAsNewClimber("Panel Pete");
    door->host.caller.minutesLeft = minutes;
    setUp(c);
    body();
  }, script);
}

TEST(StatusPanel, FramesLabelsAndValuesInTheirPlaces) {
  GameDirectory game;
  createDataFiles(game);
  withClimber(game, [](ClimberRecord& c) {
    c.magic = 1234567;
    c.life = -5;
    c.esteem = 88;
    c.height = 241000;
    c.position = 4;
    c.turns = 7;
  }, [] {
    drawStatusPanel();
    updateStatusPanel();
    EXPECT_EQ(whereY(), 1) << "the lower panel is left active";
    EXPECT_EQ(currentWindow().top, 12);
  });
  EXPECT_EQ(screenRow(1).substr(5, 68), "\xDA" + std::string(66, '\xC4') + "\xBF");
  EXPECT_EQ(screenRow(6).substr(5, 68), "\xC0" + std::string(66, '\xC4') + "\xD9");
  EXPECT_EQ(screenRow(7).substr(3, 72), "\xDA" + std::string(70, '\xC4') + "\xBF");
  EXPECT_EQ(screenText(4, 8, 1), "\xB3");
  EXPECT_EQ(screenText(75, 9, 1), "\xB3");
  EXPECT_EQ(foregroundAt(6, 1), 9);
  const struct {
    int column, row;
    const char* text;
    int colour;
  } items[] = {
      {8, 2, "M", 11},         {9, 2, "agic", 3},       {15, 2, "[", 9},        {16, 2, "1,234,567", 3},
      {8, 3, "Life", -1},      {16, 3, "-5", 3},        {8, 5, "Esteem", -1},   {15, 5, "[88 ]", -1},
      {29, 2, "Location               System", 15},    {29, 4, "Height", -1},  {38, 4, "[241,000", -1},
      {29, 5, "Position", -1}, {38, 5, "[West ]", -1}, {52, 4, "Time Left", -1}, {64, 4, "[60  ]", -1},
      {65, 4, "6", 14},        {52, 5, "Turns Left ", -1}, {64, 5, "[7  ]", -1}, {65, 5, "7", 14},
  };
  for (const auto& item : items) {
    EXPECT_EQ(screenText(item.column, item.row, static_cast<int>(std::string(item.text).size())), item.text)
        << item.text << "\n" << screenDump();
    if (item.colour >= 0) {
      EXPECT_EQ(foregroundAt(item.column, item.row), item.colour) << item.text;
    }
  }
}

TEST(StatusPanel, TheTimeTurnsBlinkingYellowAtTwoMinutes) {
  GameDirectory game;
  createDataFiles(game);
  for (int minutes : {3, 2}) {
    withClimber(game, [](ClimberRecord&) {}, [] {
      drawStatusPanel();
      updateStatusPanel();
    }, {}, minutes);
    EXPECT_EQ(blinkAt(65, 4), minutes <= 2) << minutes;
    EXPECT_EQ(foregroundAt(65, 4), 14) << minutes;
  }
}

// Each value is written over whatever the one before it left, however wide either is, and none
// runs over the box's edge, a bracket or the item beside it: too wide for its place, a number is
// shown in thousands or millions.
TEST(StatusPanel, AValueLeavesNothingOfTheLastAndStaysInItsPlace) {
  struct Values {
    int32_t magic = 800, life = 1800, height = 0;
    int16_t turns = 42;
    int minutes = 60;
  };
  const Values ordinary;
  auto magic = [&](int32_t n) { Values v = ordinary; v.magic = n; return v; };
  auto life = [&](int32_t n) { Values v = ordinary; v.life = n; return v; };
  auto height = [&](int32_t n) { Values v = ordinary; v.height = n; return v; };
  auto turns = [&](int16_t n) { Values v = ordinary; v.turns = n; return v; };
  auto minutes = [&](int n) { Values v = ordinary; v.minutes = n; return v; };
  const struct {
    std::vector<Values> shown;  // one after another
    int column, row;
    std::string text;           // what is there after the last
  } cases[] = {
      {{magic(100000000), magic(99997500)}, 15, 2, "[99,997,500   Loca"},
      {{magic(999999999)}, 15, 2, "[999,999,999  Loca"},
      {{magic(1000000000)}, 15, 2, "[1,000,000K   Loca"},
      {{magic(INT32_MAX), magic(5)}, 15, 2, "[5            Loca"},
      {{magic(INT32_MIN)}, 15, 2, "[-2,147,483K  Loca"},
      {{life(INT32_MIN), life(1)}, 15, 3, "[1              "},
      {{life(INT32_MIN)}, 15, 3, "[-2,147,483,648 "},
      {{height(241000)}, 38, 4, "[241,000      Ti"},
      {{height(-200000000), height(241000)}, 38, 4, "[241,000      Ti"},
      {{height(-200000000)}, 38, 4, "[-200,000,000 Ti"},
      {{height(INT32_MIN)}, 38, 4, "[-2,147,483K  Ti"},
      {{turns(999)}, 52, 5, "Turns Left  [999]    \xB3"},
      {{turns(2999)}, 52, 5, "Turns Left  [2,999]  \xB3"},
      {{turns(2999), turns(7)}, 52, 5, "Turns Left  [7  ]    \xB3"},
      {{turns(INT16_MIN)}, 52, 5, "Turns Left  [-32,768]\xB3"},
      {{minutes(12345), minutes(60)}, 52, 4, "Time Left   [60  ]   \xB3"},
      {{minutes(1234567)}, 52, 4, "Time Left   [1234567]\xB3"},
      {{minutes(99999999)}, 52, 4, "Time Left   [99999K] \xB3"},
  };
  GameDirectory game;
  createDataFiles(game);
  for (const auto& c : cases) {
    withClimber(game, [](ClimberRecord&) {}, [&] {
      drawStatusPanel();
      for (const Values& v : c.shown) {
        ClimberRecord& climber = door->callersClimber();
        climber.magic = v.magic;
        climber.life = v.life;
        climber.height = v.height;
        climber.turns = v.turns;
        door->host.caller.minutesLeft = v.minutes;
        updateStatusPanel();
      }
    });
    const std::string where = c.text + "\n" + screenDump();
    EXPECT_EQ(screenText(c.column, c.row, static_cast<int>(c.text.size())), c.text) << where;
    for (int row = 2; row <= 5; ++row) {
      EXPECT_EQ(screenText(6, row, 1), "\xB3") << where;
      EXPECT_EQ(screenText(73, row, 1), "\xB3") << where;
    }
    EXPECT_EQ(screenText(29, 2, 29), "Location               System") << where;
    EXPECT_EQ(screenText(52, 4, 9), "Time Left") << where;
    EXPECT_EQ(screenText(64, 4, 1) + screenText(64, 5, 1), "[[") << where;
  }
}

TEST(GameInfo, LocationsByHeight) {
  const std::pair<int32_t, const char*> cases[] = {
      {-10, "Entrance of Vekhold"},    {5000, "Entrance of Vekhold"},  {5001, "Bottom of the Mountain"},
      {25001, "Lower Regions"},        {100000, "Middle Regions"},     {100001, "Upper Barren Regions"},
      {185000, "Snowy Regions"},       {237000, "Polar Regions"},      {237001, "Peak of Vekhold"},
  };
  for (const auto& [height, name] : cases) EXPECT_EQ(locationName(height), name) << height;
}

TEST(GameInfo, ShowsTheGameAndTheClimberAndCostsNoTurn) {
  GameDirectory game;
  createDataFiles(game);
  changeTables(game, [] {
    door->gameState.dialPercent = 91;
    door->gameState.goldHolder = "Panel Pete";
    door->gameState.platinumHolder = "Panel Pete";
  });
  int turns = 0;
  Script script;
  script.check([] {
    EXPECT_TRUE(screenShows(" Last Climber : The Vek Lord")) << screenDump();
    int row = rowShowing("    Mystic Dial : 91 %");
    ASSERT_NE(row, 0);
    EXPECT_TRUE(blinkAt(static_cast<int>(screenRow(row).find("91")) + 1, row));
    EXPECT_TRUE(screenShows("Panel Pete (Human) "));
    EXPECT_TRUE(screenShows(" Location  : Middle Regions"));
    EXPECT_TRUE(screenShows(" Elemental : Malice"));
    EXPECT_TRUE(screenShows(" Staffs    : Gold  Platinum  "));
    EXPECT_TRUE(screenShows(" Passed Initiations :  First (Yes)  Second (No)  Third (No)  Fourth (No)"));
    EXPECT_TRUE(screenShows(" Stopped Time : Yes"));
    EXPECT_TRUE(screenShows(" Items        : (Magic Rope/ /Lantern/ / )"));
    EXPECT_TRUE(screenShows(" This game has been running for 1 days."));
  });
  script.keys(" ");
  withClimber(game, [](ClimberRecord& c) {
    c.height = 70000;
    c.elemental = 6;
    c.initiationPassed[0] = 'Y';
    c.stoppedTime = 'Y';
    c.pack[0] = 20;
    c.pack[2] = 225;
  }, [&] {
    door->gameState = loadGameState();
    gameInfo();
    turns = door->climbers[1].turns;
  }, script);
  EXPECT_EQ(turns, 43);
}

const std::string closing =
    " \xC8" + std::string(28, '\xC4') + "\xCD\xCD\xCD Main  Menu \xCD\xCD\xCD" + std::string(31, '\xC4') + "\xBC";
const std::string pausedText = " \xAF>Paused<\xAE";

TEST(HelpMenu, ShowsMoreLinesHigherUp) {
  const std::pair<int, int> cases[] = {{0, 10}, {1999, 10}, {2000, 11}, {40000, 15}, {240999, 22}, {241000, 23}};
  for (const auto& [height, lines] : cases) EXPECT_EQ(helpLinesFor(height), lines) << height;
}

TEST(HelpMenu, ReadsTheMainSectionAndClosesIt) {
  GameDirectory game;
  createDataFiles(game);
  game.write("Menus.Txt", "intro\r\n{MAIN}\r\n\\lrline one\r\nline two\r\n{TP}\r\n");
  Script script;
  script.check([] {
    EXPECT_EQ(screenRowTrimmed(1), "line one") << screenDump();
    EXPECT_EQ(foregroundAt(1, 1), 12);
    EXPECT_EQ(screenRowTrimmed(3), "{TP}");
    EXPECT_EQ(screenRowTrimmed(10), "") << "past the end of the file, empty lines";
    EXPECT_EQ(screenRow(11), closing);
    EXPECT_EQ(foregroundAt(2, 11), 13);
    EXPECT_EQ(screenRowTrimmed(12), pausedText) << "the pause on the row after it";
  });
  script.keys(" ");
  int turns = 0;
  withClimber(game, [](ClimberRecord& c) { c.height = 100; }, [&] {
    helpMenu();
    turns = door->climbers[1].turns;
  }, script);
  EXPECT_EQ(turns, 43) << "the menu costs no turn";
}

// The closing line fills the row; the menu and its pause fit the 24-row window at every height,
// the longest one going on after a pause on a cleared window.
TEST(HelpMenu, NothingItShowsScrollsAway) {
  const struct {
    int32_t height;
    int closingRow;      // on its page
    bool secondPage;
  } cases[] = {{0, 11, false}, {200000, 22, false}, {230000, 23, false}, {241000, 1, true}};
  for (const auto& c : cases) {
    GameDirectory game;
    createDataFiles(game);
    const std::string title = "-= Vekhold Commands =-";
    Script script;
    if (c.secondPage) {
      script.check([&] {
        EXPECT_NE(screenRow(1).find(title), std::string::npos) << c.height << "\n" << screenDump();
        EXPECT_NE(screenRow(23).find("Totally destroy a climber"), std::string::npos) << c.height;
        EXPECT_EQ(screenRowTrimmed(24), pausedText) << c.height;
      });
      script.keys(" ");
    }
    script.check([&] {
      if (!c.secondPage) {
        EXPECT_NE(screenRow(1).find(title), std::string::npos) << c.height << "\n" << screenDump();
      }
      EXPECT_EQ(screenRow(c.closingRow), closing) << c.height << "\n" << screenDump();
      EXPECT_EQ(screenRowTrimmed(c.closingRow + 1), pausedText) << c.height;
    });
    script.keys(" ");
    withClimber(game, [&](ClimberRecord& r) { r.height = c.height; }, [] { helpMenu(); }, script);
  }
}

TEST(HelpMenu, AKeyStopsItWithoutTheClosingLine) {
  GameDirectory game;
  createDataFiles(game);
  Script script;
  script.typeAhead("x").check([] { EXPECT_FALSE(screenShows(" Main  Menu ")) << screenDump(); }).keys(" ");
  withClimber(game, [](ClimberRecord& c) { c.height = 241000; }, [] { helpMenu(); }, script);
}

TEST(HelpMenu, TheShippedMenuNamesTheCommandsOfEachHeight) {
  GameDirectory game;
  createDataFiles(game);
  const struct {
    int32_t height;
    const char* shown;
    const char* hidden;
  } cases[] = {{0, " CL", " OT"}, {2000, " OT", " DK"}, {40000, " FI", " DR"}, {230000, " DM", " IB"}, {241000, " DE", nullptr}};
  for (const auto& c : cases) {
    bool shown = false, hidden = false;
    Script script;
    script.check([&] {
      shown = screenShows(c.shown);
      hidden = c.hidden && screenShows(c.hidden);
    });
    script.keys(" ");
    if (c.height == 241000) script.keys(" ");  // the closing line's page
    withClimber(game, [&](ClimberRecord& r) { r.height = c.height; }, [] { helpMenu(); }, script);
    EXPECT_TRUE(shown) << c.height << " shows" << c.shown;
    EXPECT_FALSE(hidden) << c.height << " hides" << (c.hidden ? c.hidden : "");
  }
}

}  // namespace
