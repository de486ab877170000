// The editor program VHEDIT: the sysop's run at the BBS machine's own terminal, from the in-use
// check to the exit code. It edits VEKHOLD.CFG, Game.Vek, Scores.Vek and QUESTION.DAT in the game
// directory while it holds the in-use lock, so no caller is inside the game meanwhile.
//
// Exit codes: 0 normal end; 1 the game is in use (nothing touched), or the terminal went away
// (the lock deleted); 2 SLBBS names no directory (the lock deleted); 3 a file error (the lock
// file stays, stale, and the next program to start takes it over).
#pragma once

#include "host/host.h"

struct EditorSetup {
  HostSetup host;  // run as without a call whatever it says
  // The real terminal on stdin/stdout; tests install their own connection instead.
  bool realTransport = true;
};

// Runs the whole editor and returns the exit code. Everything the run changed in the process
// (terminal mode, the lock) is put back before it returns.
int runEditor(const EditorSetup& setup);

// The start-up, the main menu and the end, in that order; every end unwinds as a ProgramEnd.
void vhedit(const EditorSetup& setup);
