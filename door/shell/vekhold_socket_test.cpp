// The door on the socket a BBS hands over in DOOR32.SYS (comm type 2 and the socket's handle), as
// Synchronet and ENiGMA½ do on Linux: plain bytes on it, as a BBS's relay wants them, unless the
// sysop says it is the caller's raw telnet connection.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>

#include "door/door_state.h"
#include "testing/game_files.h"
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

// A socket pair for a call: DOOR32.SYS hands `user`'s door the first end (comm type 2 and its
// handle); the caller keeps the second, which the door does not inherit. {-1, -1} when the pair
// cannot be made.
std::array<int, 2> socketForTheDoor(const NodeDirectory& node, const std::string& user) {
  std::array<int, 2> ends{-1, -1};
  if (socketpair(AF_UNIX, SOCK_STREAM, 0, ends.data()) != 0) return {-1, -1};
  fcntl(ends[1], F_SETFD, FD_CLOEXEC);
  node.write("DOOR32.SYS", door32Sys(user, 1, 60, 1, ends[0]));
  return ends;
}

TEST(VekholdOnASocket, SpeaksTelnetOnTheSocketWhenAskedTo) {
  GameDirectory game;
  NodeDirectory node;
  std::array<int, 2> ends = socketForTheDoor(node, "Socket Sue");
  ASSERT_GE(ends[0], 0) << "no socket pair";
  PtyProgram door(builtProgram("vekhold"), {}, game.path, {{"SLBBS", node.path}, {"VEKHOLD_TELNET", "on"}});
  close(ends[0]);
  TelnetCaller caller;
  caller.socket = ends[1];

  ASSERT_TRUE(caller.waitFor(pausedOnUtf8, 10)) << caller.terminal.dump();
  caller.send(std::string{IAC, DO, '\x18'});  // terminal type: refused
  EXPECT_TRUE(caller.waitUntil(
      [&] { return caller.received.find(std::string{IAC, WONT, '\x18'}) != std::string::npos; }, 10));
  caller.send(std::string{IAC, IAC} + " ");  // a data 0xFF is no key the pause minds; the space is
  ASSERT_TRUE(caller.waitFor("Play  Yesterdays Log", 10)) << caller.terminal.dump();
  caller.send("E");
  EXPECT_EQ(door.waitForExit(10, [&] { door.readAvailable(0); caller.read(0.02); }), 0);
  EXPECT_TRUE(caller.terminal.shows("Come again, you have")) << caller.terminal.dump();
  EXPECT_EQ(door.output, "") << "nothing went to stdio in the whole call, the caller being on the socket";
  close(ends[1]);
}

TEST(VekholdOnASocket, AClosedSocketIsAHangUp) {
  GameDirectory game;
  NodeDirectory node;
  std::array<int, 2> ends = socketForTheDoor(node, "Leaving Lou");
  ASSERT_GE(ends[0], 0) << "no socket pair";
  PtyProgram door(builtProgram("vekhold"), {}, game.path, {{"SLBBS", node.path}});
  close(ends[0]);
  TelnetCaller caller;
  caller.socket = ends[1];
  ASSERT_TRUE(caller.waitFor(pausedOnUtf8, 10));
  close(ends[1]);
  EXPECT_EQ(door.waitForExit(5), 1);
  EXPECT_FALSE(game.exists("InUse.Vek"));
}

