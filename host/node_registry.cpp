#include "host/node_registry.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "host/fd_io.h"
#include "host/file_lock.h"

namespace {

std::string entryPath(const NodeRegistration& r, int node) {
  return r.directory + "/node" + std::to_string(node) + ".txt";
}
std::string messagePath(const NodeRegistration& r, int node) {
  return r.directory + "/node" + std::to_string(node) + ".msg";
}

std::string oneLine(std::string_view raw, size_t limit) {
  std::string line;
  for (char c : raw) {
    unsigned char u = static_cast<unsigned char>(c);
    if (u >= 32 && u != 127 && line.size() < limit) line += c;
  }
  return line;
}

std::string lineOf(const std::string& text, int number) {
  size_t start = 0;
  for (int i = 1; i < number; ++i) {
    start = text.find('\n', start);
    if (start == std::string::npos) return {};
    ++start;
  }
  size_t end = text.find_first_of("\r\n", start);
  return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

int pidOf(const std::string& line) { return line.rfind("PID ", 0) == 0 ? std::atoi(line.c_str() + 4) : 0; }

}  // namespace

bool registryOpen(NodeRegistration& r, const std::string& gameDirectory, int node, const std::string& userName) {
  registryClose(r);
  r.directory = gameDirectory + "/" + nodeDirectoryName;
  r.ownNode = node < 1 ? 1 : node;
  if (mkdir(r.directory.c_str(), 0775) != 0 && errno != EEXIST) return false;
  std::string temporary = entryPath(r, r.ownNode) + "." + std::to_string(getpid()) + ".tmp";
  int fd = open(temporary.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0664);
  if (fd < 0) return false;
  std::string entry = oneLine(userName, 25) + "\r\nPID " + std::to_string(getpid()) + "\r\n";
  bool ok = writeAllTo(fd, entry) && tryLockFile(fd) != FileLock::heldElsewhere &&
            rename(temporary.c_str(), entryPath(r, r.ownNode).c_str()) == 0;
  if (!ok) {
    close(fd);
    unlink(temporary.c_str());
    return false;
  }
  r.entryFd = fd;
  return true;
}

void registryClose(NodeRegistration& r) {
  if (r.entryFd >= 0) close(r.entryFd);
  r.entryFd = -1;
}

int registryNodeCount(const NodeRegistration& r) {
  int highest = r.ownNode;
  DIR* dir = opendir(r.directory.c_str());
  if (!dir) return highest;
  while (dirent* entry = readdir(dir)) {
    int node = 0;
    char tail[8] = {};
    if (std::sscanf(entry->d_name, "node%d.%7s", &node, tail) == 2 && std::strcmp(tail, "txt") == 0 &&
        node > highest && node < 10000)
      highest = node;
  }
  closedir(dir);
  return highest;
}

NodeEntry registryReadNode(const NodeRegistration& r, int node) {
  NodeEntry result;
  int fd = open(entryPath(r, node).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return result;
  std::string text;
  bool read = readAllFrom(fd, text);
  // Our own entry is occupied by definition; another's only while its door holds the lock.
  bool alive = node == r.ownNode && r.entryFd >= 0;
  if (!alive) {
    FileLock probe = tryLockFile(fd);
    alive = probe == FileLock::heldElsewhere;
    if (probe == FileLock::unsupported) {
      int pid = pidOf(lineOf(text, 2));
      alive = pid > 0 && (kill(pid, 0) == 0 || errno == EPERM);
    }
  }
  close(fd);
  if (!read || !alive) return result;
  result.occupied = true;
  result.userName = lineOf(text, 1);
  result.processId = pidOf(lineOf(text, 2));
  return result;
}

bool registryQueueMessage(const NodeRegistration& r, int node, std::string_view from, std::string_view text) {
  if (node < 1 || r.directory.empty()) return false;
  int fd = open(messagePath(r, node).c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0664);
  if (fd < 0) return false;
  std::string line = oneLine(from, 25) + "\t" + oneLine(text, 73) + "\r\n";
  bool ok = lockFileWaiting(fd) && writeAllTo(fd, line);
  close(fd);
  return ok;
}

std::vector<NodeMessage> registryTakeMessages(const NodeRegistration& r, int node) {
  std::vector<NodeMessage> messages;
  int fd = open(messagePath(r, node).c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return messages;
  std::string text;
  if (lockFileWaiting(fd) && readAllFrom(fd, text) && ftruncate(fd, 0) == 0) {
    size_t start = 0;
    while (start < text.size()) {
      size_t end = text.find('\n', start);
      if (end == std::string::npos) end = text.size();
      std::string line = text.substr(start, end - start);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      size_t tab = line.find('\t');
      if (tab != std::string::npos) messages.push_back({line.substr(0, tab), line.substr(tab + 1)});
      start = end + 1;
    }
  }
  close(fd);
  return messages;
}
