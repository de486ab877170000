// The end of a call as a caller behind a BBS's relay gets it: WWIV's relays the door's pty (or
// its socket) one byte at a time and stops the moment the door has ended, so whatever the door
// leaves unread by then never reaches him, and an escape sequence cut short swallows the start of
// the BBS's next screen. The relay here reads two milliseconds a byte once the last key is sent,
// far slower than the door takes to end, so a door that does not wait for its output loses it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>

#include "testing/game_directory.h"
#include "testing/pty_door.h"

namespace {

constexpr double relayPace = 0.002;

enum class Line { pty, socket };
const char* lineName(Line line) { return line == Line::pty ? "on a pty" : "on a socket"; }

// A call whose output only the byte-by-byte relay reads: the door's pty, or the far end of the
// socket DOOR32.SYS hands it.
struct RelayedCall {
  NodeDirectory node;
  std::unique_ptr<PtyProgram> door;
  std::unique_ptr<ByteByByteReader> relay;
  int farEnd = -1;  // of the socket

  // `clockSpeed`: how many times as fast as the real one the door's clock runs.
  RelayedCall(const GameDirectory& game, Line line, const std::string& alias, int nodeNumber, int clockSpeed = 1) {
    int ends[2] = {-1, -1};
    if (line == Line::socket && socketpair(AF_UNIX, SOCK_STREAM, 0, ends) == 0) {
      fcntl(ends[1], F_SETFD, FD_CLOEXEC);
      farEnd = ends[1];
    }
    node.write("DOOR32.SYS", door32Sys(alias, 1, 60, nodeNumber, ends[0]));
    std::map<std::string, std::string> environment{{"SLBBS", node.path}};
    door = std::make_unique<PtyProgram>(builtProgram("vekhold"), std::vector<std::string>{}, game.path,
                                        clockSpeed == 1 ? environment : withFasterClock(environment, clockSpeed));
    if (ends[0] >= 0) close(ends[0]);
    relay = std::make_unique<ByteByByteReader>(line == Line::pty ? door->master : farEnd);
  }
  ~RelayedCall() {
    if (farEnd >= 0) close(farEnd);
  }
  void hangUp() {
    if (farEnd < 0) door->hangUp();
    else close(farEnd);
    farEnd = -1;
  }
  void send(const std::string& keys) {
    if (farEnd < 0) door->send(keys);
    else ASSERT_EQ(write(farEnd, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
  }
  // Sends the key that ends the call and relays until the door has ended: its exit code.
  int endWith(const std::string& key) {
    relay->pace = relayPace;
    send(key);
    return relay->readUntilExit(*door, 20);
  }
  std::string screen() const { return relay->terminal.dump(); }
};

TEST(TheEndOfACall, ReachesARelayThatStopsWhenTheDoorEnds) {
  for (Line line : {Line::pty, Line::socket}) {
    GameDirectory game;
    RelayedCall call(game, line, "Leaving Lea", 1);
    ASSERT_GE(call.relay->fd, 0) << lineName(line);
    ASSERT_TRUE(call.relay->waitForScreen(pausedOnUtf8, 10)) << lineName(line) << "\n" << call.screen();
    call.send(" ");
    ASSERT_TRUE(call.relay->waitForScreen(openingMenuText, 10)) << lineName(line) << "\n" << call.screen();
    EXPECT_EQ(call.endWith("E"), 0) << lineName(line);
    EXPECT_EQ(call.relay->leftBehind(), "") << lineName(line) << ": the door ended with it unread";
    EXPECT_TRUE(call.relay->terminal.shows(" turns left today.")) << lineName(line) << "\n" << call.screen();
    EXPECT_FALSE(call.relay->terminal.inEscape) << lineName(line) << ": the last bytes end in a sequence cut short";
  }
}

// The second caller's refusal while another is inside ends with its pause prompt cleared: those
// are the last bytes the door sends.
TEST(TheEndOfACall, ReachesARelayThatStopsWhenTheDoorEndsForACallerKeptOut) {
  for (Line line : {Line::pty, Line::socket}) {
    GameDirectory game;
    NodeDirectory firstNode;
    firstNode.write("DOOR32.SYS", door32Sys("Inside Ida", 1, 60, 1));
    PtyProgram inside(builtProgram("vekhold"), {}, game.path, {{"SLBBS", firstNode.path}});
    ASSERT_TRUE(inside.waitForScreen(pausedOnUtf8, 10)) << inside.terminal->dump();

    RelayedCall call(game, line, "Second Sid", 2);
    ASSERT_GE(call.relay->fd, 0) << lineName(line);
    ASSERT_TRUE(call.relay->waitForScreen("Thank you for playing", 10)) << lineName(line) << "\n" << call.screen();
    ASSERT_TRUE(call.relay->waitForScreen(pausedOnUtf8, 10)) << lineName(line) << "\n" << call.screen();
    EXPECT_EQ(call.endWith(" "), 0) << lineName(line);
    EXPECT_EQ(call.relay->leftBehind(), "") << lineName(line) << ": the door ended with it unread";
    EXPECT_FALSE(call.relay->terminal.shows("Paused")) << lineName(line) << "\n" << call.screen();
    EXPECT_TRUE(call.relay->terminal.shows("Vekhold is currently in use by another climber")) << call.screen();
    EXPECT_FALSE(call.relay->terminal.inEscape) << lineName(line) << ": the last bytes end in a sequence cut short";

    inside.send(" ");
    ASSERT_TRUE(inside.waitForScreen(openingMenuText, 10)) << inside.terminal->dump();
    inside.send("E");
    EXPECT_EQ(inside.waitForExit(10), 0);
  }
}

// A relay that reads nothing more holds the end up a short while (2 s), no longer, with what the
// door sent still there for it; a hang-up while the door waits ends the call at once. The door
// has sent its exit screen once it has given up the game (the in-use lock). The wait for nothing
// on a clock ten times as fast; the hang-up on the real one, where that wait would be seen.
TEST(TheEndOfACall, WaitsOnlyAWhileForARelayThatReadsNothing) {
  for (bool hangUp : {false, true}) {
    int speed = hangUp ? 1 : 10;
    for (Line line : {Line::pty, Line::socket}) {
      std::string label = std::string(lineName(line)) + (hangUp ? ", hung up" : ", reading nothing");
      GameDirectory game;
      RelayedCall call(game, line, "Idle Ivy", 1, speed);
      ASSERT_GE(call.relay->fd, 0) << label;
      ASSERT_TRUE(call.relay->waitForScreen(pausedOnUtf8, 10)) << label << "\n" << call.screen();
      call.send(" ");
      ASSERT_TRUE(call.relay->waitForScreen(openingMenuText, 10)) << label << "\n" << call.screen();
      call.send("E");
      auto start = std::chrono::steady_clock::now();
      auto seconds = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
      while (game.exists("InUse.Vek") && seconds() < 10) poll(nullptr, 0, 5);
      ASSERT_FALSE(game.exists("InUse.Vek")) << label;
      start = std::chrono::steady_clock::now();
      if (hangUp) call.hangUp();
      EXPECT_GE(call.door->waitForExit(10, [] { poll(nullptr, 0, 5); }), 0) << label;
      if (hangUp) {
        EXPECT_LT(seconds(), 1.0) << label;
      } else {
        EXPECT_LT(seconds() * speed, 4.0) << label << ": seconds of the door's clock";
        EXPECT_NE(call.relay->leftBehind().find("turns left today."), std::string::npos) << label;
      }
    }
  }
}

}  // namespace
