// The built door against a telnet client that is not ours (inetutils' telnet, on a pty of its
// own), the way a BBS that hands over the caller's socket puts them together: a listener on the
// loopback takes each connection, writes a DOOR32.SYS naming a socket of it (comm type 2) and
// starts the door. What the client shows (read through libvterm) must be what the door drew:
// the screen its own bytes make on the console's model. And the door on stdio under a pty left
// cooked, as several BBSes start a door.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "console/ansi_parser.h"
#include "console/console.h"
#include "console/terminal.h"
#include "testing/game_directory.h"
#include "testing/middle_men.h"
#include "testing/pty_door.h"
#include "testing/telnet_bytes.h"

namespace {

const char* const commandPrompt = "(?=Help\\[Enter]=Status): ";

double secondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

int listenOnLoopback(int& port) {
  int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd, 1) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    return -1;
  port = ntohs(address.sin_port);
  return fd;
}

int acceptWithin(int listener, double seconds) {
  pollfd in{listener, POLLIN, 0};
  if (poll(&in, 1, static_cast<int>(seconds * 1000)) <= 0) return -1;
  return accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
}

// A connected pair of TCP sockets on the loopback: `accepted` for the door, `connected` ours.
bool loopbackPair(int& accepted, int& connected) {
  int port = 0;
  int listener = listenOnLoopback(port);
  connected = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<uint16_t>(port));
  bool ok = listener >= 0 && connect(connected, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            (accepted = acceptWithin(listener, 5)) >= 0;
  close(listener);
  return ok;
}

// Carries the bytes between the client's connection and the door's socket unchanged, keeping a
// copy of what the door sent; when either side closes, it closes the other.
struct Relay {
  int client = -1, door = -1;
  std::mutex lock;
  std::string fromDoor, fromClient;
  std::atomic<bool> done{false};
  std::thread thread;

  void run() {
    pollfd fds[2] = {{client, POLLIN, 0}, {door, POLLIN, 0}};
    while (!done) {
      if (poll(fds, 2, 50) <= 0) continue;
      for (int side = 0; side < 2; ++side) {
        if (!(fds[side].revents & (POLLIN | POLLHUP | POLLERR))) continue;
        std::lock_guard<std::mutex> held(lock);
        char buffer[8192];
        ssize_t n = read(fds[side].fd, buffer, sizeof buffer);
        if (n <= 0) {
          shutdown(fds[1 - side].fd, SHUT_RDWR);
          done = true;
          break;
        }
        (side == 0 ? fromClient : fromDoor).append(buffer, static_cast<size_t>(n));
        for (ssize_t sent = 0; sent < n;) {
          ssize_t w = write(fds[1 - side].fd, buffer + sent, static_cast<size_t>(n - sent));
          if (w <= 0) break;
          sent += w;
        }
      }
    }
  }
  void start() { thread = std::thread([this] { run(); }); }
  ~Relay() {
    done = true;
    if (thread.joinable()) thread.join();
    if (client >= 0) close(client);
    if (door >= 0) close(door);
  }
  // Whether every byte the door has sent so far is on its way to the client.
  bool drained() {
    std::lock_guard<std::mutex> held(lock);
    int waiting = 0;
    return ioctl(door, FIONREAD, &waiting) == 0 && waiting == 0;
  }
  std::string doorBytes() {
    std::lock_guard<std::mutex> held(lock);
    return fromDoor;
  }
  std::string clientBytes() {
    std::lock_guard<std::mutex> held(lock);
    return fromClient;
  }
};

// Telnet bytes as the other end takes them: negotiation and subnegotiation out, IAC IAC as 0xFF,
// CR NUL as CR.
std::string telnetData(const std::string& sent) { return TelnetReader().take(sent); }

// The keys in the client's bytes, as the door takes them: its data, an Enter sent as CR LF taken
// as CR.
std::string telnetKeys(const std::string& sent) {
  std::string data = telnetData(sent), keys;
  for (size_t i = 0; i < data.size(); ++i)
    if (data[i] != '\n' || i == 0 || data[i - 1] != '\r') keys += data[i];
  return keys;
}

size_t count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// One call: the client's connection taken, the door started on a socket of it.
struct TelnetCall {
  GameDirectory& game;
  NodeDirectory node;  // the BBS's node directory, and the client's home
  std::unique_ptr<PtyProgram> client, door;
  Relay relay;
  int doorSocket = -1;  // a copy of the door's socket, to see that it has read all it was sent
  ConsoleState model;   // the door's screen, as the bytes it sent so far draw it
  size_t keysTyped = 0;  // in the whole call, each to reach the door once through the client

  explicit TelnetCall(GameDirectory& playedIn) : game(playedIn) {}
  ~TelnetCall() {
    if (doorSocket >= 0) close(doorSocket);
  }

