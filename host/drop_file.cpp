#include "host/drop_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <vector>

namespace {

// Field `number` (1-based) of the text, its line end taken off. Lines end in CR LF or LF.
bool field(std::string_view text, int number, std::string_view& out) {
  size_t start = 0;
  for (int line = 1; line <= number; ++line) {
    if (start > text.size() || (start == text.size() && line <= number)) return false;
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    if (line == number) {
      out = text.substr(start, end - start);
      if (!out.empty() && out.back() == '\r') out.remove_suffix(1);
      return true;
    }
    start = end + 1;
  }
  return false;
}

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// A user name as the game can hold it: printable characters only, at most 25 of them. Empty when
// the file names nobody, which makes the file damaged: the door never takes on a nameless caller.
std::string cleanName(std::string_view raw) {
  std::string printable;
  for (char c : raw) {
    unsigned char u = static_cast<unsigned char>(c);
    if (u >= 32 && u != 127) printable += c;
  }
  std::string name(trimmed(printable).substr(0, 25));
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name;
}

// The alias where the file gives one that holds a name, else the real name.
std::string aliasOrRealName(std::string_view alias, std::string_view realName) {
  std::string name = cleanName(alias);
  return name.empty() ? cleanName(realName) : name;
}

bool startsWithNoCase(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && strncasecmp(s.data(), prefix.data(), prefix.size()) == 0;
}

bool numberField(std::string_view text, int line, int& value) {
  std::string_view f;
  return field(text, line, f) && leadingNumber(f, value);
}

void wipe(std::string& buffer) {
  volatile char* p = buffer.data();
  for (size_t i = 0; i < buffer.size(); ++i) p[i] = 0;
  buffer.clear();
}

// The name of an entry of the directory that matches `wanted` without regard to case.
bool findEntry(const std::string& directory, const char* wanted, std::string& found) {
  DIR* dir = opendir(directory.c_str());
  if (!dir) return false;
  bool ok = false;
  while (dirent* entry = readdir(dir)) {
    if (strcasecmp(entry->d_name, wanted) == 0) {
      found = entry->d_name;
      ok = true;
      break;
    }
  }
  closedir(dir);
  return ok;
}

// DORINFOx.DEF for node x = 1..9, A..Z.
std::string dorinfoName(int node) {
  std::string name = "DORINFO?.DEF";
  name[7] = static_cast<char>(node <= 9 ? '0' + node : 'A' + node - 10);
  return name;
}

bool dorinfoNodeOf(const std::string& fileName, int& node) {
  for (int n = 1; n <= 35; ++n) {
    if (strcasecmp(fileName.c_str(), dorinfoName(n).c_str()) != 0) continue;
    node = n;
    return true;
  }
  return false;
}

// The lowest node's DORINFOx.DEF present.
bool findDorinfo(const std::string& directory, std::string& found, int& node) {
  for (int n = 1; n <= 35; ++n) {
    if (findEntry(directory, dorinfoName(n).c_str(), found)) {
      node = n;
      return true;
    }
  }
  return false;
}

enum class SmallFile { read, missing, damaged };

// The whole file when it is a regular file of at most largestDropFile bytes. A FIFO or a device
// is refused without waiting for it: a drop file is something a BBS wrote and closed.
SmallFile readSmallFile(const std::string& path, std::string& buffer) {
  int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return SmallFile::missing;
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > largestDropFile) {
    close(fd);
    return SmallFile::damaged;
  }
  buffer.reserve(static_cast<size_t>(info.st_size));
  char chunk[4096];
  ssize_t n;
  while ((n = read(fd, chunk, sizeof chunk)) > 0 && buffer.size() <= largestDropFile)
    buffer.append(chunk, static_cast<size_t>(n));
  volatile char* p = chunk;
  for (size_t i = 0; i < sizeof chunk; ++i) p[i] = 0;
  close(fd);
  if (n < 0) return SmallFile::missing;
  return buffer.size() <= largestDropFile ? SmallFile::read : SmallFile::damaged;
}

}  // namespace

bool leadingNumber(std::string_view f, int& value) {
  f = trimmed(f);
  bool negative = !f.empty() && f.front() == '-';
  if (!f.empty() && (f.front() == '-' || f.front() == '+')) f.remove_prefix(1);
  if (f.empty() || f.front() < '0' || f.front() > '9') return false;
  long long n = 0;
  for (char c : f) {
    if (c < '0' || c > '9') break;
    n = std::min<long long>(n * 10 + (c - '0'), INT_MAX);
  }
  value = static_cast<int>(negative ? -n : n);
  return true;
}

