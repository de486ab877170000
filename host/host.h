// The host: the BBS that started the door, as both programs see it. On Linux a BBS gives a door a
// drop file, named on the command line (-D) or found in the node directory that SLBBS names, and
// the caller's connection on stdio or an inherited socket; the node list and the messages between
// nodes are the door's own registry. Without either (or with -L) the program runs in local mode
// at the sysop's own terminal.
//
// Settings, from the environment:
//   SLBBS            node directory holding DOOR32.SYS, DOOR.SYS or DORINFOx.DEF
//   VEKHOLD_USER     local mode: the user name (default: the login name)
//   VEKHOLD_MINUTES  local mode: the time limit in minutes (default 60)
//   VEKHOLD_DATE     DMY for dates as DD/MM/YY (default MM-DD-YY)
//   VEKHOLD_TELNET   on (as -T) when the socket is the caller's raw telnet connection; off, the
//                    default, for the socket a BBS relays, which it has decoded already
//   VEKHOLD_BBS      the BBS's name (default: line 1 of a DORINFOx.DEF in the node directory)
#pragma once
#include <map>
#include <string>
#include <vector>

#include "host/clock.h"
#include "host/connection.h"
#include "host/drop_file.h"
#include "host/in_use.h"
#include "host/node_registry.h"

struct HostSetup {
  std::map<std::string, std::string> environment;
  std::string gameDirectory = ".";
  // A caller given directly, as the tests do, instead of a drop file or local mode.
  const DropFileInfo* caller = nullptr;
  // The editor: nobody is calling, so no drop file is read and the session is local; SLBBS, when
  // set, must still name a directory.
  bool withoutCall = false;
  // From the command line (host/command_line.h): the drop file or its directory, in place of
  // SLBBS; the node, for a drop file that does not say it; local mode whatever else is set.
  std::string dropPath;
  int node = 0;
  bool localMode = false;
  // -T: the socket of DOOR32.SYS is the caller's own telnet connection (inetd, systemd's socket
  // activation), not a BBS's relay, which decodes telnet itself.
  bool telnet = false;
};

// What the host told this run, and its place in the node registry. The program's run owns one
// (door/door_state.h, editor/editor_state.h): from its construction to its end it is the one the
// host's functions below work on, and then the one before it is again.
struct HostState {
  bool local = true;
  // Where the drop file was to be found, as named (the node directory or the file itself), and
  // by what: "SLBBS" or "-D"; empty in local mode.
  std::string dropPlace;
  std::string dropPlaceNamedBy;
  bool dropPlaceIsFile = false;  // -D named a file rather than the directory holding it
  DropFileInfo caller;
  ClockReading logonTime{};
  Centis logonCentis = 0;  // the same moment on the monotonic count, which the minutes left use
  bool dayFirstDates = false;
  TransportSetup transport;
  std::string gameDirectory = ".";
  std::string bbsName;
  NodeRegistration registry;

  HostState();

 private:
  InUse<HostState> inUse;
};

// REQUIRES: a HostState exists.
HostState& hostState();

enum class HostOpenResult { ok, noNodeDirectory, noDropFile, unsupportedVersion, nodeOutOfRange };

// Reads who is calling and how: the drop file (named by -D, else found in the directory SLBBS
// names), the injected caller, or the local settings. The logon time is now. nodeOutOfRange for a
// node number above highestNode, from the drop file or -N. noNodeDirectory when
// what is named is neither a directory nor (for -D) a file, noDropFile when the directory holds
// none or the file's name is none of a drop file's; unsupportedVersion for a drop file too short
// or without a number where one belongs. Without a call only a missing node directory is refused.
HostOpenResult openHostData(const HostSetup& setup);
// Enters this process in the node registry as the caller on his node, and takes it out again.
// False when it cannot, the registry's fault saying why (host/node_registry.h).
bool enterNodeRegistry();
void leaveNodeRegistry();

struct CallerRecord {
  std::string userName;
  int ansi;  // 1 = ANSI
};
CallerRecord readCallerRecord();

struct NodeRecord {
  int processId = 0;  // of the door on the node (the node number when unknown); 0 = nobody on-line
  std::string userName;
};
int nodeCount();
NodeRecord readNode(int node);
// The records of the nodes a user is on-line at, by node number, from one look at the node list.
std::vector<NodeRecord> nodesOnLine();
// The name of the user whose door has that process id, or empty.
std::string readUserName(int processId);
int hostNode();
std::string bbsName();

// The host's time limit less the minutes really passed since the logon, on the monotonic clock:
// a clock set back (the end of summer time, a correction of the system clock) changes nothing.
int minutesLeft();
bool callerOnline();
// A date as the game writes it, MM-DD-YY, or DD/MM/YY where the host says so: today's, or any.
std::string dateText();
std::string dateText(int year, int month, int day);

// A message to the user on line at the node, or to that user by name: shown to him alone, at his
// next opening menu there. No when nobody (or nobody of that name) is on line.
bool sendNodeMessage(int node, const std::string& from, const std::string& text);
bool sendMessageToUser(const std::string& name, const std::string& from, const std::string& text);
// The messages queued for this node's caller, taken out of the queue with those for other users.
std::vector<NodeMessage> takeNodeMessages();
