// A game directory and a host that would hurt a careless door: links where the game's files
// belong, FIFOs and devices where it reads, node numbers no BBS has, a configuration it may not
// read, leftovers of killed processes and a disk with no room.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <functional>

#include "host/node_registry.h"
#include "testing/game_directory.h"
#include "testing/held_file.h"
#include "testing/session_harness.h"

namespace {

namespace fs = std::filesystem;

RunResult call(const GameDirectory& game, const Script& script, std::vector<int> draws = {},
               std::function<void(ScriptedCall&)> setUp = {}) {
  ScriptedCall c;
  c.gameDirectory = game.path;
  c.script = script;
  c.draws = std::move(draws);
  if (setUp) setUp(c);
  return runScriptedCall(c);
}

RunResult enterAndLeaveDrawing(const GameDirectory& game, std::vector<int> draws = {}) {
  return call(game, Script().keys(" ").keys("E"), std::move(draws));
}

// The caller's screen as one text, its rows one after the other: a report longer than a row
// reads on across the row's end as the caller reads it.
std::string screenReadOn() {
  std::string text;
  for (int row = 1; row <= 25; ++row) text += screenRow(row);
  return text;
}

// What stands at a path: its type and, for a link, where it leads.
std::string standing(const std::string& path) {
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0) return "nothing";
  if (S_ISLNK(info.st_mode)) return "a link to " + fs::read_symlink(path).string();
  return std::to_string(info.st_mode & S_IFMT);
}

// A call that stops at once on a damaged file: the report on the caller's screen and, but for
// Error.log itself, at the end of Error.log.
void expectStoppedWith(const GameDirectory& game, const RunResult& result, const std::string& report,
                       bool logged = true) {
  EXPECT_EQ(result.exitCode, 3) << screenDump();
  EXPECT_NE(screenReadOn().find(" Vekhold has stopped: " + report), std::string::npos) << report << "\n" << screenDump();
  if (!logged) return;
  std::string log = game.read("Error.log");
  std::string entry = " Error: " + report + " -- Program halted.\r\n";
  EXPECT_TRUE(log.size() >= entry.size() && log.compare(log.size() - entry.size(), entry.size(), entry) == 0) << log;
}

// Each game file the door writes, replaced by a link to a file outside the game: the door writes
// its own file in the link's place and never the one it leads to.
TEST(HostileFiles, LinksInThePlaceOfGameFilesAreNeverWrittenThrough) {
  const struct {
    const char* name;
    const char* what;
    std::vector<int> draws;  // those of a call that writes the file
    bool replaced;  // the door puts its own file in the link's place (else it leaves the link alone)
  } cases[] = {
      {"InUse.Vek", "the lock, taken at start-up", {}, true},
      {"Error.log", "the log, which notes the missing items file", {}, true},
      {"TodayNew.Vek", "today's log, which takes a rumour", {99, 3}, true},
      {"nodes/node1.msg", "the node's messages, taken at the menu", {}, false},
      {"Work.Vek", "the scratch file, made anew at start-up", {}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + ": " + c.what);
    GameDirectory game, elsewhere(false);
    ASSERT_EQ(enterAndLeaveDrawing(game).exitCode, 0);
    const std::string outside = elsewhere.pathOf("precious.txt");
    const std::string precious = "the sysop's own file\r\n";
    elsewhere.write("precious.txt", precious);
    std::string before = game.read(c.name);
    fs::remove(game.pathOf(c.name));
    fs::create_symlink(outside, game.pathOf(c.name));
    if (std::string(c.name) == "Error.log") game.remove("Items.Vek");

    RunResult result = enterAndLeaveDrawing(game, c.draws);
    EXPECT_EQ(result.exitCode, 0) << screenDump();
    EXPECT_TRUE(screenShows("Come again")) << screenDump();
    EXPECT_EQ(elsewhere.read("precious.txt"), precious);
    if (c.replaced && fs::exists(fs::symlink_status(game.pathOf(c.name)))) {
      EXPECT_FALSE(fs::is_symlink(game.pathOf(c.name))) << "the game's own file took the link's place";
    }
  }
}

