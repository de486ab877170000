// Whole-file locks on open file descriptions (F_OFD_SETLK): they conflict between any two opens,
// within one process as between processes, and vanish when their holder's last descriptor
// closes, a crash included, so a held lock proves its holder is alive.
#pragma once

enum class FileLock { taken, heldElsewhere, unsupported };

FileLock tryLockFile(int fd);
bool lockFileWaiting(int fd);  // blocks until the lock is ours; false on error
