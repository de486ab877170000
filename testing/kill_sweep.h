// The kill at every file operation: a piece of the door's work run again and again in a child
// process that the file layer's seam stops at its n-th change to a file (a creation, a write, a
// truncation, a sync, a rename, a link, a removal), for every n in turn, as a kill or a crash
// would. After each, the calls that come next are made on what it left; the files must then be
// those the same calls leave after the piece ran whole, or after it never ran: all or nothing,
// whatever the moment of the kill.
#pragma once
#include <functional>
#include <map>
#include <string>

#include "testing/game_directory.h"

struct KillSweep {
  std::function<void(const GameDirectory&)> prepare;    // an installed game, before the piece
  std::function<void(const GameDirectory&)> piece;      // the work that is killed
  std::function<void(const GameDirectory&)> afterwards;  // the restart and a normal call
  // Files whose content may differ from both (Error.log notes a notice cut short), by name.
  std::function<bool(const std::string& name)> mayDiffer = [](const std::string&) { return false; };
};

// Every file of a game directory by its path inside it, the node list's included.
using GameFiles = std::map<std::string, std::string>;
GameFiles gameFiles(const GameDirectory& game);

// Runs the sweep: every n, or when `sampled` is not 0 about that many of them spread over the
// piece's changes (the full sweep is for `make soak`; VEKHOLD_FULL_SWEEP=1 asks for it anywhere).
// Failures are reported through GoogleTest with the n and the files that differ. Returns the
// number of changes the piece makes.
int runKillSweep(const KillSweep& sweep, int sampled);