// The title waits for the line to take each piece of its art before it sends the next, so on a
// line slower than the door a key typed as the first of the art arrives stops the rest, which
// never left the door. On a socket pair the line is the caller, who reads nothing while typing.
TEST(VekholdOnASocket, AKeyTypedAsTheTitleArrivesStopsTheRestOfIt) {
  GameDirectory game;
  NodeDirectory node;
  std::array<int, 2> ends = socketForTheDoor(node, "Hasty Hal");
  ASSERT_GE(ends[0], 0) << "no socket pair";
  PtyProgram door(builtProgram("vekhold"), {}, game.path, {{"SLBBS", node.path}});
  close(ends[0]);
  TelnetCaller caller;
  caller.socket = ends[1];

  ASSERT_TRUE(caller.waitFor("\u2588", 10)) << "the first blocks of the art";
  caller.send("x");
  ASSERT_TRUE(caller.waitFor(pausedOnUtf8, 10)) << caller.terminal.dump();
  EXPECT_TRUE(caller.terminal.shows(" ^C")) << caller.terminal.dump();
  EXPECT_FALSE(caller.terminal.shows("a multi-node climbing game")) << "the whole art went out:\n"
                                                                   << caller.terminal.dump();
  EXPECT_LT(caller.received.size(), game.read("VekHold.Ans").size() / 2);
  caller.send(" ");
  ASSERT_TRUE(caller.waitFor("Play  Yesterdays Log", 10)) << caller.terminal.dump();
  caller.send("E");
  EXPECT_EQ(door.waitForExit(10, [&] { door.readAvailable(0); caller.read(0.02); }), 0);
  close(ends[1]);
}

// A line that takes nothing holds the title up for 10 seconds, no longer: the rest of the art
// then goes without waiting, and the call goes on. On a clock sixty times as fast.
TEST(VekholdOnASocket, ALineThatTakesNothingHoldsTheTitleUpOnlyAWhile) {
  GameDirectory game;
  NodeDirectory node;
  std::array<int, 2> ends = socketForTheDoor(node, "Stalled Stan");
  ASSERT_GE(ends[0], 0) << "no socket pair";
  PtyProgram door(builtProgram("vekhold"), {}, game.path, withFasterClock({{"SLBBS", node.path}}, 60));
  close(ends[0]);
  TelnetCaller caller;
  caller.socket = ends[1];

  // Nothing is taken off the line (only looked at) until the whole title has come.
  auto start = std::chrono::steady_clock::now();
  std::string unread;
  while (unread.find("Paused") == std::string::npos &&
         std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
    poll(nullptr, 0, 10);
    char buffer[8192];
    ssize_t n = recv(caller.socket, buffer, sizeof buffer, MSG_PEEK | MSG_DONTWAIT);
    unread.assign(buffer, n > 0 ? static_cast<size_t>(n) : 0);
  }
  ASSERT_NE(unread.find("Paused"), std::string::npos) << "the rest of the title never came";
  ASSERT_TRUE(caller.waitFor(pausedOnUtf8, 10)) << caller.terminal.dump();
  EXPECT_TRUE(caller.terminal.shows("a multi-node climbing game")) << caller.terminal.dump();
  EXPECT_FALSE(caller.terminal.shows(" ^C")) << caller.terminal.dump();
  caller.send(" ");
  ASSERT_TRUE(caller.waitFor("Play  Yesterdays Log", 10)) << caller.terminal.dump();
  caller.send("E");
  EXPECT_EQ(door.waitForExit(10, [&] { door.readAvailable(0); caller.read(0.02); }), 0);
  close(ends[1]);
}

// How often the door sent the telnet command IAC `verb` `option`, data bytes (IAC IAC) apart.
int commandsSent(const std::string& stream, char verb, char option) {
  int count = 0;
  for (size_t i = 0; i + 1 < stream.size(); ++i) {
    if (stream[i] != IAC) continue;
    if (stream[i + 1] == verb && i + 2 < stream.size() && stream[i + 2] == option) ++count;
    ++i;  // past the second byte of IAC IAC or of a command
  }
  return count;
}

