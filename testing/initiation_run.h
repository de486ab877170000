// What the initiations' tests share: a game directory with the caller's climber in slot 1, met
// by the initiation trigger with forced draws and a script of keys, and the climber, the draws
// and the news as the initiation left them. As in every run of the harness, every forced draw
// must be taken, unless the script says why not.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/climber_table.h"
#include "door/initiations/initiations.h"
#include "testing/game_directory.h"
#include "testing/session_harness.h"

// The trigger's draw that starts an initiation.
constexpr int initiationStarts = 80;

class InitiationTest : public ::testing::Test {
 protected:
  GameDirectory game;
  ClimberRecord after;   // the caller's climber once the trigger has returned
  size_t drawsLeft = 0;  // the forced draws it left untaken

  void SetUp() override;

  // The climber "Hero" (male, 10 turns), changed by `setUp`, meets the trigger (or the given
  // initiation itself) with `draws` forced and `script` at the keyboard.
  void meet(const std::function<void(ClimberRecord&)>& setUp, const std::vector<int>& draws, const Script& script,
            ClockReading start = {2026, 12, 22, 10, 0, 0, 0}, void (*initiation)() = checkInitiation);

  // The news written since the last look (or since the game was made).
  std::string news();

 private:
  size_t newsBefore = 0;
};

// One news item of one line, as appendNews writes it.
inline std::string newsItem(const std::string& line) { return line + "\r\n@\r\n"; }
