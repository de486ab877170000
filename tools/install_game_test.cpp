// make install's script: the programs, the installation data and a first configuration in the
// game directory, a game in progress there kept, and the installed door playing from there with
// the drop file ENiGMA½ writes.
#include <sys/stat.h>
#include <sys/wait.h>
#include <utime.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "testing/game_directory.h"
#include "testing/pty_door.h"

namespace {

std::string builtFile(const std::string& name) {
  std::ifstream in(std::string(VEKHOLD_BINARY_DIR) + "/" + name, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Runs install-game for PREFIX under DESTDIR; its exit code, what it printed in `printed`.
int installGame(const std::string& destdir, const std::string& prefix, std::string& printed) {
  std::string out = destdir + "/printed";
  std::string command = "DESTDIR='" + destdir + "' " + VEKHOLD_SOURCE_DIR + "/tools/install-game '" + prefix +
                        "' " + VEKHOLD_BINARY_DIR + " >'" + out + "' 2>&1";
  int status = std::system(command.c_str());
  std::ifstream in(out);
  std::stringstream text;
  text << in.rdbuf();
  printed = text.str();
  std::filesystem::remove(out);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool executable(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && (info.st_mode & S_IXUSR);
}

TEST(InstallGame, FillsANewGameDirectoryThatThenPlays) {
  GameDirectory root(false);
  std::string printed;
  ASSERT_EQ(installGame(root.path, "/opt/vekhold", printed), 0) << printed;
  const std::string dir = root.path + "/opt/vekhold";
  for (const char* program : {"vekhold", "vhedit"}) {
    EXPECT_TRUE(executable(dir + "/" + program)) << program;
    EXPECT_EQ(std::filesystem::file_size(dir + "/" + program), std::filesystem::file_size(builtProgram(program)));
  }
  for (const auto& entry : std::filesystem::directory_iterator(std::string(VEKHOLD_BINARY_DIR) + "/game"))
    EXPECT_TRUE(std::filesystem::exists(dir + "/" + entry.path().filename().string())) << entry.path();
  EXPECT_TRUE(std::filesystem::exists(dir + "/VEKHOLD.CFG"));
  EXPECT_NE(printed.find("/opt/vekhold/vekhold -D "), std::string::npos) << "the next steps name the place, "
                                                                           "not the staging directory:\n"
                                                                        << printed;
  EXPECT_EQ(printed.find(root.path), std::string::npos) << printed;

  NodeDirectory bbs;
  bbs.write("door32.sys", "0\r\n0\r\n115200\r\nEnigma Board\r\n1\r\nRoberta Real\r\nRoby\r\n30\r\n546\r\n1\r\n1\r\n");
  PtyProgram door(dir + "/vekhold", {"-D", bbs.path + "/door32.sys", "-G", dir}, bbs.path, {});
  ASSERT_TRUE(door.waitForScreen("\u00bb>Paused<\u00ab", 10)) << door.terminal->dump();
  door.send(" ");
  ASSERT_TRUE(door.waitForScreen("Play  Yesterdays Log", 10)) << door.terminal->dump();
  door.send("E");
  EXPECT_EQ(door.waitForExit(10), 0);
  EXPECT_TRUE(std::filesystem::exists(dir + "/Scores.Vek"));
}

TEST(InstallGame, KeepsTheGameInProgress) {
  GameDirectory dir(false);
  const std::string game = "a game in progress", config = "Sue\r\nSue's BBS\r\n\r\n\r\nSCORES.TXT\r\n",
                    questions = "the sysop's questions", art = "the sysop's own title screen";
  dir.write("Scores.Vek", game);
  dir.write("VEKHOLD.CFG", config);
  dir.write("QUESTION.DAT", questions);
  dir.write("VekHold.Ans", art);  // newer than the build's
  dir.write("Menus.Txt", "an old help text");
  utimbuf old{1000000000, 1000000000};
  utime(dir.pathOf("Menus.Txt").c_str(), &old);
  dir.write("vekhold", "an older door");
  std::string printed;
  ASSERT_EQ(installGame("", dir.path, printed), 0) << printed;
  EXPECT_EQ(dir.read("Scores.Vek"), game);
  EXPECT_EQ(dir.read("VEKHOLD.CFG"), config);
  EXPECT_EQ(dir.read("QUESTION.DAT"), questions);
  EXPECT_FALSE(dir.exists("Question.dat")) << "no starter questions beside the sysop's";
  EXPECT_EQ(dir.read("VekHold.Ans"), art);
  EXPECT_EQ(dir.read("Menus.Txt"), builtFile("game/Menus.Txt")) << "installation data is refreshed";
  EXPECT_EQ(std::filesystem::file_size(dir.pathOf("vekhold")), std::filesystem::file_size(builtProgram("vekhold")));
  for (const auto& entry : std::filesystem::directory_iterator(dir.path))
    EXPECT_EQ(entry.path().filename().string().find(".new"), std::string::npos) << entry.path();
}

}  // namespace
