// For the tests of the boons and the staffs: a caster in slot 1 and another climber in slot 2,
// both on the mountain, one command run on them with keys and forced draws, and what it left.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "console/console.h"
#include "data/climber_table.h"
#include "data/event_notice.h"
#include "data/game_state.h"
#include "door/door_state.h"
#include "door/session/status_panel.h"
#include "host/host.h"
#include "host/random.h"
#include "testing/game_files.h"

class Casting : public ::testing::Test {
 protected:
  GameDirectory game;
  ClimberRecord me, other;  // as the command left them
  GameState state;
  int turnsBefore = 0;

  void SetUp() override { createDataFiles(game); }

  // A climber at 100,000 feet with 10 turns who has played today already, her user named after
  // her alias.
  static ClimberRecord& onTheMountain(int slot, const std::string& alias, char gender, int32_t lifeAndMagic) {
    ClimberRecord& c = door->climbers[slot];
    c.alias = alias;
    c.realName = alias + " User";
    c.gender = gender;
    c.daysAway = 0;
    c.life = c.magic = lifeAndMagic;
    c.height = 100000;
    c.turns = 10;
    return c;
  }

  // For whole calls: the scripted caller's own climber in slot 1, as onTheMountain makes it, who
  // has tried his initiation today (so that no turn draws for one).
  void theCallersClimber(const std::string& alias, const std::function<void(ClimberRecord&)>& prepare) {
    changeTables(game, [&] {
      initNewClimber(door->climbers, 1, ScriptedCall::defaultCaller().userName, door->gameState);
      ClimberRecord& c = onTheMountain(1, alias, 'M', 10000);
      c.realName = ScriptedCall::defaultCaller().userName;
      c.initiationTriedToday = 1;
      prepare(c);
    });
  }
  // A call of the caller through the title's pause to the turn loop's prompt (the entry's end,
  // no search for mail, the mail's pause and the notices' pause).
  ScriptedCall toThePrompt() {
    ScriptedCall call;
    call.gameDirectory = game.path;
    call.script.keys(" ").keys("P").keys(" ").keys("N").keys(" ").keys(" ");
    return call;
  }

  // `prepare` sets the climbers and the game state up (door->climbers[1] and [2]). Every forced
  // draw must be taken, and `check` runs on the screen the command left.
  void cast(void (*command)(), const std::function<void(ClimberRecord&, ClimberRecord&)>& prepare,
            const std::string& keys = "", std::vector<int> draws = {}, const std::function<void()>& check = {}) {
    inGame(
        game,
        [&] {
          playAsNewClimber("Caster");
          ClimberRecord& c = onTheMountain(1, "Caster", 'M', 10000);
          initNewClimber(door->climbers, 2, "Other User", door->gameState);
          ClimberRecord& o = onTheMountain(2, "Other", 'F', 5000);
          prepare(c, o);
          turnsBefore = c.turns;
          door->host.caller.userName = c.realName;
          ASSERT_TRUE(enterNodeRegistry());
          drawStatusPanel();
          writeText("(?=Help\\[Enter]=Status): ");  // the command follows the prompt on its row
          clearForcedRandomDraws();
          for (int d : draws) forceRandomDraws({d});
          command();
          EXPECT_EQ(forcedRandomDrawsLeft(), 0u) << "draws the command did not take";
          me = door->climbers[1];
          other = door->climbers[2];
          state = door->gameState;
          if (check) check();
          leaveNodeRegistry();
        },
        Script().keys(keys));
  }

  // What the upper panel's message line on `row` (8 or 9) shows from column 5, as long as `line`.
  static std::string onMessageLine(const std::string& line, int row = 8) {
    return screenText(5, row, static_cast<int>(line.size()));
  }
  std::vector<EventNotice> notices() {
    std::vector<EventNotice> all;
    inGame(game, [&] { all = loadEventNotices(); });
    return all;
  }
  std::string todaysNews() { return game.read("TodayNew.Vek"); }
  bool inTheNews(const std::string& item) { return todaysNews().find(item + "\r\n@\r\n") != std::string::npos; }
  std::string queuedFor(int node) { return game.read("nodes/node" + std::to_string(node) + ".msg"); }
};
