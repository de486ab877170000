#include "host/node_registry.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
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

// The node an entry's file name "node<N>.txt" is for, 0 for any other name.
int entryNode(const char* name) {
  int node = 0;
  char tail[8] = {};
  if (std::sscanf(name, "node%d.%7s", &node, tail) != 2 || std::strcmp(tail, "txt") != 0) return 0;
  return node >= 1 && node <= highestNode ? node : 0;
}

// The registry's directory must be the game's own: a link there would take the entries elsewhere.
bool registryDirectoryReady(const std::string& path) {
  if (mkdir(path.c_str(), 0775) != 0 && errno != EEXIST) return false;
  struct stat info {};
  return lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Opens a registry file for reading, never a link, a FIFO or a device.
int openEntry(const std::string& path, int flags) {
  int fd = open(path.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

bool registryOpen(NodeRegistration& r, const std::string& gameDirectory, int node, const std::string& userName) {
  registryClose(r);
  r.directory = gameDirectory + "/" + nodeDirectoryName;
  r.ownNode = std::clamp(node, 1, highestNode);
  if (!registryDirectoryReady(r.directory)) return false;
  removeCopiesOfDeadProcesses(r.directory, [](std::string_view stem) { return entryNode(std::string(stem).c_str()) != 0; },
                              ".tmp");
  std::string temporary = entryPath(r, r.ownNode) + "." + std::to_string(getpid()) + ".tmp";
  int fd = openForChange(temporary, O_RDWR | O_CREAT | O_EXCL);
  if (fd < 0 && errno == EEXIST && unlinkFile(temporary)) fd = openForChange(temporary, O_RDWR | O_CREAT | O_EXCL);
  if (fd < 0) return false;
  std::string entry = oneLine(userName, 25) + "\r\nPID " + std::to_string(getpid()) + "\r\n";
  bool ok = writeAllTo(fd, entry) && tryLockFile(fd) != FileLock::heldElsewhere &&
            renameFile(temporary, entryPath(r, r.ownNode));
  if (!ok) {
    int saved = errno;
    close(fd);
    unlink(temporary.c_str());
    errno = saved;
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
  while (dirent* entry = readdir(dir)) highest = std::max(highest, entryNode(entry->d_name));
  closedir(dir);
  return highest;
}

std::vector<OccupiedNode> registryOccupiedNodes(const NodeRegistration& r) {
  std::vector<int> nodes;
  if (DIR* dir = opendir(r.directory.c_str())) {
    while (dirent* entry = readdir(dir))
      if (int node = entryNode(entry->d_name)) nodes.push_back(node);
    closedir(dir);
  }
  std::sort(nodes.begin(), nodes.end());
  std::vector<OccupiedNode> occupied;
  for (int node : nodes) {
    NodeEntry entry = registryReadNode(r, node);
    if (entry.occupied) occupied.push_back({node, entry});
  }
  return occupied;
}

NodeEntry registryReadNode(const NodeRegistration& r, int node) {
  NodeEntry result;
  int fd = openEntry(entryPath(r, node), O_RDONLY);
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
  int fd = openForChange(messagePath(r, node), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK);
  struct stat info {};
  if (fd >= 0 && (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))) {
    close(fd);
    return false;
  }
  if (fd < 0) return false;
  std::string line = oneLine(from, 25) + "\t" + oneLine(text, 73) + "\r\n";
  bool ok = lockFileWaiting(fd) && writeAllTo(fd, line);
  close(fd);
  return ok;
}

std::vector<NodeMessage> registryTakeMessages(const NodeRegistration& r, int node) {
  std::vector<NodeMessage> messages;
  int fd = openEntry(messagePath(r, node), O_RDWR);
  if (fd < 0) return messages;
  std::string text;
  if (lockFileWaiting(fd) && readAllFrom(fd, text) && truncateFile(fd, 0)) {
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