// A telnet caller who sends 300 screens' worth of keys, each with a request for an option the
// door refuses, and reads nothing, on a clock sixty times as fast. Each key redraws the menu's
// highlight, so the door's output soon fills the socket: its call ends within the send deadline
// as a hang-up does, the refused option was refused once however often it was asked for, and
// the next caller gets in.
TEST(VekholdOnASocket, ACallerWhoReadsNothingIsDisconnectedAndRefusedOnlyOnce) {
  constexpr int speed = 60;
  constexpr double sendDeadline = 150, slack = 30;  // seconds of the door's time
  constexpr char terminalType = '\x18';
  GameDirectory game;
  NodeDirectory node;
  std::array<int, 2> ends = socketForTheDoor(node, "Greedy Gus");
  ASSERT_GE(ends[0], 0) << "no socket pair";
  PtyProgram door(builtProgram("vekhold"), {"-T"}, game.path, withFasterClock({{"SLBBS", node.path}}, speed));
  close(ends[0]);
  TelnetCaller caller;
  caller.socket = ends[1];
  ASSERT_TRUE(caller.waitFor(pausedOnUtf8, 10)) << caller.terminal.dump();
  caller.send(" ");
  ASSERT_TRUE(caller.waitFor("Play  Yesterdays Log", 10)) << caller.terminal.dump();

  std::string keys;
  for (int key = 0; key < 300 * 80 * 25; ++key) keys += std::string{IAC, DO, terminalType, ' '};
  fcntl(caller.socket, F_SETFL, fcntl(caller.socket, F_GETFL) | O_NONBLOCK);
  size_t typed = 0;
  auto start = std::chrono::steady_clock::now();
  auto seconds = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
  // Types as much as the socket takes until the door's end of it closes.
  bool closed = false;
  while (!closed && seconds() < (sendDeadline + slack) / speed + 10) {
    ssize_t n = typed < keys.size() ? send(caller.socket, keys.data() + typed, keys.size() - typed, MSG_NOSIGNAL) : 0;
    if (n > 0) typed += static_cast<size_t>(n);
    closed = n < 0 && errno == EPIPE;
    pollfd out{caller.socket, POLLOUT, 0};
    if (!closed) poll(&out, 1, 20);
  }
  double took = seconds();
  ASSERT_TRUE(closed) << "the door still holds the call after " << took * speed << " s of its clock";
  EXPECT_EQ(door.waitForExit(10), 1) << "carrier lost";
  EXPECT_LT(took * speed, sendDeadline + slack) << "within the deadline";
  EXPECT_GT(typed, keys.size() / 300) << "the door took a screen's worth of keys and more before its output stalled";
  EXPECT_FALSE(game.exists("InUse.Vek"));
  fcntl(caller.socket, F_SETFL, fcntl(caller.socket, F_GETFL) & ~O_NONBLOCK);
  caller.read(10);  // all the door sent, to the end of the socket
  EXPECT_EQ(commandsSent(caller.received, WONT, terminalType), 1);
  close(ends[1]);

  node.write("DOOR32.SYS", door32Sys("Next Nell", 1, 60, 1));
  PtyProgram next(builtProgram("vekhold"), {}, game.path, {{"SLBBS", node.path}});
  ASSERT_TRUE(next.waitForScreen(pausedOnUtf8, 10)) << next.terminal->dump();
  next.send(" ");
  ASSERT_TRUE(next.waitForScreen("Play  Yesterdays Log", 10)) << next.terminal->dump();
  next.send("E");
  EXPECT_EQ(next.waitForExit(10), 0);
}