// Anything but a plain file where a game file belongs is the sysop's, whatever the call was to do
// with the file (read it, rewrite it, append to it or delete it): the door stops with the file's
// name and what stands there, and leaves it as it is. Only a missing file is made.
TEST(HostileFiles, WhatIsNoPlainFileWhereAGameFileBelongsStopsTheDoorAndIsLeftAsItIs) {
  const char* const files[] = {"Scores.Vek", "Game.Vek",    "Items.Vek", "Events.Vek", "Messages.Vek", "TodayNew.Vek",
                               "YestNew.Vek", "Error.log", "Work.Vek",  "Swap.Vek",   "InUse.Vek"};
  const struct {
    const char* what;
    std::function<void(const std::string& path, const GameDirectory& elsewhere)> make;
  } kinds[] = {
      {"a FIFO", [](const std::string& path, const GameDirectory&) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }},
      {"a link to a device", [](const std::string& path, const GameDirectory&) { fs::create_symlink("/dev/zero", path); }},
      {"a link to a directory",
       [](const std::string& path, const GameDirectory& elsewhere) { fs::create_symlink(elsewhere.path, path); }},
      {"a link that leads nowhere",
       [](const std::string& path, const GameDirectory& elsewhere) {
         fs::create_symlink(elsewhere.pathOf("nothing-here"), path);
       }},
      {"a directory", [](const std::string& path, const GameDirectory&) { fs::create_directory(path); }},
  };
  for (const char* file : files) {
    for (const auto& kind : kinds) {
      SCOPED_TRACE(std::string(file) + " as " + kind.what);
      GameDirectory game, elsewhere(false);
      ASSERT_EQ(enterAndLeaveDrawing(game).exitCode, 0);
      game.remove(file);
      kind.make(game.pathOf(file), elsewhere);
      const std::string name = file, before = standing(game.pathOf(file));
      const bool theLog = name == "Error.log";  // not to be read by the test either: it may be a FIFO
      const std::string logBefore = theLog ? "" : game.read("Error.log");
      RunResult result = call(game, Script().mayEndHere().keys(" ").keys("E"));
      expectStoppedWith(game, result,
                        name + " is damaged: it is not a regular file but " + kind.what + " (the file is left as it is)",
                        !theLog);
      EXPECT_EQ(standing(game.pathOf(file)), before) << "left as it is";
      if (!theLog) {
        EXPECT_EQ(game.read("Error.log").find("Unable to find/open", logBefore.size()), std::string::npos)
            << "not taken for a missing file";
      }
      EXPECT_FALSE(elsewhere.exists("nothing-here"));
    }
  }
}

