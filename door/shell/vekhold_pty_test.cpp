// The built door on a pseudo-terminal, started the way a Linux BBS starts it: SLBBS names the
// node directory holding the drop file, and the caller is on stdio.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>

#include "console/console.h"
#include "testing/game_directory.h"
#include "testing/pty_door.h"
#include "testing/session_harness.h"

namespace {

struct BbsCall {
  GameDirectory game;
  NodeDirectory node;
  std::map<std::string, std::string> environment() const { return {{"SLBBS", node.path}}; }
  // `clockSpeed`: how many times as fast as the real one the door's clock runs.
  std::unique_ptr<PtyProgram> start(const std::string& alias, int emulation = 1, int nodeNumber = 1,
                                    int clockSpeed = 1) {
    node.write("DOOR32.SYS", door32Sys(alias, emulation, 60, nodeNumber));
    return std::make_unique<PtyProgram>(builtProgram("vekhold"), std::vector<std::string>{}, game.path,
                                        clockSpeed == 1 ? environment() : withFasterClock(environment(), clockSpeed));
  }
};

TEST(VekholdOnAPty, RefusesACallerWithoutAnsi) {
  BbsCall call;
  auto door = call.start("Mono Mike", 0);
  ASSERT_TRUE(door->waitForScreen("To play on my mountain", 10)) << door->terminal->dump();
  door->send(" ");
  EXPECT_EQ(door->waitForExit(10), 5);
}

// The door gives its refusal 0.6 s before it stops: on a clock twenty times as fast, 0.03 s.
TEST(VekholdOnAPty, StopsWithoutItsConfiguration) {
  BbsCall call;
  call.game.remove("VEKHOLD.CFG");
  auto door = call.start("Early Eve", 1, 1, 20);
  EXPECT_EQ(door->waitForExit(10), 6);
  EXPECT_NE(call.game.read("Error.log").find("Unable to find/open: VEKHOLD.CFG -- Program halted."), std::string::npos);
}

TEST(VekholdOnAPty, KeepsASecondCallerOutWhileTheFirstIsInside) {
  BbsCall first;
  auto inside = first.start("First Fay", 1, 1);
  ASSERT_TRUE(inside->waitForScreen(pausedOnUtf8, 10)) << inside->terminal->dump();

  NodeDirectory secondNode;
  secondNode.write("DOOR32.SYS", door32Sys("Second Sid", 1, 60, 2));
  PtyProgram second(builtProgram("vekhold"), {}, first.game.path, {{"SLBBS", secondNode.path}});
  ASSERT_TRUE(second.waitForScreen("Vekhold is currently in use by another climber", 10)) << second.terminal->dump();
  second.send(" ");
  EXPECT_EQ(second.waitForExit(10), 0);

  inside->send(" ");
  ASSERT_TRUE(inside->waitForScreen(openingMenuText, 10)) << inside->terminal->dump();
  inside->send("E");
  EXPECT_EQ(inside->waitForExit(10), 0);
  EXPECT_FALSE(first.game.exists("InUse.Vek"));
}

TEST(VekholdOnAPty, HangingUpEndsTheCallAtOnce) {
  BbsCall call;
  auto door = call.start("Dropping Dan");
  ASSERT_TRUE(door->waitForScreen(pausedOnUtf8, 10));
  ASSERT_TRUE(call.game.exists("InUse.Vek"));
  auto start = std::chrono::steady_clock::now();
  door->hangUp();
  EXPECT_EQ(door->waitForExit(5), 1);
  EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 2.0);
  EXPECT_FALSE(call.game.exists("InUse.Vek"));
}

// Whoever stops the door by a signal (the BBS, the sysop, Ctrl-C at a local console) gets the end
// of a hang-up: the game saved and given back, exit code 1; not the end of a kill, which would
// leave the lock and lose the call's changes.
TEST(VekholdOnAPty, AnInterruptOrAQuitEndsTheCallAsAHangUpDoes) {
  for (int signal : {SIGINT, SIGQUIT, SIGHUP, SIGTERM}) {
    SCOPED_TRACE(strsignal(signal));
    BbsCall call;
    auto door = call.start("Stopped Stan");
    ASSERT_TRUE(door->waitForScreen(pausedOnUtf8, 10)) << door->terminal->dump();
    ASSERT_TRUE(call.game.exists("InUse.Vek"));
    ASSERT_EQ(kill(door->pid, signal), 0);
    EXPECT_EQ(door->waitForExit(5), 1) << door->terminal->dump();
    EXPECT_FALSE(call.game.exists("InUse.Vek"));
  }
}

