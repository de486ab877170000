#include "host/host.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include "testing/game_directory.h"

namespace {

const char* const dorinfoText = "Dorinfo BBS\r\nSYSOP\r\n\r\nCOM0\r\n0 BAUD\r\n0\r\nBOB\r\nSMITH\r\nTown\r\n1\r\n30\r\n45\r\n";

TEST(Host, TheBbsNameComesFromTheSettingElseADorinfoFile) {
  const struct {
    const char* name;
    const char* setting;
    bool withDorinfo;
    bool withDoor32;
    bool withoutCall;
    const char* bbsName;
  } cases[] = {
      {"the setting", "Setting BBS", true, true, false, "Setting BBS"},
      {"DORINFO1.DEF's first line for a call", nullptr, true, false, false, "Dorinfo BBS"},
      {"DORINFO1.DEF's even when DOOR32.SYS is the drop file", nullptr, true, true, false, "Dorinfo BBS"},
      {"DORINFO1.DEF's for the editor", nullptr, true, false, true, "Dorinfo BBS"},
      {"nothing for a DOOR32.SYS alone", nullptr, false, true, false, ""},
  };
  for (const auto& c : cases) {
    HostState host;
    NodeDirectory node;
    if (c.withDorinfo) node.write("dorinfo1.def", dorinfoText);
    if (c.withDoor32) node.write("DOOR32.SYS", door32Sys("Caller", 1, 30, 1));
    HostSetup setup;
    setup.environment["SLBBS"] = node.path;
    if (c.setting) setup.environment["VEKHOLD_BBS"] = c.setting;
    setup.withoutCall = c.withoutCall;
    ASSERT_EQ(openHostData(setup), HostOpenResult::ok) << c.name;
    EXPECT_EQ(bbsName(), c.bbsName) << c.name;
  }
  HostState host;
  HostSetup local;
  EXPECT_EQ(openHostData(local), HostOpenResult::ok);
  EXPECT_EQ(bbsName(), "") << "local mode without the setting";
}

TEST(Host, WithoutACallOnlyTheNodeDirectoryIsNeeded) {
  NodeDirectory node;
  const struct {
    const char* name;
    std::string slbbs;  // empty: not set
    HostOpenResult result;
  } cases[] = {
      {"no SLBBS: local mode", "", HostOpenResult::ok},
      {"a directory without a drop file", node.path, HostOpenResult::ok},
      {"a directory that is not there", node.path + "/nowhere", HostOpenResult::noNodeDirectory},
  };
  for (const auto& c : cases) {
    HostState host;
    HostSetup setup;
    setup.withoutCall = true;
    if (!c.slbbs.empty()) setup.environment["SLBBS"] = c.slbbs;
    EXPECT_EQ(openHostData(setup), c.result) << c.name;
    if (c.result == HostOpenResult::ok) {
      EXPECT_TRUE(host.local && host.transport.sysopConsole) << c.name;
    }
  }
}

// The minutes left are the host's limit less the time that really passed: a day that changes at
// midnight, a clock set back by the end of summer time or corrected by hours changes nothing.
TEST(Host, TheMinutesLeftCountOnlyTheTimeThatPassed) {
  const struct {
    const char* name;
    ClockReading logon;
    Centis passed;
    Centis clockSetBy;
    int minutesLeft;
  } cases[] = {
      {"ten minutes", {2026, 12, 22, 10, 0, 0, 0}, 600 * 100, 0, 50},
      {"59 seconds are no minute", {2026, 12, 22, 10, 0, 30, 0}, 59 * 100, 0, 60},
      {"across midnight", {2026, 12, 22, 23, 50, 0, 0}, 20 * 6000, 0, 40},
      {"the end of summer time", {2026, 10, 25, 2, 50, 0, 0}, 20 * 6000, -60 * 6000, 40},
      {"a clock corrected back by a day", {2026, 12, 22, 10, 0, 0, 0}, 5 * 6000, -1440 * 6000, 55},
      {"a clock corrected forward by hours", {2026, 12, 22, 10, 0, 0, 0}, 5 * 6000, 300 * 6000, 55},
      {"the whole limit", {2026, 12, 22, 10, 0, 0, 0}, 60 * 6000, 0, 0},
  };
  for (const auto& c : cases) {
    startVirtualClock(c.logon);
    HostState host;
    DropFileInfo caller;
    caller.userName = "Caller";
    caller.ansi = true;
    caller.minutesLeft = 60;
    HostSetup setup;
    setup.caller = &caller;
    ASSERT_EQ(openHostData(setup), HostOpenResult::ok) << c.name;
    advanceVirtualClock(c.passed);
    shiftVirtualLocalTime(c.clockSetBy);
    EXPECT_EQ(minutesLeft(), c.minutesLeft) << c.name;
    installClock(nullptr);
  }
}

// Where the caller comes from: -D (a drop file or its directory) before SLBBS, -L before both,
// and -N for the node only where the drop file does not carry one.
TEST(Host, TheCommandLineNamesTheDropFileAndTheNode) {
  NodeDirectory named, other;
  named.write("door32.sys", door32Sys("Named Ned", 1, 30, 5));
  named.write("DORINFO1.DEF", dorinfoText);
  named.write("DORINFO1.DEF.bak", dorinfoText);
  other.write("DOOR32.SYS", door32Sys("Other Otto", 1, 30, 2));
  const struct {
    const char* name;
    std::string dropPath;
    bool slbbs, local;
    int node;
    HostOpenResult result;
    const char* userName;
    int nodeAfter;
  } cases[] = {
      {"-D a DOOR32.SYS, SLBBS set too", named.path + "/door32.sys", true, false, 0, HostOpenResult::ok, "Named Ned", 5},
      {"-D its directory", named.path, false, false, 0, HostOpenResult::ok, "Named Ned", 5},
      {"-N does not overrule the file's node", named.path + "/door32.sys", false, false, 9, HostOpenResult::ok,
       "Named Ned", 5},
      {"-D a DORINFO1.DEF, -N its node", named.path + "/DORINFO1.DEF", false, false, 9, HostOpenResult::ok,
       "BOB SMITH", 9},
      {"-D a DORINFO1.DEF alone", named.path + "/DORINFO1.DEF", false, false, 0, HostOpenResult::ok, "BOB SMITH", 1},
      {"SLBBS alone", "", true, false, 0, HostOpenResult::ok, "Other Otto", 2},
      {"-L before the rest", named.path, true, true, 4, HostOpenResult::ok, nullptr, 4},
      {"-D a file of another name", named.path + "/DORINFO1.DEF.bak", false, false, 0, HostOpenResult::noDropFile,
       nullptr, 0},
      {"-D nothing there", named.path + "/nowhere", false, false, 0, HostOpenResult::noNodeDirectory, nullptr, 0},
  };
  for (const auto& c : cases) {
    HostState host;
    HostSetup setup;
    setup.dropPath = c.dropPath;
    if (c.slbbs) setup.environment["SLBBS"] = other.path;
    setup.localMode = c.local;
    setup.node = c.node;
    ASSERT_EQ(openHostData(setup), c.result) << c.name;
    if (c.result != HostOpenResult::ok) {
      EXPECT_EQ(host.dropPlace, c.dropPath) << c.name;
      EXPECT_EQ(host.dropPlaceNamedBy, "-D") << c.name;
      continue;
    }
    EXPECT_EQ(host.local, c.userName == nullptr) << c.name;
    if (c.userName) {
      EXPECT_EQ(host.caller.userName, c.userName) << c.name;
    }
    EXPECT_EQ(host.caller.node, c.nodeAfter) << c.name;
  }
}

// The socket DOOR32.SYS names carries the caller; telnet is spoken on it only when the sysop says
// it is the caller's raw connection (-T or VEKHOLD_TELNET=on), never on a BBS's relay by default.
TEST(Host, TelnetOnTheSocketOnlyWhenTheSysopAsksForIt) {
  int ends[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
  const struct {
    const char* name;
    const char* setting;  // VEKHOLD_TELNET, or none
    bool dashT;
    int commType, handle;
    bool onTheSocket, telnet;
  } cases[] = {
      {"a BBS's socket", nullptr, false, 2, ends[0], true, false},
      {"VEKHOLD_TELNET=off, as before", "off", false, 2, ends[0], true, false},
      {"VEKHOLD_TELNET=on", "on", false, 2, ends[0], true, true},
      {"VEKHOLD_TELNET=ON", "ON", false, 2, ends[0], true, true},
      {"-T", nullptr, true, 2, ends[0], true, true},
      {"-T with a handle that is no socket: stdio, plain", nullptr, true, 2, -1, false, false},
      {"-T with comm type 0: stdio, plain", "on", true, 0, ends[0], false, false},
  };
  for (const auto& c : cases) {
    HostState host;
    DropFileInfo caller;
    caller.userName = "Caller";
    caller.commType = c.commType;
    caller.commHandle = c.handle;
    HostSetup setup;
    setup.caller = &caller;
    setup.telnet = c.dashT;
    if (c.setting) setup.environment["VEKHOLD_TELNET"] = c.setting;
    ASSERT_EQ(openHostData(setup), HostOpenResult::ok) << c.name;
    EXPECT_EQ(host.transport.outputFd, c.onTheSocket ? ends[0] : 1) << c.name;
    EXPECT_EQ(host.transport.telnet, c.telnet) << c.name;
  }
  close(ends[0]);
  close(ends[1]);
}

}  // namespace