// The node list is the door's own: what keeps the node's entry out of it (a node list that is no
// directory of the game's own, something in the entry's place) stops the call with what is wrong,
// on the screen and in Error.log, and is left as it is.
TEST(HostileFiles, ABrokenNodeListIsReportedAsSuch) {
  const struct {
    const char* name;
    std::function<void(const GameDirectory& game, const GameDirectory& elsewhere)> make;
    const char* changed;  // what stands there then
    const char* report;
  } cases[] = {
      {"nodes as a plain file", [](const GameDirectory& game, const GameDirectory&) { game.write("nodes", "x"); },
       "nodes", "nodes is damaged: it is not a directory of the game's own but a plain file"},
      {"nodes as a FIFO",
       [](const GameDirectory& game, const GameDirectory&) { ASSERT_EQ(mkfifo(game.pathOf("nodes").c_str(), 0600), 0); },
       "nodes", "nodes is damaged: it is not a directory of the game's own but a FIFO"},
      {"nodes as a link to a directory elsewhere",
       [](const GameDirectory& game, const GameDirectory& elsewhere) {
         fs::create_symlink(elsewhere.path, game.pathOf("nodes"));
       },
       "nodes", "nodes is damaged: it is not a directory of the game's own but a link to a directory"},
      {"node1.txt as a directory",
       [](const GameDirectory& game, const GameDirectory&) {
         fs::create_directories(game.pathOf("nodes/node1.txt"));
       },
       "nodes/node1.txt", "nodes/node1.txt is damaged: it is not a regular file but a directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameDirectory game, elsewhere(false);
    ASSERT_EQ(enterAndLeaveDrawing(game).exitCode, 0);
    fs::remove_all(game.pathOf("nodes"));
    c.make(game, elsewhere);
    const std::string before = standing(game.pathOf(c.changed));
    RunResult result = call(game, Script().mayEndHere().keys(" ").keys("E"));
    expectStoppedWith(game, result, std::string(c.report) + " (the file is left as it is)");
    EXPECT_FALSE(screenShows("UserFile"));
    EXPECT_EQ(standing(game.pathOf(c.changed)), before);
    EXPECT_TRUE(fs::is_empty(elsewhere.path)) << "nothing written elsewhere";
    EXPECT_FALSE(game.exists("InUse.Vek"));
  }
}

// A process left with too few descriptors (a BBS that lowers the limit or leaks its own to the
// door) cannot keep the node's entry open: it says so, on the screen and in Error.log, which it
// can still open with the descriptor the door keeps back for its report.
TEST(HostileFiles, TooFewDescriptorsForTheNodesEntryAreReported) {
  GameDirectory game;
  ASSERT_EQ(enterAndLeaveDrawing(game).exitCode, 0);
  const std::string report = "cannot create nodes/node1.txt: Too many open files";
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Every descriptor above the standard three closed: the call's own then start at 3, the first
    // the door keeps back for its report, and a limit of 4 leaves it none other.
    for (int fd = 3; fd < 1024; ++fd) close(fd);
    struct rlimit few {4, 4};
    struct rlimit before {};
    if (getrlimit(RLIMIT_NOFILE, &before) != 0 || setrlimit(RLIMIT_NOFILE, &few) != 0) _exit(20);
    RunResult result = call(game, Script().mayEndHere().keys(" ").keys("E"));
    bool shown = screenReadOn().find(" Vekhold has stopped: " + report) != std::string::npos;
    _exit(result.exitCode * 10 + (shown ? 1 : 0));
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 31) << "exit code 3, and the screen said what failed";
  std::string log = game.read("Error.log");
  EXPECT_NE(log.find(" Error: " + report + " -- Program halted.\r\n"), std::string::npos) << log;
  EXPECT_FALSE(game.exists("InUse.Vek"));
}

// A lock these programs made is a plain file: a link in its place holds nobody, even when it
// leads to a lock a live door holds, and the caller gets in.
TEST(HostileFiles, ALockThatIsALinkIsStale) {
  GameDirectory game, elsewhere(false);
  ASSERT_EQ(enterAndLeaveDrawing(game).exitCode, 0);
  const std::string held = "First Caller\r\nPID 1\r\n";
  HeldFile lock(elsewhere.pathOf("InUse.Vek"), held);
  fs::create_symlink(elsewhere.pathOf("InUse.Vek"), game.pathOf("InUse.Vek"));
  EXPECT_EQ(enterAndLeaveDrawing(game).exitCode, 0);
  EXPECT_TRUE(screenShows("Come again")) << screenDump();
  EXPECT_EQ(elsewhere.read("InUse.Vek"), held);
  EXPECT_FALSE(fs::exists(fs::symlink_status(game.pathOf("InUse.Vek")))) << "released at the end";
}