// The title goes to the caller as it is copied, and a key typed while it is being drawn stops it:
// the rest of the art is never sent. This art is far longer than the terminal's buffers, so the
// door is still drawing it, held up by a caller who reads slowly, when the key comes.
TEST(VekholdOnAPty, AKeyTypedWhileTheTitleIsDrawnStopsIt) {
  BbsCall call;
  std::string art;
  for (int line = 1; line <= 20000; ++line)
    art += "\x1b[1;3" + std::to_string(line % 7 + 1) + "mLine " + std::to_string(line) + " of a long title\r\n";
  art += "\x1b[0mThe end of the art";
  call.game.write("VekHold.Ans", art);
  auto door = call.start("Keen Kim");
  ASSERT_TRUE(door->waitUntil([&] { return door->output.find("of a long title") != std::string::npos; }, 10))
      << door->terminal->dump();
  door->send("x");
  ASSERT_TRUE(door->waitForScreen(pausedOnUtf8, 20)) << door->terminal->dump();
  EXPECT_TRUE(door->terminal->shows(" ^C")) << door->terminal->dump();
  EXPECT_EQ(door->output.find("The end of the art"), std::string::npos);
  EXPECT_EQ(door->output.find("Line 20000 "), std::string::npos) << "the art was sent whole";
  door->send(" ");
  ASSERT_TRUE(door->waitForScreen(openingMenuText, 10)) << door->terminal->dump();
  door->send("E");
  EXPECT_EQ(door->waitForExit(10), 0);
}

TEST(VekholdOnAPty, TheCallersTerminalShowsWhatTheModelHolds) {
  BbsCall call;
  auto door = call.start("Test Caller");
  ASSERT_TRUE(door->waitForScreen(pausedOnUtf8, 10));
  door->send(" ");
  ASSERT_TRUE(door->waitForScreen(openingMenuText, 10));
  door->send("\x1b[C\x1b[C");
  ASSERT_TRUE(door->waitForKeyWait()) << door->terminal->dump();

  // The same call in-process, stopped at the same point.
  GameDirectory game;
  ScriptedCall inProcess;
  inProcess.gameDirectory = game.path;
  std::string differences = "not reached";
  inProcess.script.keys(" ").keys("\x1b[C").keys("\x1b[C").check([&] {
    const ConsoleState& shown = consoleShown();
    differences = door->terminal->differencesFrom(shown.callerScreen, shown.cursorColumn, shown.cursorRow);
  });
  runScriptedCall(inProcess);
  EXPECT_EQ(differences, "") << door->terminal->dump();
  door->send("E");
  EXPECT_EQ(door->waitForExit(10), 0);
}

TEST(VekholdOnAPty, PutsTheTerminalInRawModeAndBack) {
  BbsCall call;
  auto door = call.start("Raw Ray");
  ASSERT_TRUE(door->waitForScreen(pausedOnUtf8, 10));
  termios during{};
  ASSERT_EQ(tcgetattr(door->master, &during), 0);
  EXPECT_EQ(during.c_lflag & (ECHO | ICANON), 0u);
  door->send(" ");
  ASSERT_TRUE(door->waitForScreen(openingMenuText, 10));
  door->send("e");  // a single key, no Enter: the terminal is raw
  EXPECT_EQ(door->waitForExit(10), 0);
  termios after{};
  ASSERT_EQ(tcgetattr(door->master, &after), 0);
  EXPECT_NE(after.c_lflag & ECHO, 0u);
  EXPECT_NE(after.c_lflag & ICANON, 0u);
}

// The processor time a process has used so far, in seconds, to the nanosecond its scheduler
// counts (not in clock ticks, of which a short wait has too few to tell much).
double processorSeconds(pid_t pid) {
  clockid_t clock;
  timespec used{};
  if (clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &used) != 0) return -1;
  return static_cast<double>(used.tv_sec) + static_cast<double>(used.tv_nsec) / 1e9;
}

