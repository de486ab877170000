// The host: the BBS that started the door, as both programs see it. On Linux a BBS gives a door a
// drop file in the node directory that SLBBS names, and the caller's connection on stdio or an
// inherited socket; the node list and the messages between nodes are the door's own registry.
// Without SLBBS the program runs in local mode at the sysop's own terminal.
//
// Settings, from the environment:
//   SLBBS            node directory holding DOOR32.SYS, DOOR.SYS or DORINFOx.DEF
//   VEKHOLD_USER     local mode: the user name (default: the login name)
//   VEKHOLD_MINUTES  local mode: the time limit in minutes (default 60)
//   VEKHOLD_DATE     DMY for dates as DD/MM/YY (default MM-DD-YY)
//   VEKHOLD_TELNET   off when the BBS hands over a socket it has already decoded
//   VEKHOLD_BBS      the BBS's name (default: line 1 of a DORINFOx.DEF in the node directory)
#pragma once
#include <map>
#include <string>

#include "host/clock.h"
#include "host/connection.h"
#include "host/drop_file.h"

struct HostSetup {
  std::map<std::string, std::string> environment;
  std::string gameDirectory = ".";
  // A caller given directly, as the tests do, instead of a drop file or local mode.
  const DropFileInfo* caller = nullptr;
  // The editor: nobody is calling, so no drop file is read and the session is local; SLBBS, when
  // set, must still name a directory.
  bool withoutCall = false;
};

struct HostSession {
  bool local = true;
  DropFileInfo caller;
  ClockReading logonTime{};
  bool dayFirstDates = false;
  TransportSetup transport;
  std::string gameDirectory = ".";
  bool userFilesOpen = false;
  std::string bbsName;
};

extern HostSession host;

enum class HostOpenResult { ok, noHostData, unsupportedVersion };

// Reads who is calling and how: the drop file, the injected caller, or the local settings. The
// logon time is now. noHostData when SLBBS names no directory or it holds no drop file;
// unsupportedVersion for a drop file too short or without a number where one belongs. Without a
// call only a missing node directory is noHostData.
HostOpenResult openHostData(const HostSetup& setup);
// Enters this node in the node registry.
bool openUserFiles();
void closeHostFiles();

struct CallerRecord {
  std::string userName;
  int ansi;  // 1 = ANSI
};
CallerRecord readCallerRecord();

struct NodeRecord {
  int userRecord = 0;  // 0 = nobody on-line
  std::string userName;
};
int nodeCount();
NodeRecord readNode(int node);
std::string readUserName(int userRecord);
int hostNode();
std::string bbsName();

int minutesLeft();
bool callerOnline();
std::string dateText();

bool sendNodeMessage(int node, const std::string& from, const std::string& text);
bool sendMessageToUser(const std::string& name, const std::string& from, const std::string& text);
