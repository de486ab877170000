// The built programs started with the command line a BBS gives them: the drop file named by -D,
// the game directory by -G, from a directory of the BBS's own; --help, --version and a bad option
// answered without touching the game.
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "testing/game_directory.h"
#include "testing/pty_door.h"

namespace {

struct Finished {
  int exitCode = -1;
  std::string out, err;
};

// Runs the program to its end with stdout and stderr on pipes of their own (no terminal).
Finished runToTheEnd(const std::string& program, const std::vector<std::string>& arguments, const std::string& directory) {
  int out[2], err[2];
  if (pipe(out) != 0 || pipe(err) != 0) return {};
  pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], 1);
    dup2(err[1], 2);
    close(out[0]);
    close(err[0]);
    if (chdir(directory.c_str()) != 0) _exit(126);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  close(out[1]);
  close(err[1]);
  Finished done;
  pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
  auto start = std::chrono::steady_clock::now();
  while ((fds[0].fd >= 0 || fds[1].fd >= 0) && std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
    if (poll(fds, 2, 100) <= 0) continue;
    for (pollfd& fd : fds) {
      if (fd.fd < 0 || !(fd.revents & (POLLIN | POLLHUP))) continue;
      char buffer[4096];
      ssize_t n = read(fd.fd, buffer, sizeof buffer);
      if (n <= 0) {
        close(fd.fd);
        fd.fd = -1;
      } else {
        (&fd == &fds[0] ? done.out : done.err).append(buffer, static_cast<size_t>(n));
      }
    }
  }
  for (pollfd& fd : fds)
    if (fd.fd >= 0) close(fd.fd);
  int status = 0;
  if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) done.exitCode = WEXITSTATUS(status);
  return done;
}

std::vector<std::string> entriesOf(const std::string& directory) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(CommandLineOfTheBuiltPrograms, HelpVersionAndABadOptionTouchNothing) {
  const struct {
    const char* program;
    std::vector<std::string> arguments;
    int exitCode;
    const char* out;  // the start of what goes to stdout
    const char* err;  // the start of the one line on stderr
  } cases[] = {
      {"vekhold", {"--help"}, 0, "usage: vekhold [-D DROPFILE] [-N NODE] [-G GAMEDIR] [-L] [-T] [RESET]\n", ""},
      {"vekhold", {"RESET", "--version"}, 0, "vekhold 1.10\n", ""},
      {"vekhold", {"-X"}, 2, "", "vekhold: unknown option -X -- usage: vekhold [-D DROPFILE]"},
      {"vekhold", {"-N", "none", "RESET"}, 2, "", "vekhold: -N none: not a node number -- usage:"},
      {"vhedit", {"--help"}, 0, "usage: vhedit [-G GAMEDIR]\n", ""},
      {"vhedit", {"--version"}, 0, "vhedit 1.10\n", ""},
      {"vhedit", {"-L"}, 2, "", "vhedit: unknown option -L -- usage: vhedit [-G GAMEDIR]\n"},
  };
  for (const auto& c : cases) {
    GameDirectory game;
    std::vector<std::string> arguments = c.arguments;
    arguments.insert(arguments.begin(), {"-G", game.path});
    std::vector<std::string> before = entriesOf(game.path);
    Finished done = runToTheEnd(builtProgram(c.program), arguments, game.path);
    std::string label = std::string(c.program) + " " + c.arguments[0];
    EXPECT_EQ(done.exitCode, c.exitCode) << label;
    EXPECT_EQ(done.out.rfind(c.out, 0), 0u) << label << ": " << done.out;
    EXPECT_EQ(done.err.rfind(c.err, 0), 0u) << label << ": " << done.err;
    if (c.exitCode == 2) {
      EXPECT_EQ(std::count(done.err.begin(), done.err.end(), '\n'), 1) << label << ": one line";
    }
    EXPECT_EQ(entriesOf(game.path), before) << label << ": the game directory as it was";
  }
}

// DOOR32.SYS as each BBS writes it for a door on stdio; none of them hands over a socket, and the
// door must take each caller on its terminal.
TEST(CommandLineOfTheBuiltPrograms, PlaysWithTheDropFileEachBbsWritesForStdio) {
  const struct {
    const char* bbs;
    const char* name;  // of the drop file
    std::string text;
  } cases[] = {
      {"ENiGMA now (local, handle 0)", "door32.sys",
       "0\r\n0\r\n115200\r\nEnigma Board\r\n1\r\nRoberta Real\r\nRoby\r\n30\r\n546\r\n1\r\n1\r\n"},
      {"ENiGMA before (telnet, handle -1)", "door32.sys",
       "2\r\n-1\r\n115200\r\nEnigma Board\r\n1\r\nRoberta Real\r\nRoby\r\n30\r\n546\r\n1\r\n1\r\n"},
      {"Mystic on Unix (telnet, handle 0: its pty)", "door32.sys",
       "2\n0\n38400\nMystic 1.12\n3\nRoberta Real\nRoby\n20\n45\n1\n2\n"},
      {"Synchronet's Standard I/O (local, handle -1)", "DOOR32.SYS",
       "0\n-1\n38400\nSynchronet 3.20\n5\nRoberta Real\nRoby\n50\n45\n1\n3\n"},
  };
  for (const auto& c : cases) {
    GameDirectory game;
    NodeDirectory bbs;  // the BBS's own directory, where it starts the door
    bbs.write(c.name, c.text);
    PtyProgram door(builtProgram("vekhold"), {"-D", bbs.path + "/" + c.name, "-G", game.path}, bbs.path, {});
    ASSERT_TRUE(door.waitForScreen(pausedOnUtf8, 10)) << c.bbs << "\n" << door.terminal->dump();
    door.send(" ");
    ASSERT_TRUE(door.waitForScreen("Play  Yesterdays Log", 10)) << c.bbs << "\n" << door.terminal->dump();
    EXPECT_NE(game.read("InUse.Vek").find("Roby"), std::string::npos) << c.bbs << ": the alias is the caller";
    door.send("E");
    EXPECT_EQ(door.waitForExit(10), 0) << c.bbs;
    EXPECT_TRUE(door.terminal->shows("Come again, you have")) << c.bbs << "\n" << door.terminal->dump();
    EXPECT_TRUE(game.exists("Scores.Vek")) << c.bbs << ": the game is in -G's directory";
    EXPECT_FALSE(std::filesystem::exists(bbs.path + "/Scores.Vek")) << c.bbs << ": and not where the door was started";
  }
}

}  // namespace