// The title's pause waits 35 seconds of the door's time before its hint, waking only for the
// time-left line every 8 seconds: on a clock fifty times as fast, 0.7 s of waiting that the door
// ends itself, in which it may use at most 1% of a processor. A door that polled would wake as
// often in its own time as on a real clock, now crowded into a fiftieth of the time.
TEST(VekholdOnAPty, AWaitingDoorUsesNoProcessorTime) {
  constexpr int speed = 50;
  constexpr double hintAfter = 35;  // seconds of the door's time
  BbsCall call;
  auto started = std::chrono::steady_clock::now();  // before the door, and so before its pause
  auto door = call.start("Idle Ida", 1, 1, speed);
  ASSERT_TRUE(door->waitForKeyWait()) << door->terminal->dump();
  ASSERT_TRUE(door->terminal->shows(pausedOnUtf8)) << door->terminal->dump();
  double before = processorSeconds(door->pid);
  auto waiting = std::chrono::steady_clock::now();
  ASSERT_TRUE(door->waitForScreen("Feel free to press that Space Bar!", hintAfter / speed + 10))
      << door->terminal->dump();
  double used = processorSeconds(door->pid) - before;
  auto now = std::chrono::steady_clock::now();
  double waited = std::chrono::duration<double>(now - waiting).count();
  double sinceStart = std::chrono::duration<double>(now - started).count();
  ASSERT_GE(before, 0) << "no processor clock for the door";
  // Its clock counts hundredths from the start of the pause, which began after the door did.
  EXPECT_GE(sinceStart * speed, hintAfter - 0.01) << "the hint came before 35 s of the door's time";
  EXPECT_LE(used, 0.01 * waited) << used * 1000 << " ms of processor time in " << waited << " s of waiting";
  door->send(" ");
  ASSERT_TRUE(door->waitForScreen(openingMenuText, 10));
  door->send("E");
  EXPECT_EQ(door->waitForExit(10), 0);
}

TEST(VekholdOnAPty, LocalModeShowsTheStatusBarInUtf8) {
  GameDirectory game;
  PtyProgram door(builtProgram("vekhold"), {}, game.path, {{"VEKHOLD_USER", "Sysop Sue"}}, Charset::utf8);
  ASSERT_TRUE(door.waitForScreen(pausedOnUtf8, 10)) << door.terminal->dump();
  EXPECT_EQ(door.terminal->rowText(25).substr(0, 10), " Sysop Sue");
  EXPECT_NE(door.terminal->rowText(25).find("\u2502"), std::string::npos) << "the bar's line glyph as UTF-8";
  door.send(" ");
  ASSERT_TRUE(door.waitForScreen(openingMenuText, 10));
  door.send("E");
  EXPECT_EQ(door.waitForExit(10), 0);
}

// The door is left alone at the menu for the whole limit, on a clock a hundred times as fast:
// 1.5 s. The wait is timed from before the key that brings the menu, and so holds the whole of the
// door's wait at the menu, which begins once it has read that key.
TEST(VekholdOnAPty, EndsTheCallAfter150SecondsWithoutAKey) {
  constexpr int speed = 100;
  constexpr double limit = 150;  // seconds of the door's time
  BbsCall call;
  auto door = call.start("Sleepy Sal", 1, 1, speed);
  ASSERT_TRUE(door->waitForScreen(pausedOnUtf8, 10));
  auto start = std::chrono::steady_clock::now();
  door->send(" ");
  ASSERT_TRUE(door->waitForKeyWait()) << door->terminal->dump();
  ASSERT_TRUE(door->terminal->shows(openingMenuText)) << door->terminal->dump();
  EXPECT_EQ(door->waitForExit((limit + 20) / speed + 10), 1);
  double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // The door counts hundredths of a second.
  EXPECT_GE(waited * speed, limit - 0.01) << "not before the limit";
  EXPECT_TRUE(door->terminal->shows("No input for 2 minutes")) << door->terminal->dump();
  EXPECT_FALSE(call.game.exists("InUse.Vek"));
}

// A caller who types on and on (each space moves the menu's highlight, which is drawn anew) and
// reads nothing: the door's output stalls, and once the door's clock has seen it take no byte for
// 60 s the call ends as a hang-up does, within the 150 s a send may take, saving and releasing the
// game for the next caller. On a clock sixty times as fast: the door's 150 s are 2.5 s.
TEST(VekholdOnAPty, ACallerWhoReadsNothingIsDisconnectedAndTheNextGetsIn) {
  constexpr int speed = 60;
  constexpr double sendDeadline = 150, slack = 30;  // seconds of the door's time
  BbsCall call;
  auto door = call.start("Greedy Greg", 1, 1, speed);
  ASSERT_TRUE(door->waitForScreen(pausedOnUtf8, 10)) << door->terminal->dump();
  door->send(" ");
  ASSERT_TRUE(door->waitForScreen(openingMenuText, 10)) << door->terminal->dump();
  const std::string screens(300 * 80 * 25, ' ');
  size_t typed = 0;
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(door->typeWithoutReading(screens, (sendDeadline + slack) / speed + 10, typed), 1);
  double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_LT(took * speed, sendDeadline + slack) << "within the deadline";
  EXPECT_GT(typed, 0u);
  EXPECT_FALSE(call.game.exists("InUse.Vek"));

  auto second = std::make_unique<PtyProgram>(builtProgram("vekhold"), std::vector<std::string>{}, call.game.path,
                                             call.environment());
  ASSERT_TRUE(second->waitForScreen(pausedOnUtf8, 10)) << second->terminal->dump();
  second->send(" ");
  ASSERT_TRUE(second->waitForScreen(openingMenuText, 10)) << second->terminal->dump();
  second->send("E");
  EXPECT_EQ(second->waitForExit(10), 0);
}

