#include "testing/kill_sweep.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/fd_io.h"

namespace fs = std::filesystem;

namespace {

constexpr int killedStatus = 77;

// The seam's hook in this process: counts the changes and stops the process at the chosen one.
int changesSeen = 0;
int killAt = 0;

void countChange() {
  if (++changesSeen == killAt) _exit(killedStatus);
}

// Runs the piece on `game` in a child process killed at change `at` (0: never); true when the
// kill came, false when the piece ended first.
bool runKilled(const KillSweep& sweep, const GameDirectory& game, int at) {
  pid_t child = fork();
  if (child < 0) throw std::runtime_error("cannot fork");
  if (child == 0) {
    changesSeen = 0;
    killAt = at;
    installFileChangeHook(countChange);
    sweep.piece(game);
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == killedStatus;
}

std::string differences(const GameFiles& got, const GameFiles& expected, const KillSweep& sweep) {
  std::string text;
  for (const auto& [name, contents] : expected) {
    if (sweep.mayDiffer(name)) continue;
    auto found = got.find(name);
    if (found == got.end()) text += " " + name + " (missing)";
    else if (found->second != contents) text += " " + name + " (" + std::to_string(found->second.size()) + " bytes)";
  }
  for (const auto& [name, contents] : got)
    if (!expected.count(name) && !sweep.mayDiffer(name)) text += " " + name + " (extra)";
  return text;
}

bool sameFiles(const GameFiles& a, const GameFiles& b, const KillSweep& sweep) {
  return differences(a, b, sweep).empty();
}

}  // namespace

GameFiles gameFiles(const GameDirectory& game) {
  GameFiles files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(game.path)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream contents;
    contents << in.rdbuf();
    files[fs::relative(entry.path(), game.path).string()] = contents.str();
  }
  return files;
}

int runKillSweep(const KillSweep& sweep, int sampled) {
  GameDirectory start;
  sweep.prepare(start);

  // The two outcomes a kill may leave: the piece whole, or not at all; and how many changes it makes.
  GameDirectory whole(false), undone(false);
  copyGameDirectory(start, whole);
  copyGameDirectory(start, undone);
  changesSeen = 0;
  killAt = 0;
  installFileChangeHook(countChange);
  sweep.piece(whole);
  installFileChangeHook(nullptr);
  const int changes = changesSeen;
  sweep.afterwards(whole);
  sweep.afterwards(undone);
  const GameFiles wholeFiles = gameFiles(whole), undoneFiles = gameFiles(undone);

  const char* full = std::getenv("VEKHOLD_FULL_SWEEP");
  const int step = sampled <= 0 || (full && *full == '1') ? 1 : std::max(1, changes / sampled);
  for (int at = 1 + (step - 1) / 2; at <= changes; at += step) {
    GameDirectory game(false);
    copyGameDirectory(start, game);
    if (!runKilled(sweep, game, at)) {
      ADD_FAILURE() << "the piece ended before its change " << at << " of " << changes;
      continue;
    }
    sweep.afterwards(game);
    GameFiles left = gameFiles(game);
    if (!sameFiles(left, wholeFiles, sweep) && !sameFiles(left, undoneFiles, sweep))
      ADD_FAILURE() << "killed at change " << at << " of " << changes
                    << ": the files are neither those of the whole piece nor of none of it; against the whole:"
                    << differences(left, wholeFiles, sweep) << "; against none:" << differences(left, undoneFiles, sweep);
  }
  return changes;
}
