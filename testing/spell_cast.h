// Casting a spell (or running any command on others) in a game of real files: each cast starts from
// the game as it was made, with the caster in slot 1 and the other climbers in the slots after his,
// each set as the test describes him, and the game state's dial and Platinum holder; then the
// command runs on the play screen, after the turn loop's prompt, with the test's keys and forced
// draws, every one of which it must take, the caller on node 1 of the node registry meanwhile. The
// tables are saved afterwards, as the end of a session saves them, so that a climber's next call
// finds what the spell did to him.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/climber_table.h"
#include "data/event_notice.h"
#include "data/game_state.h"
#include "testing/climbers.h"
#include "testing/game_directory.h"
#include "testing/session_harness.h"

struct Cast {
  void (*command)() = nullptr;
  Climber caster = {};
  std::vector<Climber> others = {};  // slots 2, 3, ...
  Script keys = {};
  std::vector<int> draws = {};
  int8_t dial = 0;
  std::string platinumHolder = overlordHolder;
  std::function<void()> before = {};  // inside the call, the tables saved, just before the command
  std::function<void()> check = {};   // inside the call, once the command has returned
};

// What a climber's next call shows at the page of his event notices, the caller hanging up there.
struct NextEntry {
  std::string notices;   // the screen at that page, its rows one per line
  ClimberRecord record;  // his record as the call saved it
};

struct SpellCastGame {
  GameDirectory game;
  std::string newsBefore;  // today's log as the game was made: only its header
  std::string stateBefore, climbersBefore;  // Game.Vek and Scores.Vek as the game was made
  SpellCastGame();

  // Runs the cast and keeps the tables it left: slot 1 the caster, slot k + 1 the kth other.
  void cast(const Cast& cast);
  ClimberTable climbers;
  GameState gameState;  // as the command left it
  const ClimberRecord& caster() const { return climbers[1]; }
  const ClimberRecord& other(int n = 1) const { return climbers[1 + n]; }

  std::vector<EventNotice> notices() const;       // Events.Vek, in posting order
  std::string todaysNews() const;                 // the last cast's items, as stored
  bool inTheNews(const std::string& item) const;  // an item of one or more lines, whole
  std::string queuedFor(int node) const;          // the messages waiting for the user on that node
  ClimberRecord savedClimber(int slot) const;     // his record in Scores.Vek as the last call left it
  // What the upper panel's message line on `row` (8 or 9) shows from column 5, as long as `line`.
  static std::string onMessageLine(const std::string& line, int row = 8);

  // The same climbers written to the game's files, for whole calls: the caster in slot 1, the
  // others after him, all of them having played today (and tried the day's initiation).
  void seatForCalls(const Climber& caster, const std::vector<Climber>& others = {});
  // A call of the climber through Play and the entry's pauses to the command prompt; the draws
  // are the call's after its start-up's.
  ScriptedCall toThePrompt(const std::string& alias, std::vector<int> draws = {}) const;
  // That call, the script at the prompt, then quitting the game.
  RunResult play(const std::string& alias, const Script& atThePrompt, std::vector<int> draws = {}) const;
  // `penaltyPauses`: what the entry's penalties add to its pauses before the notices; the draws
  // are the entry's.
  NextEntry nextEntry(const std::string& alias, int penaltyPauses = 0, std::vector<int> draws = {}) const;
};
