// InUse.Vek, the lock that keeps the game to one caller at a time and away from the sysop's
// editor. Its first line is the holder's name: the caller's user name, or "The Vek-Lord" for the
// editor. The second line is "PID <process id>" of the holder, who keeps the file under an
// open-file lock for as long as it runs.
//
// Taking it is race-free: a new lock is written in full under a temporary name and linked into
// place, which fails if another process got there first; a lock is only ever taken over by the
// process that holds its file lock, which a live holder never lets go. So no two live processes
// can both believe they hold it, on one node or many. A lock whose holder's process is gone is
// stale and is taken over silently.
//
// A lock file without the PID line was not written by these programs (a sysop's, or one left by
// an older version); for it the holder's name decides: stale on a single-node system or when it
// is the caller's own name, in use when it names "The Vek-Lord" or a user on-line on a node. The
// editor cannot judge one (it knows of no caller), so for it every such file means in use. A lock
// that is a symbolic link to a plain file holds nobody: it is removed and taken, and nothing is
// ever written through it. Anything else that is no plain file (a FIFO, a directory, a link to
// one of those or a link that leads nowhere) stops the program and is left as it is, as in the
// place of any game file (data/game_dir.h). The private copies of processes killed while they
// took the lock are removed by the next one that takes it.
#pragma once
#include <string>

#include "data/file_names.h"

enum class LockOutcome { taken, inUse };
enum class ForeignLockRule { judgedByHolder, blocks };

// The lock as a run holds it: the lock file open under its file lock, or nothing.
struct InUseLock {
  int fd = -1;
  std::string path;
};

LockOutcome takeInUseLock(InUseLock& lock, const std::string& holderName,
                          ForeignLockRule foreign = ForeignLockRule::judgedByHolder);
bool inUseLockHeld(const InUseLock& lock);
// Deletes the lock file if this run holds it.
void releaseInUseLock(InUseLock& lock);
// Lets go of the file lock without deleting the file, as a process that dies would.
void abandonInUseLock(InUseLock& lock);

constexpr const char* editorHolderName = "The Vek-Lord";
