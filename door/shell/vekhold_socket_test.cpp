// The door on the telnet socket a BBS hands over in DOOR32.SYS (comm type 2 and the socket's
// handle), as Synchronet and Mystic do on Linux.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>

#include "testing/game_directory.h"
#include "testing/pty_door.h"
#include "testing/telnet_bytes.h"
#include "testing/vterm_check.h"

namespace {

struct TelnetCaller {
  int socket = -1;
  std::string received;  // as sent, telnet escapes and all
  VirtualTerminal terminal{Charset::cp437};
  bool afterCarriageReturn = false;

  // Reads what the door sends within `seconds`, undoing the telnet escapes for the terminal.
  void read(double seconds) {
    pollfd in{socket, POLLIN, 0};
    for (int timeout = static_cast<int>(seconds * 1000); poll(&in, 1, timeout) > 0; timeout = 0) {
      char buffer[4096];
      ssize_t n = ::read(socket, buffer, sizeof buffer);
      if (n <= 0) return;
      std::string data;
      for (ssize_t i = 0; i < n; ++i) {
        char c = buffer[i];
        received += c;
        if (afterCarriageReturn && c == '\0') {
          afterCarriageReturn = false;
          continue;
        }
        afterCarriageReturn = c == '\r';
        data += c;
      }
      terminal.feed(data);
    }
  }
  bool waitUntil(const std::function<bool()>& ready, double seconds) {
    auto start = std::chrono::steady_clock::now();
    while (!ready()) {
      if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > seconds) return false;
      read(0.1);
    }
    return true;
  }
  bool waitFor(const std::string& text, double seconds) {
    return waitUntil([&] { return terminal.shows(text); }, seconds);
  }
  void send(const std::string& bytes) { ASSERT_EQ(write(socket, bytes.data(), bytes.size()), ssize_t(bytes.size())); }
};

TEST(VekholdOnASocket, SpeaksTelnetOnTheSocketItIsGiven) {
  GameDirectory game;
  NodeDirectory node;
  int ends[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
  fcntl(ends[1], F_SETFD, FD_CLOEXEC);  // the caller's end stays with the caller
  std::string drop = door32Sys("Socket Sue", 1, 60, 1);
  drop.replace(drop.find("-1"), 2, std::to_string(ends[0]));
  node.write("DOOR32.SYS", drop);
  PtyProgram door(builtProgram("vekhold"), {}, game.path, {{"SLBBS", node.path}});
  close(ends[0]);
  TelnetCaller caller;
  caller.socket = ends[1];

  ASSERT_TRUE(caller.waitFor("\u00bb>Paused<\u00ab", 10)) << caller.terminal.dump();
  caller.send(std::string{IAC, DO, '\x18'});  // terminal type: refused
  EXPECT_TRUE(caller.waitUntil(
      [&] { return caller.received.find(std::string{IAC, WONT, '\x18'}) != std::string::npos; }, 10));
  caller.send(std::string{IAC, IAC} + " ");  // a data 0xFF is no key the pause minds; the space is
  ASSERT_TRUE(caller.waitFor("Play  Yesterdays Log", 10)) << caller.terminal.dump();
  caller.send("E");
  EXPECT_EQ(door.waitForExit(10), 0);
  EXPECT_TRUE(caller.waitFor("Come again, you have", 10)) << caller.terminal.dump();
  EXPECT_EQ(door.output, "") << "nothing went to stdio in the whole call, the caller being on the socket";
  close(ends[1]);
}

TEST(VekholdOnASocket, AClosedSocketIsAHangUp) {
  GameDirectory game;
  NodeDirectory node;
  int ends[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
  fcntl(ends[1], F_SETFD, FD_CLOEXEC);
  std::string drop = door32Sys("Leaving Lou", 1, 60, 1);
  drop.replace(drop.find("-1"), 2, std::to_string(ends[0]));
  node.write("DOOR32.SYS", drop);
  PtyProgram door(builtProgram("vekhold"), {}, game.path, {{"SLBBS", node.path}});
  close(ends[0]);
  TelnetCaller caller;
  caller.socket = ends[1];
  ASSERT_TRUE(caller.waitFor("\u00bb>Paused<\u00ab", 10));
  close(ends[1]);
  EXPECT_EQ(door.waitForExit(5), 1);
  EXPECT_FALSE(game.exists("InUse.Vek"));
}

}  // namespace