TEST(HostileFiles, AnAppendToALinkKeepsWhatItShowedAndAddsToTheGamesOwnCopy) {
  GameDirectory game, elsewhere(false);
  ASSERT_EQ(enterAndLeaveDrawing(game).exitCode, 0);
  const std::string log = game.read("Error.log");
  elsewhere.write("Error.log", log);
  game.remove("Error.log");
  fs::create_symlink(elsewhere.pathOf("Error.log"), game.pathOf("Error.log"));
  game.remove("Items.Vek");
  ASSERT_EQ(enterAndLeaveDrawing(game).exitCode, 0);
  EXPECT_EQ(elsewhere.read("Error.log"), log);
  EXPECT_EQ(game.read("Error.log"), log + " 12-22-26 Unable to find/open: Items.Vek -- Creating file.\r\n");
}

// What the door reads whole or shows must be a file: a device or a FIFO in its place would fill
// the memory or block the call for good.
TEST(HostileFiles, ReadersTakeOnlyRegularFiles) {
  const struct {
    const char* name;
    std::function<void(const std::string& path)> make;
    const char* menuKey;
    const char* shown;
  } cases[] = {
      {"Vek.doc as a link to an endless device",
       [](const std::string& path) { fs::create_symlink("/dev/zero", path); }, "C",
       "Vek.doc is damaged: it is not a regular file"},
      {"Vek.doc as a FIFO", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }, "C",
       "Vek.doc is damaged: it is not a regular file"},
      {"Vek.doc as a directory", [](const std::string& path) { fs::create_directory(path); }, "C",
       "Vek.doc is damaged: it is not a regular file"},
      {"Vek.doc as a link that leads nowhere",
       [](const std::string& path) { fs::create_symlink(path + ".gone", path); }, "C",
       "Vek.doc is damaged: it is not a regular file but a link that leads nowhere"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameDirectory game;
    ASSERT_EQ(enterAndLeaveDrawing(game).exitCode, 0);
    std::string name = std::string(c.name).substr(0, std::string(c.name).find(' '));
    game.remove(name);
    c.make(game.pathOf(name));
    RunResult result = call(game, Script().keys(" ").keys(c.menuKey));
    EXPECT_EQ(result.exitCode, 3);
    EXPECT_NE(screenReadOn().find(c.shown), std::string::npos) << screenDump();
  }
}

// A guide without a line end is read a piece at a time: a long line goes on as the next lines, so
// the first page of it is shown and asks for more, and nothing more is held.
TEST(HostileFiles, AGuideOfOneEndlessLineIsShownAPageAtATime) {
  GameDirectory game;
  ASSERT_EQ(enterAndLeaveDrawing(game).exitCode, 0);
  {
    std::string text(17 << 20, 'x');
    game.write("Vek.doc", "\\ye" + text.substr(0, 100) + " " + text);
  }
  RunResult result = call(game, Script().keys(" ").keys("C").check([] {
    EXPECT_TRUE(screenShows(std::string(80, 'x'))) << screenDump();
    EXPECT_TRUE(screenShows(" More (Yes/No/Cont) : ")) << screenDump();
  }).keys("N").keys(" ").keys("E"));
  EXPECT_EQ(result.exitCode, 0);
}