ino_t inodeOf(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

// From the opening menu into the play, the entry's pauses and questions answered up to `until`
// (the command prompt, say) or up to the count given.
void playUntil(TelnetCaller& caller, PtyProgram& door, const char* until, int answers = 20) {
  caller.send("P");
  for (int answer = 0; answer < answers && !(until && caller.terminal.shows(until)); ++answer) {
    size_t seen = caller.received.size();
    ASSERT_TRUE(caller.waitUntil([&] { return caller.received.size() > seen && door.waitingForInput(); }, 10))
        << caller.terminal.dump();
    if (!(until && caller.terminal.shows(until))) caller.send("N");
  }
  if (until) {
    ASSERT_TRUE(caller.terminal.shows(until)) << caller.terminal.dump();
  }
}

// A viewer chosen at the opening menu: the endless line is shown a page at a time, and the caller
// asks for the rest without pauses.
void viewWithoutPauses(TelnetCaller& caller, const char* key) {
  caller.send(key);
  ASSERT_TRUE(caller.waitFor("More (Yes/No/Cont)", 10)) << caller.terminal.dump();
  caller.send("C");
}

// On a socket no signal tells the door of a hang-up: only the socket itself does. While the door
// reads a file of 100 GB for the caller (a log or the guide shown without pause, the help's
// marker looked for in vain, the notices at the entry, the configuration's last line for the
// rankings), it listens to the socket between the pieces of the file, so closing it ends the
// call within a second, the tables saved and the lock gone.
TEST(VekholdOnASocket, AHangUpWhileAHugeFileIsReadEndsTheCallWithinASecond) {
  const ClockReading day{2026, 12, 22, 10, 0, 0, 0};
  const struct {
    const char* file;
    const char* start;  // what the file starts with; sparse zeros up to 100 GB follow
    std::function<void(TelnetCaller&, PtyProgram&)> reach;  // from the opening menu to the reading
  } cases[] = {
      {"TodayNew.Vek", "Endless\r\n", [](TelnetCaller& caller, PtyProgram&) { viewWithoutPauses(caller, "T"); }},
      {"Vek.doc", "Endless\r\n", [](TelnetCaller& caller, PtyProgram&) { viewWithoutPauses(caller, "C"); }},
      {"Menus.Txt", "no marker here\r\n",
       [](TelnetCaller& caller, PtyProgram& door) {
         playUntil(caller, door, "=Help");
         caller.send("?\r");
       }},
      // The welcome back's pause, the mail's question and the pause after it: the notices next.
      {"Events.Vek", "", [](TelnetCaller& caller, PtyProgram& door) { playUntil(caller, door, nullptr, 3); }},
      {"VEKHOLD.CFG", "\r\nA BBS\r\n\r\n\r\nVH-SCORE.TXT\r\n",
       [](TelnetCaller& caller, PtyProgram&) {
         caller.send("V");
         ASSERT_TRUE(caller.waitFor("Display with height or power?", 10)) << caller.terminal.dump();
         caller.send("H");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    GameDirectory game;
    NodeDirectory node;
    createDataFiles(game, day);
    changeTables(game, [] {
      initNewClimber(door->climbers, 1, "Patient Pat", door->gameState);
      door->climbers[1].alias = "Pat";
      door->climbers[1].daysAway = 0;  // in the game today already: no first-day gifts to answer
    });
    game.write(c.file, c.start);
    std::error_code sparse;
    std::filesystem::resize_file(game.pathOf(c.file), 100ull << 30, sparse);
    if (sparse) GTEST_SKIP() << "no room for a sparse file here: " << sparse.message();

    std::array<int, 2> ends = socketForTheDoor(node, "Patient Pat");
    ASSERT_GE(ends[0], 0) << "no socket pair";
    PtyProgram door(builtProgram("vekhold"), {}, game.path, onTheDayOf({{"SLBBS", node.path}}, day));
    close(ends[0]);
    TelnetCaller caller;
    caller.socket = ends[1];
    ASSERT_TRUE(caller.waitFor(pausedOnUtf8, 10)) << caller.terminal.dump();
    caller.send(" ");
    ASSERT_TRUE(caller.waitFor("Play  Yesterdays Log", 10)) << caller.terminal.dump();
    c.reach(caller, door);
    if (testing::Test::HasFatalFailure()) return;
    ASSERT_TRUE(caller.waitUntil([&] { return door.bytesRead() > (8ll << 20); }, 30))
        << "the door reads far into the file\n" << caller.terminal.dump();
    const ino_t scoresBefore = inodeOf(game.pathOf("Scores.Vek"));
    auto hungUp = std::chrono::steady_clock::now();
    close(ends[1]);
    EXPECT_EQ(door.waitForExit(10), 1);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - hungUp).count();
    EXPECT_LT(seconds, 1.0) << "from the hang-up to the end of the call";
    EXPECT_FALSE(game.exists("InUse.Vek"));
    EXPECT_NE(inodeOf(game.pathOf("Scores.Vek")), scoresBefore) << "the climber table saved anew";
    EXPECT_NE(game.read("Scores.Vek").find("Patient Pat"), std::string::npos);
  }
}

}  // namespace
