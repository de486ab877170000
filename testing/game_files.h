// For tests of the game's data and world code on its own: run it as the door would, in a game
// directory, on a fresh console with a scripted caller, at the harness's virtual date. As in every
// run of the harness, the draws a body forces must all be taken by its end.
#pragma once
#include <functional>
#include <string>

#include "data/climber_table.h"
#include "testing/game_directory.h"
#include "testing/session_harness.h"

// Runs `body` and returns 0 when it returns. A body cut short by the program's end fails the
// test, as the checks after that point in it never ran.
int inGame(const GameDirectory& game, const std::function<void()>& body, const Script& script = {},
           ClockReading date = {2026, 12, 22, 10, 0, 0, 0});
// For a body meant to end the program: the exit code of the end it met (3 for a file error), or 0
// when it returned.
int inGameToItsEnd(const GameDirectory& game, const std::function<void()>& body, const Script& script = {},
                   ClockReading date = {2026, 12, 22, 10, 0, 0, 0});

// Inside inGame: both tables loaded, and a new climber of `name` in `slot`, with the values the
// game gives its new climbers, made the caller's own (door->current), as the session entry would.
ClimberRecord& playAsNewClimber(const std::string& name, int slot = 1);

// Every data file a first start-up creates, made by a call of the door that only enters and leaves.
void createDataFiles(const GameDirectory& game, ClockReading date = {2026, 12, 22, 10, 0, 0, 0});

// Loads both tables, changes them with `change` and saves them (a game in a given state).
void changeTables(const GameDirectory& game, const std::function<void()>& change);

// The climber in `slot` of Scores.Vek as the game's files hold it now (the file must be whole).
ClimberRecord climberInFile(const GameDirectory& game, int slot);
