#include "host/node_registry.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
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

// The entry's name in the game directory, for a report.
std::string entryFile(int node) { return std::string(nodeDirectoryName) + "/node" + std::to_string(node) + ".txt"; }

bool registryFailed(NodeRegistration& r, std::string file, const char* what) {
  r.fault = {std::move(file), "", what, errno};
  return false;
}

bool registryBlocked(NodeRegistration& r, std::string file, std::string problem) {
  r.fault = {std::move(file), std::move(problem), "", 0};
  return false;
}

// The registry's directory must be the game's own: a link there would take the entries elsewhere.
bool registryDirectoryReady(NodeRegistration& r) {
  if (mkdir(r.directory.c_str(), 0775) != 0 && errno != EEXIST) return registryFailed(r, nodeDirectoryName, "cannot create");
  PathEntry entry = lookAtPath(r.directory);
  if (entry.kind == PathEntry::Kind::directory && !entry.link) return true;
  if (entry.kind == PathEntry::Kind::none) return registryFailed(r, nodeDirectoryName, "cannot open");
  return registryBlocked(r, nodeDirectoryName, "it is not a directory of the game's own but " + entry.what);
}

// The entry is replaced whole at each call; a link to a plain file may go, anything else is in
// the way.
bool entryPlaceFree(NodeRegistration& r) {
  PathEntry entry = lookAtPath(entryPath(r, r.ownNode));
  if (entry.kind == PathEntry::Kind::none || entry.kind == PathEntry::Kind::plainFile) return true;
  return registryBlocked(r, entryFile(r.ownNode), "it is not a regular file but " + entry.what);
}

// Writes the entry under a private name, locks it and renames it into place.
bool putEntryInPlace(NodeRegistration& r) {
  std::string temporary = entryPath(r, r.ownNode) + "." + std::to_string(getpid()) + ".tmp";
  int fd = openForChange(temporary, O_RDWR | O_CREAT | O_EXCL);
  if (fd < 0 && errno == EEXIST && unlinkFile(temporary)) fd = openForChange(temporary, O_RDWR | O_CREAT | O_EXCL);
  if (fd < 0) return registryFailed(r, entryFile(r.ownNode), "cannot create");
  std::string entry = r.userName + "\r\nPID " + std::to_string(getpid()) + "\r\n";
  const char* failure = nullptr;
  if (!writeAllTo(fd, entry)) failure = "cannot write";
  else if (tryLockFile(fd) == FileLock::heldElsewhere) failure = "cannot lock";
  else if (!renameFile(temporary, entryPath(r, r.ownNode))) failure = "cannot replace";
  if (failure) {
    registryFailed(r, entryFile(r.ownNode), failure);
    close(fd);
    unlink(temporary.c_str());
    return false;
  }
  r.entryFd = fd;
  return true;
}

// A queued line: the sender, a TAB, the text and, for a message to one user, a TAB and his name.
// A line without a TAB is none.
bool parseMessage(std::string_view line, NodeMessage& message) {
  size_t tab = line.find('\t');
  if (tab == std::string_view::npos) return false;
  std::string_view rest = line.substr(tab + 1);
  size_t last = rest.rfind('\t');
  message.from = std::string(line.substr(0, tab));
  message.text = std::string(rest.substr(0, last));
  message.to = last == std::string_view::npos ? "" : std::string(rest.substr(last + 1));
  return true;
}

// Names are matched without regard to letter case, and the spaces a sysop's editor may leave
// around a name he typed do not count.
bool messageFor(const NodeMessage& message, const std::string& userName) {
  size_t first = message.to.find_first_not_of(' ');
  if (first == std::string::npos) return true;
  std::string to = message.to.substr(first, message.to.find_last_not_of(' ') + 1 - first);
  return strcasecmp(to.c_str(), userName.c_str()) == 0;
}

// The queue's lines, each with its line end (LF or CR LF) but the last, which may have none.
std::vector<std::string_view> queuedLines(std::string_view text) {
  std::vector<std::string_view> lines;
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    end = end == std::string_view::npos ? text.size() : end + 1;
    lines.push_back(text.substr(start, end - start));
    start = end;
  }
  return lines;
}

std::string_view withoutLineEnd(std::string_view line) {
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  return line;
}

// The queue without the messages to other users, which were meant for calls that are over.
std::string withoutOthersMessages(std::string_view text, const std::string& userName) {
  std::string kept;
  for (std::string_view line : queuedLines(text)) {
    NodeMessage message;
    if (!parseMessage(withoutLineEnd(line), message) || messageFor(message, userName)) kept += line;
  }
  return kept;
}

void dropOthersMessages(const NodeRegistration& r) {
  int fd = openEntry(messagePath(r, r.ownNode), O_RDWR);
  if (fd < 0) return;
  std::string text;
  if (lockFileWaiting(fd) && readAllFrom(fd, text)) {
    std::string kept = withoutOthersMessages(text, r.userName);
    // A queue that cannot be rewritten is left as it is: its messages are no more than notes.
    if (kept.size() != text.size() && truncateFile(fd, 0)) (void)writeAllAt(fd, kept, 0);
  }
  close(fd);
}

}  // namespace

bool registryOpen(NodeRegistration& r, const std::string& gameDirectory, int node, const std::string& userName) {
  registryClose(r);
  r.directory = gameDirectory + "/" + nodeDirectoryName;
  r.ownNode = std::clamp(node, 1, highestNode);
  r.userName = oneLine(userName, 25);
  r.fault = {};
  if (!registryDirectoryReady(r)) return false;
  removeCopiesOfDeadProcesses(r.directory, [](std::string_view stem) { return entryNode(std::string(stem).c_str()) != 0; },
                              ".tmp");
  if (!entryPlaceFree(r) || !putEntryInPlace(r)) return false;
  dropOthersMessages(r);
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
      alive = processAlive(pid);
    }
  }
  close(fd);
  if (!read || !alive) return result;
  result.occupied = true;
  result.userName = lineOf(text, 1);
  result.processId = pidOf(lineOf(text, 2));
  return result;
}

bool registryQueueMessage(const NodeRegistration& r, int node, std::string_view from, std::string_view text,
                          std::string_view to) {
  if (node < 1 || r.directory.empty()) return false;
  int fd = openForChange(messagePath(r, node), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK);
  struct stat info {};
  if (fd >= 0 && (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))) {
    close(fd);
    return false;
  }
  if (fd < 0) return false;
  std::string recipient = oneLine(to, 25);
  std::string line = oneLine(from, 25) + "\t" + oneLine(text, 73) + (recipient.empty() ? "" : "\t" + recipient) + "\r\n";
  bool ok = lockFileWaiting(fd) && writeAllTo(fd, line);
  close(fd);
  return ok;
}

std::vector<NodeMessage> registryTakeMessages(const NodeRegistration& r) {
  std::vector<NodeMessage> messages;
  if (r.directory.empty()) return messages;
  int fd = openEntry(messagePath(r, r.ownNode), O_RDWR);
  if (fd < 0) return messages;
  std::string text;
  if (lockFileWaiting(fd) && readAllFrom(fd, text) && truncateFile(fd, 0)) {
    for (std::string_view line : queuedLines(text)) {
      NodeMessage message;
      if (parseMessage(withoutLineEnd(line), message) && messageFor(message, r.userName)) messages.push_back(message);
    }
  }
  close(fd);
  return messages;
}
