#include "data/league_mail.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <strings.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "data/file_names.h"
#include "data/game_dir.h"
#include "data/league_crc32.h"
#include "data/league_packet.h"
#include "host/fd_io.h"
#include "host/program_end.h"

namespace {

constexpr const char* ownPacketPrefix = "vekhold-";
constexpr const char* packetExtension = ".vkl";
constexpr const char* copyEnding = ".tmp";

std::string inDirectory(const std::string& folder, const std::string& name) { return folder + "/" + name; }

bool endsWithNoCase(const std::string& name, const std::string& ending) {
  return name.size() >= ending.size() && strcasecmp(name.c_str() + name.size() - ending.size(), ending.c_str()) == 0;
}

// *.vkl, or *.vkl.N as a mailer names a second file of a name it has already.
bool namesInboundPacket(const std::string& name) {
  if (name.empty() || name[0] == '.') return false;
  if (endsWithNoCase(name, packetExtension)) return name.size() > 4;
  size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot + 1 == name.size()) return false;
  for (size_t k = dot + 1; k < name.size(); ++k)
    if (name[k] < '0' || name[k] > '9') return false;
  return endsWithNoCase(name.substr(0, dot), packetExtension) && dot > 4;
}

std::vector<std::string> directoryEntries(const std::string& folder) {
  DIR* dir = opendir(folder.c_str());
  if (!dir) fatalFileError(folder, "cannot read the directory");
  std::vector<std::string> names;
  while (dirent* entry = readdir(dir)) names.push_back(entry->d_name);
  closedir(dir);
  std::sort(names.begin(), names.end());
  return names;
}

bool isRegularEntry(const std::string& path) {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

void syncDirectoryOf(const std::string& folder) {
  int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  syncFile(fd);  // not every file system can; the rename is atomic all the same
  close(fd);
}

void makeDirectory(const std::string& path) {
  if (mkdir(path.c_str(), 0775) != 0 && errno != EEXIST) fatalFileError(path, "cannot make the folder");
}

// Writes a whole new file at `path` through a copy beside it, synced, renamed into place.
void writeWholeFile(const std::string& folder, const std::string& name, const std::string& bytes) {
  const std::string path = inDirectory(folder, name);
  const std::string copy = inDirectory(folder, "." + name + "." + std::to_string(getpid()) + copyEnding);
  int fd = openForChange(copy, O_WRONLY | O_CREAT | O_EXCL);
  if (fd < 0 && errno == EEXIST && unlinkFile(copy)) fd = openForChange(copy, O_WRONLY | O_CREAT | O_EXCL);
  if (fd < 0) fatalFileError(copy, "cannot create");
  if (!writeAllTo(fd, bytes) || !syncFile(fd)) {
    int saved = errno;
    close(fd);
    unlinkFile(copy);
    errno = saved;
    fatalFileError(path, "cannot write");
  }
  if (close(fd) != 0) fatalFileError(path, "cannot write");
  if (!renameFile(copy, path)) fatalFileError(path, "cannot replace");
  syncDirectoryOf(folder);
}

// A copy of the file at `from` written whole into the folder, a piece at a time: a file too
// large to be a packet is never read into memory.
void copyFileInto(const std::string& from, const std::string& folder, const std::string& name) {
  int in = open(from.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (in < 0) fatalFileError(from, "cannot open");
  const std::string path = inDirectory(folder, name);
  const std::string copy = inDirectory(folder, "." + name + "." + std::to_string(getpid()) + copyEnding);
  int out = openForChange(copy, O_WRONLY | O_CREAT | O_TRUNC);
  if (out < 0) {
    close(in);
    fatalFileError(copy, "cannot create");
  }
  char buffer[65536];
  for (;;) {
    ssize_t n = read(in, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) break;
    if (n < 0 || !writeAllTo(out, std::string_view(buffer, static_cast<size_t>(n)))) {
      int saved = errno;
      close(in);
      close(out);
      unlinkFile(copy);
      errno = saved;
      fatalFileError(path, "cannot write");
    }
  }
  close(in);
  if (!syncFile(out) || close(out) != 0) fatalFileError(path, "cannot write");
  if (!renameFile(copy, path)) fatalFileError(path, "cannot replace");
}

// Our packets' copies, and the copies of flow files and busy flags we were making.
void removeCopiesIn(const std::string& folder) {
  removeCopiesOfDeadProcesses(
      folder,
      [](std::string_view stem) {
        return stem.rfind(std::string(".") + ownPacketPrefix, 0) == 0 ||
               (stem.size() == 13 && stem[0] == '.' && (stem.substr(9) == ".flo" || stem.substr(9) == ".bsy"));
      },
      copyEnding);
}

std::string hexDigits(unsigned value, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*x", digits, value);
  return text;
}

// A process that is still there; one we may not signal is there too.
bool processAlive(long pid) { return pid > 0 && (kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH); }

// A busy flag whose process is gone (a league run killed while it held it) is no session.
bool busyFlagStale(const std::string& path) {
  int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  char text[32] = {};
  ssize_t n = read(fd, text, sizeof text - 1);
  close(fd);
  if (n <= 0) return false;
  char* end = nullptr;
  long pid = std::strtol(text, &end, 10);
  return end != text && !processAlive(pid);
}

void napBriefly() {
  timespec pause{0, 200 * 1000 * 1000};
  nanosleep(&pause, nullptr);
}

// The destination's busy flag, held by this run while it changes the flow file.
struct BusyFlag {
  std::string path;
  bool held = false;
  ~BusyFlag() {
    if (held) unlinkFile(path);
  }
};

// Made whole under a name of its own, then linked into place, which fails while another holds
// it: a busy flag is never seen without the process id that tells whether it is stale.
bool placeBusyFlag(BusyFlag& flag) {
  const std::string folder = flag.path.substr(0, flag.path.rfind('/'));
  const std::string name = flag.path.substr(folder.size() + 1);
  const std::string copy = inDirectory(folder, "." + name + "." + std::to_string(getpid()) + copyEnding);
  int fd = openForChange(copy, O_WRONLY | O_CREAT | O_TRUNC);
  if (fd < 0) fatalFileError(copy, "cannot create");
  bool written = writeAllTo(fd, std::to_string(getpid()) + "\n");
  if (close(fd) != 0 || !written) fatalFileError(copy, "cannot write");
  bool placed = linkFile(copy, flag.path);
  int saved = errno;
  unlinkFile(copy);
  if (!placed && saved != EEXIST) {
    errno = saved;
    fatalFileError(flag.path, "cannot create");
  }
  flag.held = placed;
  return placed;
}

bool takeBusyFlag(BusyFlag& flag, double waitSeconds) {
  timespec start{};
  clock_gettime(CLOCK_MONOTONIC, &start);
  for (;;) {
    if (placeBusyFlag(flag)) return true;
    if (busyFlagStale(flag.path)) {
      if (!unlinkFile(flag.path) && errno != ENOENT) fatalFileError(flag.path, "cannot delete");
      continue;
    }
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    if (static_cast<double>(now.tv_sec - start.tv_sec) + (now.tv_nsec - start.tv_nsec) / 1e9 >= waitSeconds) return false;
    napBriefly();
  }
}

// A flow file's line without its line end and its mark ("^" delete, "#" truncate, "~" sent).
std::string_view listedPath(std::string_view line) {
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  if (!line.empty() && (line[0] == '^' || line[0] == '#' || line[0] == '~')) line.remove_prefix(1);
  return line;
}

std::string readFlowFile(const std::string& path) {
  std::string text;
  int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return text;
    fatalFileError(path, "cannot open");
  }
  bool read = readAllFrom(fd, text);
  close(fd);
  if (!read) fatalFileError(path, "cannot read");
  return text;
}

void appendToFlowFile(const std::string& path, const std::string& line) {
  int fd = openForChange(path, O_WRONLY | O_APPEND | O_CREAT);
  if (fd < 0) fatalFileError(path, "cannot open");
  if (!writeAllTo(fd, line) || !syncFile(fd)) {
    int saved = errno;
    close(fd);
    errno = saved;
    fatalFileError(path, "cannot append to");
  }
  if (close(fd) != 0) fatalFileError(path, "cannot write");
}

}  // namespace

