#include "testing/held_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <stdexcept>

#include "host/file_lock.h"

HeldFile::HeldFile(const std::string& path, const std::string& contents) {
  fd = open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0664);
  if (fd < 0 || write(fd, contents.data(), contents.size()) != static_cast<ssize_t>(contents.size()) ||
      tryLockFile(fd) != FileLock::taken)
    throw std::runtime_error("cannot hold " + path);
}

HeldFile::~HeldFile() {
  if (fd >= 0) close(fd);
}
