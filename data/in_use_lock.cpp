#include "data/in_use_lock.h"

#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "base/text_lines.h"
#include "data/game_dir.h"
#include "host/fd_io.h"
#include "host/file_lock.h"
#include "host/host.h"

namespace {

std::string lockContents(const std::string& holder) {
  return holder + "\r\nPID " + std::to_string(getpid()) + "\r\n";
}

// Line `number` (1-based) of a lock file, empty when it has fewer.
std::string lineOf(const std::string& text, size_t number) {
  std::vector<std::string> lines = textLines(text);
  return number <= lines.size() ? lines[number - 1] : std::string();
}

std::string readFd(int fd) {
  std::string text;
  char buffer[512];
  ssize_t n;
  off_t offset = 0;
  while ((n = pread(fd, buffer, sizeof buffer, offset)) > 0 && text.size() < 4096) {
    text.append(buffer, static_cast<size_t>(n));
    offset += n;
  }
  return text;
}

bool writeFd(int fd, const std::string& text) {
  return truncateFile(fd, 0) && writeAllAt(fd, text, 0) && syncFile(fd);
}

// Whether fd is still the file at `path` (it may have been deleted and made anew meanwhile).
bool stillAt(int fd, const std::string& path) {
  struct stat opened {}, named {};
  return fstat(fd, &opened) == 0 && lstat(path.c_str(), &named) == 0 && opened.st_ino == named.st_ino &&
         opened.st_dev == named.st_dev;
}

bool isLockName(std::string_view name) {
  return name.size() == std::strlen(inUseFileName) && strncasecmp(name.data(), inUseFileName, name.size()) == 0;
}

// The private copies "InUse.Vek.<pid>.new" of processes killed while they took the lock. Those of
// live processes stay: they are taking it at this moment, and will find it taken.
void removeDeadCopies() { removeCopiesOfDeadProcesses(gameDirectory(), isLockName, ".new"); }

void hold(InUseLock& lock, int fd, const std::string& path) {
  lock.fd = fd;
  lock.path = path;
}

// Writes a complete lock under a private name and links it into place: either it appears whole
// or, when a lock appeared first, not at all.
enum class Created { taken, exists };
Created createLock(InUseLock& held, const std::string& holder) {
  std::string path = gameDirectory() + "/" + inUseFileName;
  std::string temporary = path + "." + std::to_string(getpid()) + ".new";
  int fd = openForChange(temporary, O_RDWR | O_CREAT | O_EXCL);
  if (fd < 0 && errno == EEXIST && unlinkFile(temporary)) fd = openForChange(temporary, O_RDWR | O_CREAT | O_EXCL);
  if (fd < 0) fatalFileError(inUseFileName, "cannot create");
  if (!writeFd(fd, lockContents(holder)) || tryLockFile(fd) == FileLock::heldElsewhere) {
    int saved = errno;
    close(fd);
    unlinkFile(temporary);
    errno = saved;
    fatalFileError(inUseFileName, "cannot write");
  }
  bool linked = linkFile(temporary, path);
  int saved = errno;
  unlinkFile(temporary);
  if (linked) {
    hold(held, fd, path);
    return Created::taken;
  }
  close(fd);
  errno = saved;
  if (saved == EEXIST) return Created::exists;
  fatalFileError(inUseFileName, "cannot create");
}

bool holderOnLine(const std::string& holder) {
  for (const NodeRecord& record : nodesOnLine())
    if (record.userName == holder) return true;
  return false;
}

// A lock file that is not one of ours: the holder's name and the node list decide.
bool foreignLockInUse(const std::string& holder, const std::string& me) {
  if (nodeCount() == 1 || holder == me) return false;
  return holder == editorHolderName || holderOnLine(holder);
}

enum class Existing { taken, inUse, vanished };

Existing removeStale(const std::string& path) {
  if (!unlinkFile(path) && errno != ENOENT) fatalFileError(inUseFileName, "cannot delete");
  return Existing::vanished;
}
Existing tryExisting(InUseLock& held, const std::string& path, const std::string& me, ForeignLockRule foreign) {
  // Anything but a plain file or a link to one is the sysop's, left as it is; a link is no lock
  // these programs made, and nobody holds it.
  requireGameFileOrNothing(inUseFileName);
  if (lookAtPath(path).link) return removeStale(path);
  int fd = openForChange(path, O_RDWR | O_NONBLOCK);
  if (fd < 0 && errno == ELOOP) return removeStale(path);
  if (fd < 0) {
    if (errno == ENOENT) return Existing::vanished;
    fatalFileError(inUseFileName, "cannot open");
  }
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    return removeStale(path);
  }
  FileLock lock = tryLockFile(fd);
  if (lock == FileLock::heldElsewhere) {
    close(fd);
    return Existing::inUse;
  }
  if (lock == FileLock::taken && !stillAt(fd, path)) {
    close(fd);
    return Existing::vanished;
  }
  std::string text = readFd(fd);
  std::string holder = lineOf(text, 1).substr(0, 30);
  std::string pidLine = lineOf(text, 2);
  bool ours = pidLine.rfind("PID ", 0) == 0;
  bool inUse;
  if (ours) {
    // With working file locks the holder would hold it if it were alive; without them the
    // process id is all there is to go by.
    inUse = lock == FileLock::unsupported && processAlive(std::atoi(pidLine.c_str() + 4));
  } else {
    inUse = foreign == ForeignLockRule::blocks || foreignLockInUse(holder, me);
  }
  if (inUse) {
    close(fd);
    return Existing::inUse;
  }
  if (!writeFd(fd, lockContents(me))) {
    close(fd);
    fatalFileError(inUseFileName, "cannot write");
  }
  hold(held, fd, path);
  return Existing::taken;
}

LockOutcome tookLock() {
  removeDeadCopies();
  return LockOutcome::taken;
}

}  // namespace

LockOutcome takeInUseLock(InUseLock& lock, const std::string& me, ForeignLockRule foreign) {
  if (inUseLockHeld(lock)) return LockOutcome::taken;
  // Each round either settles or sees the file vanish or appear under it; a few always do.
  for (int attempt = 0; attempt < 20; ++attempt) {
    std::string path = gameFilePath(inUseFileName);
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0) {
      if (createLock(lock, me) == Created::taken) return tookLock();
      continue;
    }
    switch (tryExisting(lock, path, me, foreign)) {
      case Existing::taken: return tookLock();
      case Existing::inUse: return LockOutcome::inUse;
      case Existing::vanished: break;
    }
  }
  return LockOutcome::inUse;
}

bool inUseLockHeld(const InUseLock& lock) { return lock.fd >= 0; }

void releaseInUseLock(InUseLock& lock) {
  if (!inUseLockHeld(lock)) return;
  // Only our own file: the sysop may have deleted it and another caller made a new one.
  if (stillAt(lock.fd, lock.path)) unlinkFile(lock.path);
  abandonInUseLock(lock);
}

void abandonInUseLock(InUseLock& lock) {
  if (lock.fd >= 0) close(lock.fd);
  lock = InUseLock{};
}
