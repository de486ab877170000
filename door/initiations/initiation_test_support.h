// What the initiations' tests share: a game directory with the caller's climber in slot 1, met
// by the initiation trigger with forced draws and a script of keys, and the climber and the news
// as the initiation left them.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/climber_table.h"
#include "door/door_state.h"
#include "door/initiations/initiations.h"
#include "door/session/status_panel.h"
#include "host/random.h"
#include "testing/game_files.h"

// The trigger's draw that starts an initiation.
constexpr int initiationStarts = 80;

class InitiationTest : public ::testing::Test {
 protected:
  GameDirectory game;
  ClimberRecord after;  // the caller's climber once the trigger has returned
  size_t drawsLeft = 0;

  void SetUp() override {
    createDataFiles(game);
    newsBefore = game.read("TodayNew.Vek").size();
  }

  // The climber "Hero" (male, 10 turns), changed by `setUp`, meets the trigger (or the given
  // initiation itself) with `draws` forced and `script` at the keyboard.
  void meet(const std::function<void(ClimberRecord&)>& setUp, const std::vector<int>& draws, const Script& script,
            ClockReading start = {2026, 12, 22, 10, 0, 0, 0}, void (*initiation)() = checkInitiation) {
    inGame(game, [&] {
      ClimberRecord& c = playAsNewClimber("Hero");
      c.gender = 'M';
      c.turns = 10;
      c.daysAway = 0;
      setUp(c);
      drawStatusPanel();
      for (int draw : draws) forceRandomDraws({draw});
      initiation();
      after = c;
      drawsLeft = forcedRandomDrawsLeft();
    }, script, start);
  }

  // The news written since the last look (or since the game was made).
  std::string news() {
    std::string log = game.read("TodayNew.Vek");
    std::string written = log.substr(std::min(newsBefore, log.size()));
    newsBefore = log.size();
    return written;
  }

 private:
  size_t newsBefore = 0;
};

// One news item of one line, as appendNews writes it.
inline std::string newsItem(const std::string& line) { return line + "\r\n@\r\n"; }