std::vector<std::string> inboundPacketNames(const std::string& inbound) {
  std::vector<std::string> names;
  for (const std::string& name : directoryEntries(inbound))
    if (namesInboundPacket(name) && isRegularEntry(inDirectory(inbound, name))) names.push_back(name);
  return names;
}

InboundRead readInboundPacket(const std::string& inbound, const std::string& name, size_t limit, std::string& bytes,
                              size_t& size) {
  bytes.clear();
  size = 0;
  const std::string path = inDirectory(inbound, name);
  int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0 && (errno == ENOENT || errno == ELOOP)) return InboundRead::gone;
  if (fd < 0) fatalFileError(path, "cannot open");
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    return InboundRead::gone;
  }
  size = static_cast<size_t>(info.st_size);
  if (size > limit) {
    close(fd);
    return InboundRead::tooLarge;
  }
  bytes.reserve(size);
  bool read = readAllFrom(fd, bytes);
  close(fd);
  if (!read) fatalFileError(path, "cannot read");
  size = bytes.size();
  return size > limit ? InboundRead::tooLarge : InboundRead::whole;
}

void removeInboundPacket(const std::string& inbound, const std::string& name) {
  const std::string path = inDirectory(inbound, name);
  if (!unlinkFile(path) && errno != ENOENT) fatalFileError(path, "cannot delete");
}