  // `crlf`: the client sends Enter as CR LF (its "toggle crlf", from its .telnetrc), not CR NUL.
  void start(bool crlf) {
    if (crlf) node.write(".telnetrc", "127.0.0.1\n  toggle crlf\n");
    int port = 0;
    int listener = listenOnLoopback(port);
    ASSERT_GE(listener, 0);
    client = std::make_unique<PtyProgram>(VEKHOLD_TELNET_PROGRAM,
                                          std::vector<std::string>{"127.0.0.1", std::to_string(port)}, node.path,
                                          std::map<std::string, std::string>{{"TERM", "ansi"}, {"HOME", node.path}});
    relay.client = acceptWithin(listener, 10);
    close(listener);
    ASSERT_GE(relay.client, 0) << "the client did not connect";
    int forDoor = -1;
    ASSERT_TRUE(loopbackPair(forDoor, relay.door));
    doorSocket = fcntl(forDoor, F_DUPFD_CLOEXEC, 0);
    fcntl(forDoor, F_SETFD, 0);  // the door inherits it
    node.write("DOOR32.SYS", door32Sys("Telnet Ted", 1, 60, 1, forDoor));
    relay.start();
    door = std::make_unique<PtyProgram>(builtProgram("vekhold"),
                                        std::vector<std::string>{"-T", "-D", node.path, "-G", game.path}, node.path,
                                        std::map<std::string, std::string>{});
    close(forDoor);
  }

  // The door waits for a key with every key typed so far read and all it drew on its way: the
  // screen it drew is then whole, and the client shows it once it has taken in what is on its
  // way. The keys go through the client and the relay first, each in its own time: a door that
  // waits with nothing to read may not have been sent them yet. They are looked for before the
  // wait (a door seen waiting before it read them may be at work on them still), and what it drew
  // after.
  bool doorWaitsForAKey(double seconds = 10) {
    auto start = std::chrono::steady_clock::now();
    for (;;) {
      client->readAvailable(0.005);
      int unread = -1;
      if (telnetKeys(relay.clientBytes()).size() >= keysTyped && ioctl(doorSocket, FIONREAD, &unread) == 0 &&
          unread == 0 && door->waitingForInput() && relay.drained())
        break;
      if (secondsSince(start) > seconds) return false;
    }
    Terminal interpreter;
    writeAnsi(telnetData(relay.doorBytes()));
    model = interpreter.console;
    return true;
  }
  // Waits for the door to wait for a key and the client to show what it drew; the differences
  // left when it does not within the deadline.
  std::string clientShowsTheModel(double seconds = 10) {
    if (!doorWaitsForAKey(seconds)) return "the door did not come to wait for a key\n" + client->terminal->dump();
    std::string differences;
    client->waitUntil([&] {
      differences = client->terminal->differencesFrom(model.callerScreen, model.cursorColumn, model.cursorRow);
      return differences.empty();
    }, seconds);
    return differences;
  }
  std::string cursorRowOfTheModel() const {
    std::string row;
    for (int column = 1; column <= screenColumns; ++column)
      row += static_cast<char>(cellAt(model.callerScreen, column, model.cursorRow).glyph);
    return row;
  }
  void type(const std::string& keys) {
    keysTyped += keys.size();
    client->send(keys);
  }
  // Answers the entry's pauses and questions, whichever the draws bring, up to the command prompt.
  void enterToThePrompt() {
    for (int step = 0; step < 12; ++step) {
      ASSERT_TRUE(doorWaitsForAKey()) << client->terminal->dump();
      std::string row = cursorRowOfTheModel();
      if (row.find(commandPrompt) != std::string::npos) return;
      type(row.find(" Do you wish to search for new mail? ") != std::string::npos ? "N" : " ");
    }
    FAIL() << "no command prompt\n" << client->terminal->dump();
  }
  // The caller closes his client with its own quit: its escape character (Ctrl-]), which starts
  // a line for its command, then the command.
  void closeTheClient() {
    size_t seen = client->output.size();
    client->send("\x1d");
    ASSERT_TRUE(client->waitUntil([&] { return client->output.find('\n', seen) != std::string::npos; }, 10))
        << client->terminal->dump();
    client->send("quit\r");
    EXPECT_EQ(client->waitForExit(5), 0) << "the client ended\n" << client->terminal->dump();
  }
};