// Takes what the door sends and throws it away until `ready` holds; false after `seconds`. An
// endless title sends tens of megabytes that no screen is drawn from: read through the terminal
// emulator they would take seconds, and the door, which sends the title at the pace it is read,
// would read its file that much slower.
bool discardOutputUntil(PtyProgram& door, const std::function<bool()>& ready, double seconds) {
  auto start = std::chrono::steady_clock::now();
  while (!ready()) {
    if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > seconds) return false;
    pollfd out{door.master, POLLIN, 0};
    char buffer[1 << 16];
    if (poll(&out, 1, 5) > 0)
      while (read(door.master, buffer, sizeof buffer) > 0) {
      }
  }
  return true;
}

// A title, a guide or a log as large as a sysop's mistake (100 GB, a short line and then one
// endless line of holes on the disk) takes minutes to read through. A hang-up or a terminate
// signal while the door reads it ends the call at once, as it would at the menu: the game is
// given back.
TEST(VekholdOnAPty, ASignalEndsTheReadingOfAnEndlessFile) {
  const struct {
    const char* file;
    const char* menuKey;  // that shows it; none for the title, shown at the start
    int signal;
  } cases[] = {
      {"VekHold.Ans", nullptr, SIGHUP},
      {"Vek.doc", "C", SIGTERM},
      {"TodayNew.Vek", "T", SIGHUP},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    BbsCall call;
    // Both calls on one day, whatever the hour: a daily maintenance in between would turn the log.
    auto start = [&](const std::string& alias) {
      call.node.write("DOOR32.SYS", door32Sys(alias, 1, 60, 1));
      return std::make_unique<PtyProgram>(builtProgram("vekhold"), std::vector<std::string>{}, call.game.path,
                                          onTheDayOf(call.environment(), {2026, 12, 22, 10, 0, 0, 0}));
    };
    if (c.menuKey) {
      auto first = start("Early Ed");
      ASSERT_TRUE(first->waitForScreen(pausedOnUtf8, 10)) << first->terminal->dump();
      first->send(" ");
      ASSERT_TRUE(first->waitForScreen(openingMenuText, 10)) << first->terminal->dump();
      first->send("E");
      ASSERT_EQ(first->waitForExit(10), 0);
    }
    call.game.write(c.file, "Endless\r\n");
    std::error_code sparse;
    std::filesystem::resize_file(call.game.pathOf(c.file), 100ull << 30, sparse);
    if (sparse) GTEST_SKIP() << "no room for a sparse file here: " << sparse.message();

    auto door = start("Patient Pat");
    if (c.menuKey) {
      ASSERT_TRUE(door->waitForScreen(pausedOnUtf8, 10)) << door->terminal->dump();
      door->send(" ");
      ASSERT_TRUE(door->waitForScreen(openingMenuText, 10)) << door->terminal->dump();
      door->send(c.menuKey);
      // The endless line goes on as lines of the screen's pages: the listing goes on without asking.
      ASSERT_TRUE(door->waitForScreen("More (Yes/No/Cont)", 10)) << door->terminal->dump();
      door->send("C");
    }
    ASSERT_TRUE(discardOutputUntil(*door, [&] { return door->bytesRead() > (8ll << 20); }, 30))
        << "the door reads far into the file";
    ASSERT_EQ(kill(door->pid, c.signal), 0);
    EXPECT_EQ(door->waitForExit(5), 1) << door->terminal->dump();
    EXPECT_FALSE(call.game.exists("InUse.Vek"));
  }
}

// Under a file-size limit the first start cannot write Scores.Vek: the door says the disk is full,
// as it would for a full disk, instead of dying of the signal.
TEST(VekholdOnAPty, AFileSizeLimitReadsLikeAFullDisk) {
  BbsCall call;
  call.node.write("DOOR32.SYS", door32Sys("Limited Liz", 1, 60, 1));
  // 16 blocks of 512 bytes: room for the small files, not for the climber table's 16,400 bytes.
  PtyProgram door("/bin/sh", {"-c", "ulimit -f 16 && exec " + builtProgram("vekhold")}, call.game.path,
                  call.environment());
  EXPECT_EQ(door.waitForExit(10), 3) << door.terminal->dump();
  EXPECT_TRUE(door.terminal->shows("Scores.Vek: the disk is full")) << door.terminal->dump();
  EXPECT_NE(call.game.read("Error.log").find("cannot write Scores.Vek: the disk is full"), std::string::npos);
}

}  // namespace
