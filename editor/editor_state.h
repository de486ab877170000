// The state of one run of the editor: everything it holds in memory from the in-use check to its
// exit code. runEditor makes it fresh; from then until it goes it is the run in progress, which
// `editor` points at. A screen reaches the tables it edits as editor->climbers and
// editor->gameState, loaded and saved whole by the data functions it hands them to; the host's
// functions (host/host.h) work on editor->host.
#pragma once

#include "data/climber_table.h"
#include "data/game_state.h"
#include "data/in_use_lock.h"
#include "host/host.h"
#include "host/in_use.h"

struct EditorState {
  HostState host;
  InUseLock lock;         // InUse.Vek, held as "The Vek-Lord"
  ClimberTable climbers;  // Scores.Vek while Edit/View Climbers has it
  GameState gameState;    // Game.Vek while a screen of its fields has it
  // The item a field menu highlights when it opens: 1 at every showing of the main menu, and the
  // field last chosen in a form, so that after an edit the form reopens on that field.
  int menuCursor = 1;
  // The slot the sysop edited last (0 before the first), which the climber search does not offer
  // again for a partial match.
  int lastClimberEdited = 0;

  EditorState();

 private:
  InUse<EditorState> inUse;
};

// The run in progress, set by each EditorState for its lifetime; null between runs.
extern EditorState* editor;