TEST(TelnetClient, PlaysTheDoorOnItsSocketAndClosingItEndsTheCall) {
  GameDirectory game;
  {
    // Enter as the client sends it by default, CR NUL.
    TelnetCall call(game);
    call.start(false);
    ASSERT_TRUE(call.client->waitForScreen(pausedOnUtf8, 10)) << call.client->terminal->dump();
    EXPECT_EQ(call.clientShowsTheModel(), "") << "the title";
    // The client's own negotiation: it agreed to the door's echo, and nothing went to and fro again.
    EXPECT_NE(call.relay.clientBytes().find(std::string{IAC, DO, echoOption}), std::string::npos);
    EXPECT_EQ(count(call.relay.doorBytes(), std::string{IAC, WILL, echoOption}), 1u);

    call.type(" ");
    ASSERT_EQ(call.clientShowsTheModel(), "") << "the opening menu";
    EXPECT_TRUE(call.client->terminal->shows("Play  Yesterdays Log")) << call.client->terminal->dump();

    // A newcomer: the alias typed with Backspace and DEL; the arrows move the choice to No and back.
    call.type("P");
    ASSERT_TRUE(call.doorWaitsForAKey());
    call.type("Rocxx\b\x7fky\r");
    ASSERT_EQ(call.clientShowsTheModel(), "");
    EXPECT_NE(call.relay.clientBytes().find(std::string("ky\r\0", 4)), std::string::npos) << "the client sent CR NUL";
    EXPECT_TRUE(call.client->terminal->shows(" Is Rocky what you wish to be known as? ")) << call.client->terminal->dump();
    for (const char* arrow : {"\x1b[C", "\x1b[D"}) {
      call.type(arrow);
      ASSERT_TRUE(call.doorWaitsForAKey());
    }
    call.type("\r");
    ASSERT_EQ(call.clientShowsTheModel(), "");
    EXPECT_TRUE(call.client->terminal->shows(" \"Which gender will your character be?\" ")) << call.client->terminal->dump();
    call.type("F");
    call.enterToThePrompt();
    ASSERT_EQ(call.clientShowsTheModel(), "") << "in play";

    auto closed = std::chrono::steady_clock::now();
    call.closeTheClient();
    EXPECT_EQ(call.door->waitForExit(5), 1) << "a closed connection is a lost carrier";
    EXPECT_LT(secondsSince(closed), 2.0);
    EXPECT_FALSE(game.exists("InUse.Vek"));
    EXPECT_NE(game.read("Scores.Vek").find("Rocky"), std::string::npos) << "the newcomer is saved";
  }
  {
    // Enter as CR LF is one Enter: the pause takes it, and the question for mail after it waits.
    TelnetCall call(game);
    call.start(true);
    ASSERT_TRUE(call.client->waitForScreen(pausedOnUtf8, 10)) << call.client->terminal->dump();
    call.type(" ");
    ASSERT_TRUE(call.doorWaitsForAKey());
    call.type("P");
    ASSERT_EQ(call.clientShowsTheModel(), "");
    EXPECT_TRUE(call.client->terminal->shows("Welcome back, you have ")) << call.client->terminal->dump();
    size_t before = call.relay.clientBytes().size();
    call.type("\r");
    ASSERT_EQ(call.clientShowsTheModel(), "");
    EXPECT_NE(call.relay.clientBytes().find("\r\n", before), std::string::npos) << "the client sent CR LF";
    EXPECT_NE(call.cursorRowOfTheModel().find(" Do you wish to search for new mail? "), std::string::npos)
        << call.client->terminal->dump();
    call.type("N");
    call.enterToThePrompt();
    ASSERT_EQ(call.clientShowsTheModel(), "") << "in play";
    call.closeTheClient();
    EXPECT_EQ(call.door->waitForExit(5), 1);
    EXPECT_FALSE(game.exists("InUse.Vek"));
  }
}

// A BBS that starts the door on a pty of its own leaves it cooked (echo, lines, CR to LF): the
// door takes it raw, so what is typed is echoed once, by the door, and a CR LF is one Enter.
TEST(TelnetClient, TheDoorOnACookedPtyEchoesOnceAndTakesCrLfAsOneEnter) {
  GameDirectory game;
  NodeDirectory node;
  node.write("DOOR32.SYS", door32Sys("Cooked Cal", 1, 60, 1));
  PtyProgram door(builtProgram("vekhold"), {"-D", node.path + "/DOOR32.SYS", "-G", game.path}, node.path, {});
  ASSERT_TRUE(door.waitForScreen(pausedOnUtf8, 10)) << door.terminal->dump();
  for (const char* key : {" ", "P"}) {
    door.send(key);
    ASSERT_TRUE(door.waitForKeyWait()) << door.terminal->dump();
  }
  door.send("Rocky\r\n");
  ASSERT_TRUE(door.waitForKeyWait()) << door.terminal->dump();
  EXPECT_TRUE(door.terminal->shows(" Is Rocky what you wish to be known as? ")) << door.terminal->dump();
  EXPECT_FALSE(door.terminal->shows("Which gender")) << "the LF answered the question:\n" << door.terminal->dump();
  EXPECT_TRUE(door.terminal->shows(" Rocky")) << door.terminal->dump();
  EXPECT_FALSE(door.terminal->shows("RRoocckkyy")) << door.terminal->dump();
  EXPECT_EQ(count(door.output, "Rocky"), 2u) << "the echo and the question, nothing from the pty";
  door.send("N");
  ASSERT_TRUE(door.waitForKeyWait()) << door.terminal->dump();
  door.hangUp();
  EXPECT_EQ(door.waitForExit(5), 1);
}

}  // namespace
