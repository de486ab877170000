// make install's script: the programs, the installation data and a first configuration in the
// game directory, a game in progress there kept, the sysop's changes to the installation data
// kept beside the new copies, and the installed door playing from there with the drop file
// ENiGMA½ writes.
#include <sys/stat.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "testing/game_directory.h"
#include "testing/pty_door.h"

namespace {

std::string builtFile(const std::string& name) {
  std::ifstream in(std::string(VEKHOLD_BINARY_DIR) + "/" + name, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Runs install-game for PREFIX under DESTDIR from the build directory; its exit code, what it
// printed in `printed`.
int installGame(const std::string& destdir, const std::string& prefix, std::string& printed,
                const std::string& build = VEKHOLD_BINARY_DIR) {
  std::string command = "DESTDIR='" + destdir + "' " + VEKHOLD_SOURCE_DIR + "/tools/install-game '" + prefix +
                        "' '" + build + "' 2>&1";
  FILE* out = popen(command.c_str(), "r");
  if (!out) return -1;
  printed.clear();
  char piece[4096];
  for (size_t got; (got = fread(piece, 1, sizeof piece, out)) > 0;) printed.append(piece, got);
  int status = pclose(out);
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
  EXPECT_EQ(printed.find("Kept your"), std::string::npos) << printed;
  EXPECT_NE(printed.find("/opt/vekhold/vekhold -D "), std::string::npos) << "the next steps name the place, "
                                                                           "not the staging directory:\n"
                                                                        << printed;
  EXPECT_EQ(printed.find(root.path), std::string::npos) << printed;

  NodeDirectory bbs;
  bbs.write("door32.sys", "0\r\n0\r\n115200\r\nEnigma Board\r\n1\r\nRoberta Real\r\nRoby\r\n30\r\n546\r\n1\r\n1\r\n");
  PtyProgram door(dir + "/vekhold", {"-D", bbs.path + "/door32.sys", "-G", dir}, bbs.path, {});
  ASSERT_TRUE(door.waitForScreen(pausedOnUtf8, 10)) << door.terminal->dump();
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
  dir.write("VekHold.Ans", art);
  dir.write("Menus.Txt", builtFile("game/Menus.Txt"));
  dir.write("vekhold", "an older door");
  std::string printed;
  ASSERT_EQ(installGame("", dir.path, printed), 0) << printed;
  EXPECT_EQ(dir.read("Scores.Vek"), game);
  EXPECT_EQ(dir.read("VEKHOLD.CFG"), config);
  EXPECT_EQ(dir.read("QUESTION.DAT"), questions);
  EXPECT_FALSE(dir.exists("Question.dat")) << "no starter questions beside the sysop's";
  EXPECT_EQ(std::filesystem::file_size(dir.pathOf("vekhold")), std::filesystem::file_size(builtProgram("vekhold")));
  EXPECT_EQ(dir.read("VekHold.Ans"), art) << "a title that is not ours, from before the list of what was installed";
  EXPECT_EQ(dir.read("VekHold.Ans.new"), builtFile("game/VekHold.Ans"));
  EXPECT_NE(printed.find("Kept your VekHold.Ans; the new one is VekHold.Ans.new\n"), std::string::npos) << printed;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path)) {
    std::string name = entry.path().filename().string();
    if (name != "VekHold.Ans.new") {
      EXPECT_EQ(name.find(".new"), std::string::npos) << name;
    }
  }
}

// A build of our own, its installation data given by the test, its programs mere files.
struct Build {
  GameDirectory dir{false};
  explicit Build(const std::map<std::string, std::string>& data) {
    std::filesystem::create_directories(dir.pathOf("game"));
    std::filesystem::create_directories(dir.pathOf("starter"));
    for (const auto& [name, contents] : data) dir.write("game/" + name, contents);
    dir.write("starter/Question.dat", std::string(202, 'q'));
    dir.write("vekhold", "a door");
    dir.write("vhedit", "an editor");
  }
};

// What installing a build leaves: each data file as it reads, "" for none, and its .new beside it.
struct Installed {
  std::map<std::string, std::string> files;
  std::map<std::string, std::string> newCopies;
  std::vector<std::string> keptSaid;  // the data files the closing text says were kept
};

Installed install(const GameDirectory& dir, const Build& build) {
  std::string printed;
  EXPECT_EQ(installGame("", dir.path, printed, build.dir.path), 0) << printed;
  Installed seen;
  for (const char* name : {"Menus.Txt", "Vek.doc", "VekHold.Ans", "Orkin.dat"}) {
    seen.files[name] = dir.read(name);
    seen.newCopies[name] = dir.read(std::string(name) + ".new");
    if (printed.find("Kept your " + std::string(name) + "; the new one is " + name + ".new\n") != std::string::npos)
      seen.keptSaid.push_back(name);
  }
  EXPECT_NE(printed.find("Next:"), std::string::npos) << printed;
  return seen;
}

using Files = std::map<std::string, std::string>;
using Names = std::vector<std::string>;

// A file is replaced while it is what was installed; one the sysop changed is kept, the new copy
// beside it, said once for each new copy; taking the new one makes the file ours again.
TEST(InstallGame, ReplacesWhatIsAsInstalledAndKeepsWhatTheSysopChanged) {
  GameDirectory dir(false);
  const Files first{{"Menus.Txt", "help 1"}, {"Vek.doc", "guide 1"}, {"VekHold.Ans", "title 1"}, {"Orkin.dat", "orkin"}};
  Installed seen = install(dir, Build(first));
  EXPECT_EQ(seen.files, first);
  EXPECT_EQ(seen.keptSaid, Names{});
  EXPECT_NE(dir.read("Installed.sha256").find("  VekHold.Ans\n"), std::string::npos) << dir.read("Installed.sha256");

  dir.write("VekHold.Ans", "my title");
  dir.remove("Vek.doc");
  const Files second{{"Menus.Txt", "help 2"}, {"Vek.doc", "guide 2"}, {"VekHold.Ans", "title 2"}, {"Orkin.dat", "orkin"}};
  seen = install(dir, Build(second));
  EXPECT_EQ(seen.files, (Files{{"Menus.Txt", "help 2"}, {"Vek.doc", "guide 2"}, {"VekHold.Ans", "my title"},
                               {"Orkin.dat", "orkin"}}));
  EXPECT_EQ(seen.newCopies, (Files{{"Menus.Txt", ""}, {"Vek.doc", ""}, {"VekHold.Ans", "title 2"}, {"Orkin.dat", ""}}));
  EXPECT_EQ(seen.keptSaid, Names{"VekHold.Ans"});

  dir.write("VekHold.Ans.new", "title 2, as the sysop left it");
  seen = install(dir, Build(second));
  EXPECT_EQ(seen.files["VekHold.Ans"], "my title");
  EXPECT_EQ(seen.newCopies["VekHold.Ans"], "title 2, as the sysop left it") << "nothing new to offer";
  EXPECT_EQ(seen.keptSaid, Names{});

  const Files third{{"Menus.Txt", "help 2"}, {"Vek.doc", "guide 2"}, {"VekHold.Ans", "title 3"}, {"Orkin.dat", "orkin"}};
  seen = install(dir, Build(third));
  EXPECT_EQ(seen.files["VekHold.Ans"], "my title");
  EXPECT_EQ(seen.newCopies["VekHold.Ans"], "title 3");
  EXPECT_EQ(seen.keptSaid, Names{"VekHold.Ans"});

  dir.write("VekHold.Ans", dir.read("VekHold.Ans.new"));  // the sysop takes the new title
  dir.remove("VekHold.Ans.new");
  const Files fourth{{"Menus.Txt", "help 2"}, {"Vek.doc", "guide 2"}, {"VekHold.Ans", "title 4"}, {"Orkin.dat", "orkin"}};
  seen = install(dir, Build(fourth));
  EXPECT_EQ(seen.files, fourth);
  EXPECT_EQ(seen.newCopies["VekHold.Ans"], "");
  EXPECT_EQ(seen.keptSaid, Names{});
}

// An installation from before there was a list of what was installed: whatever differs from the
// new copy may be the sysop's and is kept; what is the new copy already is recorded as ours.
TEST(InstallGame, AnInstallationWithoutTheListKeepsWhatDiffers) {
  GameDirectory dir(false), elsewhere(false);
  elsewhere.write("guide", "the sysop's guide, shared with his other doors");
  dir.write("Menus.Txt", "help 1");
  dir.write("VekHold.Ans", "a title of 1995");
  std::filesystem::create_symlink(elsewhere.pathOf("guide"), dir.pathOf("Vek.doc"));
  const Files first{{"Menus.Txt", "help 1"}, {"Vek.doc", "guide 1"}, {"VekHold.Ans", "title 1"}, {"Orkin.dat", "orkin"}};
  Installed seen = install(dir, Build(first));
  EXPECT_EQ(seen.files, (Files{{"Menus.Txt", "help 1"}, {"Vek.doc", "the sysop's guide, shared with his other doors"},
                               {"VekHold.Ans", "a title of 1995"}, {"Orkin.dat", "orkin"}}));
  EXPECT_EQ(seen.newCopies, (Files{{"Menus.Txt", ""}, {"Vek.doc", "guide 1"}, {"VekHold.Ans", "title 1"}, {"Orkin.dat", ""}}));
  EXPECT_EQ(seen.keptSaid, (Names{"Vek.doc", "VekHold.Ans"}));
  EXPECT_TRUE(std::filesystem::is_symlink(dir.pathOf("Vek.doc")));

  const Files second{{"Menus.Txt", "help 2"}, {"Vek.doc", "guide 2"}, {"VekHold.Ans", "title 2"}, {"Orkin.dat", "orkin"}};
  seen = install(dir, Build(second));
  EXPECT_EQ(seen.files["Menus.Txt"], "help 2") << "the copy found identical was recorded as installed";
  EXPECT_EQ(seen.files["VekHold.Ans"], "a title of 1995");
  EXPECT_EQ(seen.newCopies, (Files{{"Menus.Txt", ""}, {"Vek.doc", "guide 2"}, {"VekHold.Ans", "title 2"}, {"Orkin.dat", ""}}));
  EXPECT_EQ(seen.keptSaid, (Names{"Vek.doc", "VekHold.Ans"}));
  EXPECT_EQ(elsewhere.read("guide"), "the sysop's guide, shared with his other doors") << "never written through";
}

}  // namespace
