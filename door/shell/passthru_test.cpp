// The door behind a relay like Synchronet's passthru, the socket Synchronet hands a door with its
// I/O method Socket: the relay takes the caller's telnet apart on the way in (commands out,
// IAC IAC as 0xFF, the NUL after a CR out) and escapes the door's bytes on the way out (0xFF
// doubled), so the door must send it plain bytes, no telnet of its own. A whole call on two
// socket pairs, the caller's screen read through libvterm: it must show exactly what the door
// drew, and the door must send no 0xFF and no NUL.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>

#include "console/ansi_parser.h"
#include "console/console.h"
#include "console/terminal.h"
#include "testing/game_directory.h"
#include "testing/middle_men.h"
#include "testing/pty_door.h"
#include "testing/telnet_bytes.h"

namespace {

const char* const passthruPrompt = "(?=Help\\[Enter]=Status): ";

// The relay's escaping of the door's bytes on their way to the caller: 0xFF doubled, a CR left
// as it came.
std::string doubledIac(std::string_view bytes) {
  std::string escaped;
  for (char c : bytes) {
    escaped += c;
    if (c == IAC) escaped += IAC;
  }
  return escaped;
}

size_t unreadOn(int fd) {
  int waiting = 0;
  return ioctl(fd, FIONREAD, &waiting) == 0 ? static_cast<size_t>(waiting) : 0;
}

// Moves whatever waits on `from` to `to`, changed by `change`; what it read, as read.
std::string carry(int from, int to, const std::function<std::string(std::string_view)>& change) {
  char buffer[8192];
  ssize_t n = read(from, buffer, sizeof buffer);
  if (n <= 0) return {};
  std::string out = change(std::string_view(buffer, static_cast<size_t>(n)));
  if (!out.empty()) {
    EXPECT_EQ(write(to, out.data(), out.size()), static_cast<ssize_t>(out.size()));
  }
  return std::string(buffer, static_cast<size_t>(n));
}

// A call: the door on one end of a socket pair, the relay between the other end and the caller's
// connection (a second pair), the caller's client at its far end.
struct PassthruCall {
  GameDirectory game;
  NodeDirectory node;
  std::unique_ptr<PtyProgram> door;
  int doorSocket = -1;    // a copy of the door's end, to see that it has read all it was sent
  int relayToDoor = -1, relayToCaller = -1, caller = -1;
  TelnetReader relayInput, callerInput;
  std::string fromDoor;   // what the door wrote, as it wrote it
  std::string toCaller;   // what the caller's client took out of the telnet it received
  VirtualTerminal callerTerminal{Charset::cp437};
  ConsoleState model;     // the door's screen, as the bytes it sent draw it

