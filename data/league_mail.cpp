#include "data/league_mail.h"

#include <dirent.h>
#include <fcntl.h>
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

// Unchecked: the file is whole and in place either way; only whether its rename outlasts a crash
// rests on the sync.
void syncDirectoryOf(const std::string& folder) { syncDirectoryAt(folder); }

void makeDirectory(const std::string& path) {
  if (mkdir(path.c_str(), 0775) != 0 && errno != EEXIST) fatalFileError(path, "cannot make the folder");
}

// A whole new file begun through a copy beside it, on its way to the disk.
void beginWholeFile(OutboundWrite& write, const std::string& folder, const std::string& name,
                    const std::string& bytes) {
  write.folder = folder;
  write.name = name;
  write.copy = inDirectory(folder, "." + name + "." + std::to_string(getpid()) + copyEnding);
  const std::string path = inDirectory(folder, name);
  int fd = openForChange(write.copy, O_WRONLY | O_CREAT | O_EXCL);
  if (fd < 0 && errno == EEXIST && unlinkFile(write.copy)) fd = openForChange(write.copy, O_WRONLY | O_CREAT | O_EXCL);
  if (fd < 0) fatalFileError(write.copy, "cannot create");
  if (!writeAllTo(fd, bytes)) {
    int saved = errno;
    close(fd);
    unlinkFile(write.copy);
    errno = saved;
    fatalFileError(path, "cannot write");
  }
  startWriteback(fd);
  write.fd = fd;
}

// The copy synced and renamed into place, the rename made lasting.
void finishWholeFile(OutboundWrite& write) {
  const std::string path = inDirectory(write.folder, write.name);
  const int fd = write.fd;
  write.fd = -1;
  if (!syncFile(fd)) {
    int saved = errno;
    close(fd);
    unlinkFile(write.copy);
    errno = saved;
    fatalFileError(path, "cannot write");
  }
  if (close(fd) != 0) fatalFileError(path, "cannot write");
  if (!renameFile(write.copy, path)) fatalFileError(path, "cannot replace");
  syncDirectoryOf(write.folder);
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

// Our packets' copies, and the files our busy flags were linked from.
void removeCopiesIn(const std::string& folder) {
  removeCopiesOfDeadProcesses(
      folder,
      [](std::string_view stem) {
        return stem.rfind(std::string(".") + ownPacketPrefix, 0) == 0 ||
               stem == ".vekhold-busy";
      },
      copyEnding);
}

std::string hexDigits(unsigned value, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*x", digits, value);
  return text;
}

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
  return end != text && !processAlive(static_cast<pid_t>(pid));
}

void napBriefly() {
  timespec pause{0, 200 * 1000 * 1000};
  nanosleep(&pause, nullptr);
}

// A flow file's line without its line end and its mark ("^" delete, "#" truncate, "~" sent).
std::string_view listedPath(std::string_view line) {
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  if (!line.empty() && (line[0] == '^' || line[0] == '#' || line[0] == '~')) line.remove_prefix(1);
  return line;
}

bool elapsedBeyond(const timespec& start, double seconds) {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec - start.tv_sec) + (now.tv_nsec - start.tv_nsec) / 1e9 >= seconds;
}

}  // namespace

