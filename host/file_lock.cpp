#include "host/file_lock.h"

#include <fcntl.h>

#include <cerrno>

namespace {

// A descriptor open for reading only can hold (and so test with) a read lock, which conflicts
// with the holder's write lock just as well.
struct flock wholeFile(int fd) {
  struct flock lock {};
  lock.l_type = (fcntl(fd, F_GETFL) & O_ACCMODE) == O_RDONLY ? F_RDLCK : F_WRLCK;
  lock.l_whence = SEEK_SET;
  lock.l_start = 0;
  lock.l_len = 0;
  lock.l_pid = 0;
  return lock;
}

}  // namespace

FileLock tryLockFile(int fd) {
  struct flock lock = wholeFile(fd);
  if (fcntl(fd, F_OFD_SETLK, &lock) == 0) return FileLock::taken;
  if (errno == EAGAIN || errno == EACCES) return FileLock::heldElsewhere;
  return FileLock::unsupported;
}

bool lockFileWaiting(int fd) {
  struct flock lock = wholeFile(fd);
  while (fcntl(fd, F_OFD_SETLKW, &lock) != 0)
    if (errno != EINTR) return false;
  return true;
}