std::string moveInboundPacketAside(const std::string& inbound, const std::string& name, const std::string* bytes,
                                   uint32_t tag, int32_t today) {
  const std::string aside = gameDirectory() + "/" + leagueAsideFolderName;
  makeDirectory(aside);
  std::string day = leagueDayText(today);
  day.erase(std::remove(day.begin(), day.end(), '-'), day.end());
  const std::string stem = day + "-" + crc32Text(tag);
  for (int copy = 1;; ++copy) {
    const std::string asideName = stem + (copy > 1 ? "-" + std::to_string(copy) : "") + packetExtension;
    const std::string target = inDirectory(aside, asideName);
    struct stat info {};
    if (lstat(target.c_str(), &info) == 0) {
      // The same bytes set aside before (a packet sent again): the one kept there is enough.
      std::string there;
      size_t size = 0;
      if (!bytes || readInboundPacket(aside, asideName, bytes->size(), there, size) != InboundRead::whole || there != *bytes)
        continue;
      removeInboundPacket(inbound, name);
      return std::string(leagueAsideFolderName) + "/" + asideName;
    }
    if (!renameFile(inDirectory(inbound, name), target)) {
      if (errno != EXDEV) fatalFileError(inDirectory(inbound, name), "cannot move aside");
      copyFileInto(inDirectory(inbound, name), aside, asideName);
      removeInboundPacket(inbound, name);
    }
    syncDirectoryOf(aside);
    return std::string(leagueAsideFolderName) + "/" + asideName;
  }
}

std::string outboundPacketName(const FtnAddress& sender, uint32_t sequence) {
  return std::string(ownPacketPrefix) + std::to_string(sender.zone) + "-" + std::to_string(sender.net) + "-" +
         std::to_string(sender.node) + "-" + std::to_string(sequence) + packetExtension;
}

std::vector<uint32_t> outboundPacketSequences(const std::string& outbound, const FtnAddress& sender) {
  const std::string prefix = outboundPacketName(sender, 0).substr(0, outboundPacketName(sender, 0).size() - 5);
  std::vector<uint32_t> sequences;
  for (const std::string& name : directoryEntries(outbound)) {
    if (name.rfind(prefix, 0) != 0 || name.size() <= prefix.size() + 4 || !endsWithNoCase(name, packetExtension)) continue;
    uint32_t sequence = 0;
    if (readLeagueNumber(std::string_view(name).substr(prefix.size(), name.size() - prefix.size() - 4), UINT32_MAX, sequence) &&
        outboundPacketName(sender, sequence) == name)
      sequences.push_back(sequence);
  }
  std::sort(sequences.begin(), sequences.end());
  return sequences;
}

void writeOutboundPacket(const std::string& outbound, const std::string& name, const std::string& bytes) {
  writeWholeFile(outbound, name, bytes);
}

void removeOutboundPacket(const std::string& outbound, const std::string& name) {
  const std::string path = inDirectory(outbound, name);
  if (!unlinkFile(path) && errno != ENOENT) fatalFileError(path, "cannot delete");
}

void removeOutboundLeftovers(const std::string& outbound) {
  // The outbounds of other zones beside ours, <outbound>.ZZZ, hold flow files we change too.
  std::vector<std::string> folders = {outbound};
  const size_t slash = outbound.find_last_of('/');
  const std::string parent = slash == std::string::npos ? "." : outbound.substr(0, slash);
  const std::string base = outbound.substr(slash == std::string::npos ? 0 : slash + 1);
  for (const std::string& name : directoryEntries(parent))
    if (name.size() == base.size() + 4 && name.rfind(base + ".", 0) == 0 &&
        name.find_first_not_of("0123456789abcdefABCDEF", base.size() + 1) == std::string::npos)
      folders.push_back(inDirectory(parent, name));
  for (const std::string& folder : folders) removeCopiesIn(folder);
}

std::string flowFilePath(const std::string& outbound, uint16_t ownZone, const FtnAddress& destination) {
  std::string folder = destination.zone == ownZone ? outbound : outbound + "." + hexDigits(destination.zone, 3);
  return folder + "/" + hexDigits(destination.net, 4) + hexDigits(destination.node, 4) + ".flo";
}

FlowResult listForSending(const std::string& outbound, uint16_t ownZone, const FtnAddress& destination,
                          const FlowEntry& entry, const std::vector<std::string>& superseded, double busyWaitSeconds) {
  const std::string flow = flowFilePath(outbound, ownZone, destination);
  const std::string folder = flow.substr(0, flow.rfind('/'));
  if (destination.zone != ownZone) makeDirectory(folder);
  BusyFlag busy{flow.substr(0, flow.size() - 4) + ".bsy"};
  if (!takeBusyFlag(busy, busyWaitSeconds)) return FlowResult::busy;
  const std::string text = readFlowFile(flow);
  std::string kept;
  bool listed = false, dropped = false;
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    end = end == std::string::npos ? text.size() : end + 1;
    std::string_view line = std::string_view(text).substr(start, end - start);
    std::string_view path = listedPath(line);
    if (std::find(superseded.begin(), superseded.end(), path) != superseded.end()) dropped = true;
    else kept.append(line);
    listed = listed || path == entry.path;
    start = end;
  }
  const std::string line = (entry.deleteAfterSending ? "^" : "") + entry.path + "\r\n";
  if (dropped) {
    if (!kept.empty() && kept.back() != '\n') kept += "\r\n";
    if (!listed) kept += line;
    std::string name = flow.substr(folder.size() + 1);
    writeWholeFile(folder, name, kept);
  } else if (!listed) {
    if (!text.empty() && text.back() != '\n') appendToFlowFile(flow, "\r\n" + line);
    else appendToFlowFile(flow, line);
  }
  return FlowResult::listed;
}