// A node number above any a BBS has, from the drop file or from -N, is told to the caller, who
// can read it at the pause before the BBS clears the screen; the call takes nothing.
TEST(HostileFiles, ANodeNoBbsCanHaveIsToldAsSuch) {
  const struct {
    const char* name;
    int node;
    bool withN;  // the node from -N, for a DORINFO1.DEF, which carries none
    bool refused;
    const char* told;
  } cases[] = {
      {"the drop file's 65535", highestNode, false, false, ""},
      {"the drop file's 65536", 65536, false, true,
       " Vekhold cannot run on node 65536: a node's number is 1 to 65535."},
      {"the drop file's largest", INT_MAX, false, true,
       " Vekhold cannot run on node 2147483647: a node's number is 1 to 65535."},
      {"-N 70000", 70000, true, true, " Please verify the node number given with -N on the door's command line."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameDirectory game;
    NodeDirectory node;
    ASSERT_EQ(enterAndLeaveDrawing(game).exitCode, 0);
    // A lock without a process id is judged by the node list.
    game.write("InUse.Vek", "Other Caller\r\n");
    Script script;
    if (c.refused) script.check([&] { EXPECT_TRUE(screenShows(c.told)) << screenDump(); });
    script.keys(" ").mayEndHere().keys("E");
    RunResult result = call(game, script, {}, [&](ScriptedCall& s) {
      s.useCaller = false;
      if (c.withN) {
        node.write("DORINFO1.DEF", "Test BBS\r\nSysop\r\nName\r\nCOM0\r\n0 BAUD,N,8,1\r\n0\r\nTEST\r\nCALLER\r\n"
                                   "Town\r\n1\r\n100\r\n60\r\n");
        s.node = c.node;
      } else {
        node.write("DOOR32.SYS", door32Sys("Test Caller", 1, 60, c.node));
      }
      s.dropPath = node.path;
    });
    EXPECT_EQ(result.exitCode, c.refused ? 1 : 0) << screenDump();
    if (c.refused && !c.withN) {
      EXPECT_TRUE(screenShows("   " + node.path)) << screenDump();
    }
    EXPECT_EQ(game.exists("InUse.Vek"), c.refused) << "a damaged call takes nothing";
    EXPECT_EQ(game.exists("nodes/node" + std::to_string(c.node) + ".txt"), !c.refused);
  }
}

TEST(HostileFiles, AConfigurationThatCannotBeReadIsNotCalledMissing) {
  GameDirectory game;
  game.remove("VEKHOLD.CFG");
  ASSERT_EQ(mkdir(game.pathOf("VEKHOLD.CFG").c_str(), 0700), 0);
  RunResult result = call(game, Script());
  EXPECT_EQ(result.exitCode, 6);
  EXPECT_EQ(screenRowTrimmed(2), " File VEKHOLD.CFG cannot be read -- please check that the door may read it.") << screenDump();
  EXPECT_FALSE(screenShows("not found"));
  EXPECT_FALSE(game.exists("InUse.Vek"));
}

// The private copy a process writes while it takes the lock stays behind when it is killed there.
TEST(HostileFiles, TheLockCopiesOfKilledProcessesAreRemoved) {
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) _exit(0);
  ASSERT_EQ(waitpid(child, nullptr, 0), child);
  GameDirectory game;
  const std::string dead = "InUse.Vek." + std::to_string(child) + ".new";
  const std::string alive = "InUse.Vek." + std::to_string(getppid()) + ".new";
  game.write(dead, "Killed Caller\r\nPID " + std::to_string(child) + "\r\n");
  game.write(alive, "Taking It Now\r\n");
  ASSERT_EQ(enterAndLeaveDrawing(game).exitCode, 0);
  EXPECT_FALSE(game.exists(dead));
  EXPECT_TRUE(game.exists(alive)) << "a live process is taking the lock with it this moment";
}

// No room to write at start-up (a full disk, stood in for by a file-size limit) is reported as
// such, not as a user file the door could not open.
TEST(HostileFiles, NoRoomAtStartUpSaysTheDiskIsFull) {
  GameDirectory game;
  ASSERT_EQ(enterAndLeaveDrawing(game).exitCode, 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    struct rlimit none {0, 0};
    if (setrlimit(RLIMIT_FSIZE, &none) != 0) _exit(20);
    signal(SIGXFSZ, SIG_IGN);
    RunResult result = call(game, Script().mayEndHere().keys(" ").keys("E"));
    bool told = screenShows("the disk is full") && !screenShows("UserFile");
    _exit(result.exitCode * 10 + (told ? 1 : 0));
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 31) << "exit code 3, and the screen said the disk is full";
  EXPECT_FALSE(game.exists("InUse.Vek"));
}

}  // namespace