std::vector<std::string> inboundPacketNames(const std::string& inbound) {
  DIR* dir = opendir(inbound.c_str());
  if (!dir) fatalFileError(inbound, "cannot read the directory");
  std::vector<std::string> names;
  // The directory says what each entry is where it can: a look at each costs more than reading it.
  while (dirent* entry = readdir(dir)) {
    std::string name = entry->d_name;
    if (!namesInboundPacket(name)) continue;
    if (entry->d_type == DT_REG || (entry->d_type == DT_UNKNOWN && isRegularEntry(inDirectory(inbound, name))))
      names.push_back(std::move(name));
  }
  closedir(dir);
  std::sort(names.begin(), names.end());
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

OutboundWrite::~OutboundWrite() {
  if (fd >= 0) close(fd);  // a copy never put in place: the next run removes it
}

void beginOutboundPacket(OutboundWrite& write, const std::string& outbound, const std::string& name,
                         const std::string& bytes) {
  beginWholeFile(write, outbound, name, bytes);
}

void finishOutboundPacket(OutboundWrite& write) { finishWholeFile(write); }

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

FlowLister::~FlowLister() {
  for (const auto& [folder, source] : busySources) unlinkFile(source);
}

// The file every busy flag of the run is linked from, made whole once in each outbound folder: a
// flag is never seen without the process id that tells whether it is stale, and costs no file of
// its own (a hub lists its table for every member, and each new file costs more than its reading).
const std::string& FlowLister::busySource(const std::string& folder) {
  auto known = busySources.find(folder);
  if (known != busySources.end()) return known->second;
  const std::string source = inDirectory(folder, ".vekhold-busy." + std::to_string(getpid()) + copyEnding);
  int fd = openForChange(source, O_WRONLY | O_CREAT | O_TRUNC);
  if (fd < 0) fatalFileError(source, "cannot create");
  bool written = writeAllTo(fd, std::to_string(getpid()) + "\n");
  if (close(fd) != 0 || !written) fatalFileError(source, "cannot write");
  return busySources[folder] = source;
}

bool FlowLister::takeBusyFlag(const std::string& folder, const std::string& flag) {
  timespec start{};
  clock_gettime(CLOCK_MONOTONIC, &start);
  for (;;) {
    if (linkFile(busySource(folder), flag)) return true;
    if (errno != EEXIST) fatalFileError(flag, "cannot create");
    if (busyFlagStale(flag)) {
      if (!unlinkFile(flag) && errno != ENOENT) fatalFileError(flag, "cannot delete");
      continue;
    }
    if (elapsedBeyond(start, busyWaitSeconds)) return false;
    napBriefly();
  }
}

FlowResult FlowLister::list(const FtnAddress& destination, const FlowEntry& entry) {
  const std::string flow = flowFilePath(outbound, ownZone, destination);
  const std::string folder = flow.substr(0, flow.rfind('/'));
  if (destination.zone != ownZone) makeDirectory(folder);
  const std::string flag = flow.substr(0, flow.size() - 4) + ".bsy";
  if (!takeBusyFlag(folder, flag)) return FlowResult::busy;
  struct Release {
    const std::string& flag;
    ~Release() { unlinkFile(flag); }
  } release{flag};
  // Read and added to through one opening. Not synced: a line the disk loses in a crash is listed
  // again by the next run (a member's standings), or the next night's table takes its place (the
  // hub's); a sync for each of a hub's members cost a hundred times the reading of their packets.
  // A flow file made new (the mailer removes one it has sent) has nothing in it to look through.
  int fd = openForChange(flow, O_WRONLY | O_CREAT | O_EXCL);
  const bool made = fd >= 0;
  if (!made && errno == EEXIST) fd = openForChange(flow, O_RDWR | O_CREAT | O_APPEND);
  if (fd < 0) fatalFileError(flow, "cannot open");
  std::string text;
  bool good = made || readAllFrom(fd, text);
  bool listed = false;
  for (size_t start = 0; good && !listed && start < text.size();) {
    size_t end = text.find('\n', start);
    end = end == std::string::npos ? text.size() : end + 1;
    listed = listedPath(std::string_view(text).substr(start, end - start)) == entry.path;
    start = end;
  }
  const std::string line = (entry.deleteAfterSending ? "^" : "") + entry.path + "\r\n";
  if (good && !listed) good = writeAllTo(fd, !text.empty() && text.back() != '\n' ? "\r\n" + line : line);
  int saved = errno;
  if (close(fd) != 0 || !good) {
    errno = good ? errno : saved;
    fatalFileError(flow, "cannot add to");
  }
  return FlowResult::listed;
}