  PassthruCall() {
    int doorPair[2], callerPair[2];
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, doorPair) != 0 || socketpair(AF_UNIX, SOCK_STREAM, 0, callerPair) != 0)
      return;
    for (int fd : {doorPair[1], callerPair[0], callerPair[1]}) fcntl(fd, F_SETFD, FD_CLOEXEC);
    relayToDoor = doorPair[1];
    relayToCaller = callerPair[0];
    caller = callerPair[1];
    node.write("DOOR32.SYS", door32Sys("Relayed Rae", 1, 60, 1, doorPair[0]));
    door = std::make_unique<PtyProgram>(builtProgram("vekhold"), std::vector<std::string>{}, game.path,
                                        std::map<std::string, std::string>{{"SLBBS", node.path}});
    doorSocket = fcntl(doorPair[0], F_DUPFD_CLOEXEC, 0);
    close(doorPair[0]);
  }
  ~PassthruCall() {
    for (int fd : {doorSocket, relayToDoor, relayToCaller, caller})
      if (fd >= 0) close(fd);
  }

  // Carries what waits each way, having waited up to `seconds` for something to.
  void pump(double seconds) {
    pollfd fds[3] = {{relayToDoor, POLLIN, 0}, {relayToCaller, POLLIN, 0}, {caller, POLLIN, 0}};
    if (poll(fds, 3, static_cast<int>(seconds * 1000)) <= 0) return;
    if (fds[0].revents & POLLIN) fromDoor += carry(relayToDoor, relayToCaller, doubledIac);
    if (fds[1].revents & POLLIN)
      carry(relayToCaller, relayToDoor, [&](std::string_view bytes) { return relayInput.take(bytes); });
    if (fds[2].revents & POLLIN) {
      char buffer[8192];
      ssize_t n = read(caller, buffer, sizeof buffer);
      if (n <= 0) return;
      std::string data = callerInput.take(std::string_view(buffer, static_cast<size_t>(n)));
      toCaller += data;
      callerTerminal.feed(data);
    }
  }
  void type(const std::string& keys) {
    std::string sent = telnetEscaped(keys);  // as the caller's telnet client sends them: Enter as CR NUL
    ASSERT_EQ(write(caller, sent.data(), sent.size()), static_cast<ssize_t>(sent.size()));
  }
  // Every key typed so far read by the door.
  bool keysTaken() const { return unreadOn(relayToCaller) == 0 && unreadOn(doorSocket) == 0; }
  bool allCarried() const { return keysTaken() && unreadOn(relayToDoor) == 0 && unreadOn(caller) == 0; }
  bool callerSees(const std::string& text, double seconds = 10) {
    auto start = std::chrono::steady_clock::now();
    for (; !callerTerminal.shows(text); pump(0.005))
      if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > seconds) return false;
    return true;
  }
  // The door waits for a key with every key typed read and all it drew carried to the caller.
  // The keys are looked for before the wait: a door seen waiting before it has them may have
  // taken them since and be at work on them still, and what it draws is looked for after.
  // (While the title is drawn the door waits, as for a key, for the line to take each piece of
  // it: a test first sees the title's pause.)
  bool doorWaitsForAKey(double seconds = 10) {
    auto start = std::chrono::steady_clock::now();
    for (pump(0.005); !(keysTaken() && door->waitingForInput() && allCarried()); pump(0.005))
      if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > seconds) return false;
    Terminal interpreter;
    writeAnsi(fromDoor);
    model = interpreter.console;
    return true;
  }
  // Empty when the caller sees what the door drew; else the differences.
  std::string callerSeesTheModel() {
    if (!doorWaitsForAKey()) return "the door did not come to wait for a key\n" + callerTerminal.dump();
    return callerTerminal.differencesFrom(model.callerScreen, model.cursorColumn, model.cursorRow);
  }
  std::string cursorRow() const {
    std::string row;
    for (int column = 1; column <= screenColumns; ++column)
      row += static_cast<char>(cellAt(model.callerScreen, column, model.cursorRow).glyph);
    return row;
  }
  // Types `keys` and checks the screen the door then waits at.
  void step(const std::string& keys, const char* what) {
    type(keys);
    EXPECT_EQ(callerSeesTheModel(), "") << what;
  }
  // Answers whatever pauses come, and the entry's questions (new mail, a lottery ticket) with No,
  // until the door waits where `there`.
  bool answerUntil(const std::function<bool()>& there) {
    for (int answers = 0; answers < 12; ++answers) {
      if (!doorWaitsForAKey()) return false;
      if (there()) return true;
      std::string row = cursorRow();
      bool question = row.find(" Do you wish to search for new mail? ") != std::string::npos ||
                      row.find(" Purchase a lottery ticket for 10,000 magic ") != std::string::npos;
      step(question ? "N" : " ", "a pause or question");
    }
    return false;
  }
  bool answerUntilThePrompt() {
    return answerUntil([&] { return cursorRow().find(passthruPrompt) != std::string::npos; });
  }
};

TEST(BehindAPassthruRelay, TheCallerSeesWhatTheDoorDrewAndNoTelnetOfItsOwn) {
  PassthruCall call;
  ASSERT_GE(call.caller, 0) << "no socket pairs";
  ASSERT_TRUE(call.callerSees(pausedOnUtf8)) << call.callerTerminal.dump();
  EXPECT_EQ(call.callerSeesTheModel(), "") << "the title";
  call.step(" ", "the opening menu");
  ASSERT_TRUE(call.callerTerminal.shows(openingMenuText)) << call.callerTerminal.dump();

  call.step("P", "the newcomer's alias");
  call.step("Rocxx\b\x7fky\r", "the alias typed and mended");
  EXPECT_TRUE(call.callerTerminal.shows(" Is Rocky what you wish to be known as? ")) << call.callerTerminal.dump();
  call.step("\r", "the gender");
  call.step("F", "the entry");
  ASSERT_TRUE(call.answerUntilThePrompt()) << call.callerTerminal.dump();
  call.step("?\r", "the commands");
  ASSERT_TRUE(call.answerUntilThePrompt()) << call.callerTerminal.dump();
  call.step("EX", "the question to leave");
  call.step("Y", "left");
  ASSERT_TRUE(call.answerUntil([&] { return call.callerTerminal.shows(openingMenuText); })) << call.callerTerminal.dump();

  call.type("E");
  EXPECT_EQ(call.door->waitForExit(10, [&] { call.pump(0.02); }), 0);
  for (int looks = 0; looks < 10 && !call.allCarried(); ++looks) call.pump(0.02);
  call.door->readAvailable(0);
  Terminal interpreter;
  writeAnsi(call.fromDoor);
  EXPECT_EQ(call.callerTerminal.differencesFrom(interpreter.console.callerScreen, interpreter.console.cursorColumn,
                                                interpreter.console.cursorRow),
            "")
      << "the exit screen";
  EXPECT_TRUE(call.callerTerminal.shows("Come again, you have ")) << call.callerTerminal.dump();

  EXPECT_EQ(call.fromDoor.find(IAC), std::string::npos) << "a byte 255 from the door, which the relay doubles";
  EXPECT_EQ(call.fromDoor.find('\0'), std::string::npos) << "a NUL from the door";
  EXPECT_EQ(call.toCaller, call.fromDoor) << "the caller got the door's bytes, all and only them";
  EXPECT_EQ(call.door->output, "") << "nothing went to stdio, the caller being on the socket";
}

}  // namespace
