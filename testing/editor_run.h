// For tests of the editor's screens: one run of the editor in a game directory of its own, keys
// scripted from the main menu on, and the files it leaves read back as the door reads them.
#pragma once
#include <string>

#include "data/climber_table.h"
#include "data/game_state.h"
#include "data/questions.h"
#include "testing/game_directory.h"
#include "testing/game_files.h"
#include "testing/session_harness.h"

struct EditorRun {
  GameDirectory game;
  ScriptedEditor scripted;
  EditorRun() { scripted.gameDirectory = game.path; }
  RunResult run() { return runScriptedEditor(scripted); }
  // Esc out of the screen and out of the main menu: a normal end.
  RunResult leaveAndRun() {
    scripted.script.esc().esc();
    return run();
  }
};

GameState gameFileState(const GameDirectory& game);
// The records of QUESTION.DAT, unscrambled.
std::vector<QuestionRecord> plainQuestions(const GameDirectory& game, const std::string& name = "QUESTION.DAT");
