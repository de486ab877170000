#include "host/fd_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// The file layer's test seam: what runs before each change to a file, nothing unless a test
// installs it.
void (*changeHook)() = nullptr;
int failureAsked = 0;  // the errno the hook asked the change it was told of to fail with

// Tells the hook of a change; false when it asked the change to fail, errno then saying why.
bool changeMayGo() {
  if (!changeHook) return true;
  failureAsked = 0;
  changeHook();
  if (failureAsked == 0) return true;
  errno = failureAsked;
  failureAsked = 0;
  return false;
}

// Writes the bytes through `once` (a write or a pwrite of what is left, `done` bytes in).
template <class Once>
bool writeWhole(std::string_view bytes, Once once) {
  size_t done = 0;
  while (done < bytes.size()) {
    if (!changeMayGo()) return false;
    ssize_t n = once(bytes.data() + done, bytes.size() - done, done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

void installFileChangeHook(void (*hook)()) { changeHook = hook; }

void failThisChange(int error) { failureAsked = error; }

bool writeAllTo(int fd, std::string_view bytes) {
  return writeWhole(bytes, [&](const char* from, size_t count, size_t) { return write(fd, from, count); });
}

bool writeAllAt(int fd, std::string_view bytes, off_t offset) {
  return writeWhole(bytes, [&](const char* from, size_t count, size_t done) {
    return pwrite(fd, from, count, offset + static_cast<off_t>(done));
  });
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
  if ((flags & (O_CREAT | O_TRUNC)) && !changeMayGo()) return -1;
  int fd;
  do fd = open(path.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, mode);
  while (fd < 0 && errno == EINTR);
  return fd;
}

bool syncFile(int fd) { return changeMayGo() && fsync(fd) == 0; }

bool syncDirectoryAt(const std::string& path) {
  int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return true;
  bool synced = syncFile(fd) || errno == EINVAL || errno == ENOTSUP;
  int saved = errno;
  close(fd);
  errno = saved;
  return synced;
}

void startWriteback(int fd) {
#ifdef __linux__
  sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
#else
  (void)fd;
#endif
}

bool truncateFile(int fd, off_t length) { return changeMayGo() && ftruncate(fd, length) == 0; }

bool renameFile(const std::string& from, const std::string& to) { return changeMayGo() && std::rename(from.c_str(), to.c_str()) == 0; }

bool linkFile(const std::string& from, const std::string& to) { return changeMayGo() && link(from.c_str(), to.c_str()) == 0; }

bool unlinkFile(const std::string& path) { return changeMayGo() && unlink(path.c_str()) == 0; }

bool processAlive(pid_t pid) { return pid > 0 && (kill(pid, 0) == 0 || errno == EPERM); }

namespace {

// The process id in "<stem>.<pid><ending>", 0 when the name is not of that form.
int copyOwner(std::string_view name, bool (*isStem)(std::string_view), std::string_view ending) {
  if (name.size() <= ending.size() || name.substr(name.size() - ending.size()) != ending) return 0;
  name.remove_suffix(ending.size());
  size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot + 1 == name.size() || !isStem(name.substr(0, dot))) return 0;
  long pid = 0;
  for (char c : name.substr(dot + 1)) {
    if (c < '0' || c > '9' || pid > 100000000) return 0;
    pid = pid * 10 + (c - '0');
  }
  return static_cast<int>(pid);
}

bool processGone(int pid) { return pid > 0 && !processAlive(pid); }

}  // namespace

void removeCopiesOfDeadProcesses(const std::string& directory, bool (*isStem)(std::string_view),
                                 std::string_view ending) {
  DIR* dir = opendir(directory.c_str());
  if (!dir) return;
  std::vector<std::string> dead;
  while (dirent* entry = readdir(dir))
    if (processGone(copyOwner(entry->d_name, isStem, ending))) dead.push_back(entry->d_name);
  closedir(dir);
  for (const std::string& name : dead) unlinkFile(directory + "/" + name);
}

bool isDirectory(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

namespace {

PathEntry::Kind kindOf(mode_t mode) {
  if (S_ISREG(mode)) return PathEntry::Kind::plainFile;
  if (S_ISDIR(mode)) return PathEntry::Kind::directory;
  return PathEntry::Kind::other;
}

const char* kindName(mode_t mode) {
  if (S_ISREG(mode)) return "a plain file";
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "a file of an unknown kind";
}

}  // namespace

PathEntry lookAtPath(const std::string& path) {
  struct stat own {};
  // What cannot even be looked at is left to the open that follows, which reports why.
  if (lstat(path.c_str(), &own) != 0) return {};
  if (!S_ISLNK(own.st_mode)) return {kindOf(own.st_mode), false, kindName(own.st_mode)};
  struct stat target {};
  if (stat(path.c_str(), &target) != 0)
    return {PathEntry::Kind::other, true, errno == ENOENT ? "a link that leads nowhere" : "a link that cannot be followed"};
  return {kindOf(target.st_mode), true, std::string("a link to ") + kindName(target.st_mode)};
}
