#include "host/host.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <strings.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "host/fd_io.h"
#include "host/node_registry.h"

namespace {

// The run's host state, set by each HostState for its lifetime.
HostState* current = nullptr;

std::string setting(const HostSetup& setup, const char* name) {
  auto found = setup.environment.find(name);
  return found == setup.environment.end() ? std::string() : found->second;
}

std::string loginName() {
  if (passwd* entry = getpwuid(getuid()); entry && entry->pw_name) return entry->pw_name;
  return "Sysop";
}

void readLocalSettings(const HostSetup& setup) {
  HostState& host = hostState();
  host.local = true;
  DropFileInfo& c = host.caller;
  c = DropFileInfo{};
  c.userName = setting(setup, "VEKHOLD_USER");
  if (c.userName.empty()) c.userName = loginName();
  if (c.userName.size() > 25) c.userName.resize(25);
  c.ansi = true;
  c.minutesLeft = 60;
  int minutes = 0;
  if (leadingNumber(setting(setup, "VEKHOLD_MINUTES"), minutes)) c.minutesLeft = minutes;
  c.node = 1;
}

bool isRegularFile(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string directoryOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

HostOpenResult readCaller(DropFileStatus status) {
  switch (status) {
    case DropFileStatus::missing: return HostOpenResult::noDropFile;
    case DropFileStatus::unsupported: return HostOpenResult::unsupportedVersion;
    case DropFileStatus::ok: break;
  }
  return HostOpenResult::ok;
}

// A Linux BBS names itself only in a DORINFOx.DEF, and not every BBS writes one.
std::string chooseBbsName(const HostSetup& setup, const std::string& nodeDirectory) {
  std::string named = setting(setup, "VEKHOLD_BBS");
  if (!named.empty()) return named;
  if (!nodeDirectory.empty()) return dorinfoBbsName(nodeDirectory);
  return hostState().caller.bbsName;
}

// The caller's bytes travel over the socket DOOR32.SYS names when it is one of ours, else stdio.
// A socket a Linux BBS hands over is almost always its own relay (Synchronet's passthru,
// ENiGMA½'s), which speaks telnet to the caller itself: telnet of ours would reach him as text.
TransportSetup chooseTransport(const HostSetup& setup) {
  const HostState& host = hostState();
  TransportSetup t;
  t.sysopConsole = host.local;
  if (!host.local && host.caller.commType == 2 && fdIsSocket(host.caller.commHandle)) {
    t.inputFd = t.outputFd = host.caller.commHandle;
    t.telnet = setup.telnet || strcasecmp(setting(setup, "VEKHOLD_TELNET").c_str(), "on") == 0;
  }
  return t;
}

}  // namespace

HostState::HostState() : inUse(current, this) {}

HostState& hostState() { return *current; }

HostOpenResult openHostData(const HostSetup& setup) {
  HostState& host = hostState();
  host.gameDirectory = setup.gameDirectory;
  host.logonTime = clockNow();
  host.logonCentis = clockCentis();
  host.dayFirstDates = strcasecmp(setting(setup, "VEKHOLD_DATE").c_str(), "DMY") == 0;
  bool named = !setup.localMode && !setup.withoutCall && !setup.dropPath.empty();
  host.dropPlace = setup.localMode ? "" : named ? setup.dropPath : setting(setup, "SLBBS");
  host.dropPlaceNamedBy = host.dropPlace.empty() ? "" : named ? "-D" : "SLBBS";
  std::string nodeDirectory = host.dropPlace;
  if (setup.caller) {
    host.local = false;
    host.caller = *setup.caller;
  } else if (host.dropPlace.empty()) {
    readLocalSettings(setup);
  } else if (named && isRegularFile(host.dropPlace)) {
    host.local = false;
    host.dropPlaceIsFile = true;
    nodeDirectory = directoryOf(host.dropPlace);
    if (HostOpenResult read = readCaller(readDropFileAt(host.dropPlace, host.caller)); read != HostOpenResult::ok)
      return read;
  } else if (!isDirectory(nodeDirectory)) {
    host.local = false;
    return HostOpenResult::noNodeDirectory;
  } else if (setup.withoutCall) {
    readLocalSettings(setup);
  } else {
    host.local = false;
    if (HostOpenResult read = readCaller(readDropFile(nodeDirectory, host.caller)); read != HostOpenResult::ok)
      return read;
  }
  if (setup.node > 0 && (host.local || !host.caller.nodeFromFile || host.caller.node < 1)) host.caller.node = setup.node;
  if (host.caller.node > highestNode) return HostOpenResult::nodeOutOfRange;
  if (host.caller.node < 1) host.caller.node = 1;
  host.bbsName = chooseBbsName(setup, nodeDirectory);
  host.transport = chooseTransport(setup);
  return HostOpenResult::ok;
}

bool enterNodeRegistry() {
  HostState& host = hostState();
  return registryOpen(host.registry, host.gameDirectory, host.caller.node, host.caller.userName);
}

void leaveNodeRegistry() { registryClose(hostState().registry); }

CallerRecord readCallerRecord() { return {hostState().caller.userName, hostState().caller.ansi ? 1 : 0}; }

int nodeCount() { return registryNodeCount(hostState().registry); }

NodeRecord readNode(int node) {
  NodeEntry entry = registryReadNode(hostState().registry, node);
  if (!entry.occupied) return {};
  return {entry.processId > 0 ? entry.processId : node, entry.userName};
}

std::vector<NodeRecord> nodesOnLine() {
  std::vector<NodeRecord> records;
  for (const OccupiedNode& occupied : registryOccupiedNodes(hostState().registry))
    records.push_back({occupied.entry.processId > 0 ? occupied.entry.processId : occupied.node, occupied.entry.userName});
  return records;
}

std::string readUserName(int processId) {
  if (processId == 0) return {};
  for (const NodeRecord& record : nodesOnLine())
    if (record.processId == processId) return record.userName;
  return {};
}

int hostNode() { return hostState().caller.node; }
std::string bbsName() { return hostState().bbsName; }

int minutesLeft() {
  const HostState& host = hostState();
  Centis elapsed = (clockCentis() - host.logonCentis) / 6000;
  return static_cast<int>(std::max<Centis>(static_cast<Centis>(host.caller.minutesLeft) - elapsed, INT32_MIN));
}

bool callerOnline() { return activeConnection().online(); }

std::string dateText() {
  ClockReading now = clockNow();
  return dateText(now.year, now.month, now.day);
}

std::string dateText(int year, int month, int day) {
  char text[40];  // room for any three ints
  if (hostState().dayFirstDates) std::snprintf(text, sizeof text, "%2d/%02d/%02d", day, month, year % 100);
  else std::snprintf(text, sizeof text, "%2d-%02d-%02d", month, day, year % 100);
  return text;
}

// A message is for the user on the node when it is sent: whoever comes next there does not see it.
bool sendNodeMessage(int node, const std::string& from, const std::string& text) {
  NodeEntry entry = registryReadNode(hostState().registry, node);
  return entry.occupied && registryQueueMessage(hostState().registry, node, from, text, entry.userName);
}

bool sendMessageToUser(const std::string& name, const std::string& from, const std::string& text) {
  for (const OccupiedNode& occupied : registryOccupiedNodes(hostState().registry))
    if (occupied.entry.userName == name)
      return registryQueueMessage(hostState().registry, occupied.node, from, text, occupied.entry.userName);
  return false;
}

std::vector<NodeMessage> takeNodeMessages() { return registryTakeMessages(hostState().registry); }
