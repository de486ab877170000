#include "host/fd_io.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace {

// The file layer's test seam: what runs before each change to a file, nothing unless a test
// installs it.
void (*changeHook)() = nullptr;

void announceChange() {
  if (changeHook) changeHook();
}

}  // namespace

void installFileChangeHook(void (*hook)()) { changeHook = hook; }

bool writeAllTo(int fd, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    announceChange();
    ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

bool writeAllAt(int fd, std::string_view bytes, off_t offset) {
  size_t done = 0;
  while (done < bytes.size()) {
    announceChange();
    ssize_t n = pwrite(fd, bytes.data() + done, bytes.size() - done, offset + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

bool readAllFrom(int fd, std::string& out) {
  char buffer[8192];
  for (;;) {
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    out.append(buffer, static_cast<size_t>(n));
  }
}

int openForChange(const std::string& path, int flags, mode_t mode) {
  if (flags & (O_CREAT | O_TRUNC)) announceChange();
  int fd;
  do fd = open(path.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, mode);
  while (fd < 0 && errno == EINTR);
  return fd;
}

bool syncFile(int fd) {
  announceChange();
  return fsync(fd) == 0;
}

bool truncateFile(int fd, off_t length) {
  announceChange();
  return ftruncate(fd, length) == 0;
}

bool renameFile(const std::string& from, const std::string& to) {
  announceChange();
  return std::rename(from.c_str(), to.c_str()) == 0;
}

bool linkFile(const std::string& from, const std::string& to) {
  announceChange();
  return link(from.c_str(), to.c_str()) == 0;
}

bool unlinkFile(const std::string& path) {
  announceChange();
  return unlink(path.c_str()) == 0;
}