DropFileStatus parseDoor32Sys(std::string_view text, DropFileInfo& info) {
  int emulation = 0;
  std::string_view realName, alias;
  if (!numberField(text, 1, info.commType) || !numberField(text, 2, info.commHandle) ||
      !field(text, 6, realName) || !field(text, 7, alias) || !numberField(text, 9, info.minutesLeft) ||
      !numberField(text, 10, emulation) || !numberField(text, 11, info.node))
    return DropFileStatus::unsupported;
  info.userName = aliasOrRealName(alias, realName);
  if (info.userName.empty()) return DropFileStatus::unsupported;
  info.ansi = emulation >= 1;
  info.bbsName.clear();
  info.nodeFromFile = true;
  return DropFileStatus::ok;
}

DropFileStatus parseDoorSys(std::string_view text, DropFileInfo& info) {
  std::string_view realName, graphics, alias;
  if (!numberField(text, 4, info.node) || !field(text, 10, realName) ||
      !numberField(text, 19, info.minutesLeft) || !field(text, 20, graphics))
    return DropFileStatus::unsupported;
  // The 52-line form carries the alias in line 36.
  if (!field(text, 36, alias)) alias = {};
  info.userName = aliasOrRealName(alias, realName);
  if (info.userName.empty()) return DropFileStatus::unsupported;
  info.ansi = startsWithNoCase(trimmed(graphics), "GR") || startsWithNoCase(trimmed(graphics), "RIP");
  info.bbsName.clear();
  info.commType = info.commHandle = -1;
  info.nodeFromFile = true;
  return DropFileStatus::ok;
}

DropFileStatus parseDorinfo(std::string_view text, int node, DropFileInfo& info) {
  std::string_view bbsName, firstName, lastName;
  int graphics = 0;
  if (!field(text, 1, bbsName) || !field(text, 7, firstName) || !field(text, 8, lastName) ||
      !numberField(text, 10, graphics) || !numberField(text, 12, info.minutesLeft))
    return DropFileStatus::unsupported;
  std::string name(trimmed(firstName));
  if (!trimmed(lastName).empty()) name += " " + std::string(trimmed(lastName));
  info.userName = cleanName(name);
  if (info.userName.empty()) return DropFileStatus::unsupported;
  info.ansi = graphics >= 1;
  info.node = node;
  info.nodeFromFile = false;
  info.bbsName = cleanName(bbsName);
  info.commType = info.commHandle = -1;
  return DropFileStatus::ok;
}

DropFileStatus readDropFile(const std::string& directory, DropFileInfo& info) {
  std::string name;
  int dorinfoNode = 1;
  if (findEntry(directory, "DOOR32.SYS", name) || findEntry(directory, "DOOR.SYS", name) ||
      findDorinfo(directory, name, dorinfoNode))
    return readDropFileAt(directory + "/" + name, info);
  return DropFileStatus::missing;
}

DropFileStatus readDropFileAt(const std::string& path, DropFileInfo& info) {
  size_t slash = path.rfind('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  enum { door32, doorSys, dorinfo } format;
  int dorinfoNode = 1;
  if (strcasecmp(name.c_str(), "DOOR32.SYS") == 0) format = door32;
  else if (strcasecmp(name.c_str(), "DOOR.SYS") == 0) format = doorSys;
  else if (dorinfoNodeOf(name, dorinfoNode)) format = dorinfo;
  else return DropFileStatus::missing;

  std::string buffer;
  SmallFile read = readSmallFile(path, buffer);
  if (read != SmallFile::read) {
    wipe(buffer);
    return read == SmallFile::missing ? DropFileStatus::missing : DropFileStatus::unsupported;
  }
  DropFileStatus status = format == door32    ? parseDoor32Sys(buffer, info)
                          : format == doorSys ? parseDoorSys(buffer, info)
                                              : parseDorinfo(buffer, dorinfoNode, info);
  wipe(buffer);
  return status;
}

std::string dorinfoBbsName(const std::string& directory) {
  std::string name, buffer;
  int node = 1;
  std::string_view line;
  if (!findDorinfo(directory, name, node) || readSmallFile(directory + "/" + name, buffer) != SmallFile::read ||
      !field(buffer, 1, line)) {
    wipe(buffer);
    return {};
  }
  std::string bbsName = cleanName(line);
  wipe(buffer);
  return bbsName;
}
