// Whole runs of the editor, from its start to its exit code, through the scripted-call harness.
#include "editor/editor.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>

#include "testing/editor_run.h"
#include "testing/held_file.h"

namespace {

const char* const inUseLine = "  The INUSE flag is set.  This indicates that someone on your system is";
const char* const menuItem = "1. System Configuration";

// Every file of the directory and what it holds.
std::map<std::string, std::string> filesOf(const GameDirectory& game) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(game.path))
    if (entry.is_regular_file()) files[entry.path().string()] = game.read(entry.path().lexically_relative(game.path));
  return files;
}

std::string editorLock() { return "The Vek-Lord\r\nPID " + std::to_string(getpid()) + "\r\n"; }

TEST(Editor, ShowsItsMenuAndEndsWithEsc) {
  EditorRun sysop;
  sysop.scripted.script.check([&sysop] {
    EXPECT_EQ(sysop.game.read("InUse.Vek"), editorLock()) << "held while the editor runs";
    EXPECT_EQ(screenText(35, 5, 23), menuItem) << screenDump();
    EXPECT_EQ(screenText(35, 9, 23), "5. Add/Import questions");
    EXPECT_EQ(backgroundAt(34, 5), 1) << "the bar on item 1";
    EXPECT_EQ(backgroundAt(63, 5), 1);
    EXPECT_EQ(backgroundAt(64, 5), 0);
    EXPECT_EQ(foregroundAt(3, 3), 9) << "the logo";
    EXPECT_EQ(foregroundAt(32, 4), 8) << "the frame";
  });
  sysop.scripted.script.wait(3600).esc();
  EXPECT_EQ(sysop.run().exitCode, 0) << "no time limit";
  EXPECT_FALSE(sysop.game.exists("InUse.Vek"));
  EXPECT_EQ(screenRowTrimmed(5), "") << "the screen is cleared";
}

TEST(Editor, ReturnsToItsMenuFromEveryScreen) {
  EditorRun sysop;
  int reached = 0;
  for (const char* screen : {"1", "2", "4"}) {
    sysop.scripted.script.keys(screen).esc().check([screen, &reached] {
      ++reached;
      EXPECT_EQ(screenText(35, 5, 23), menuItem) << screen;
      EXPECT_EQ(backgroundAt(34, 5), 1) << "the menu opens on item 1 again after " << screen;
    });
  }
  sysop.scripted.script.keys("3").enter().keys(" ").keys("5").esc().esc();
  EXPECT_EQ(sysop.run().exitCode, 0);
  EXPECT_EQ(reached, 3);
}

TEST(Editor, KeepsOffWhileTheGameIsInUse) {
  const struct {
    const char* name;
    const char* lock;
    bool heldByALiveProcess;
  } cases[] = {
      {"a caller inside the game", "Test Caller\r\nPID 1\r\n", true},
      {"another copy of the editor", "The Vek-Lord\r\nPID 1\r\n", true},
      {"a lock made by hand", "Somebody\r\n", false},
      {"the editor's name made by hand", "The Vek-Lord\r\n", false},
  };
  for (const auto& c : cases) {
    EditorRun sysop;
    sysop.game.remove("VEKHOLD.CFG");  // a first run would write it
    std::unique_ptr<HeldFile> held;
    if (c.heldByALiveProcess) held = std::make_unique<HeldFile>(sysop.game.pathOf("InUse.Vek"), c.lock);
    else sysop.game.write("InUse.Vek", c.lock);
    auto before = filesOf(sysop.game);
    sysop.scripted.script.check([&c] {
      EXPECT_TRUE(screenShows(inUseLine)) << c.name << "\n" << screenDump();
      EXPECT_TRUE(screenShows("someone is using it will result in coruption."));
      EXPECT_TRUE(screenShows("  If no one is in the door, kindly delete the file INUSE.VEK"));
      EXPECT_EQ(foregroundAt(3, 1), 11);
      EXPECT_EQ(foregroundAt(3, 5), 9);
    });
    sysop.scripted.script.keys(" ");
    EXPECT_EQ(sysop.run().exitCode, 1) << c.name;
    EXPECT_EQ(filesOf(sysop.game), before) << c.name << ": no file touched";
  }
}

TEST(Editor, TakesOverALockWhoseHolderHasDied) {
  EditorRun sysop;
  sysop.game.write("InUse.Vek", "Gone Caller\r\nPID 999999\r\n");
  sysop.scripted.script.check([&sysop] { EXPECT_EQ(sysop.game.read("InUse.Vek"), editorLock()); });
  sysop.scripted.script.esc();
  EXPECT_EQ(sysop.run().exitCode, 0);
  EXPECT_FALSE(sysop.game.exists("InUse.Vek"));
}

TEST(Editor, NeedsTheNodeDirectoryThatSlbbsNames) {
  EditorRun sysop;
  NodeDirectory node;
  sysop.scripted.environment["SLBBS"] = node.path + "/nowhere";
  sysop.scripted.script.check([&node] {
    int row = rowShowing(" VH Edit was not able to open the BBS's node directory.  Please verify that");
    ASSERT_NE(row, 0) << screenDump();
    EXPECT_EQ(foregroundAt(2, row), 11);
    EXPECT_EQ(screenRowTrimmed(row + 1), " SLBBS names this node's directory, or leave it unset; it names none:");
    EXPECT_EQ(screenRowTrimmed(row + 2), "   " + node.path + "/nowhere") << "what it names";
    EXPECT_EQ(screenRowTrimmed(row + 4), " Example - Environment Variable: SLBBS=/bbs/node1");
    EXPECT_EQ(foregroundAt(2, row + 4), 9);
    EXPECT_TRUE(screenShows("  Where '/bbs/node1' is the directory the BBS writes this node's drop file in"));
    EXPECT_TRUE(screenShows(" the script the BBS runs for this node."));
    EXPECT_FALSE(screenShows("Searchlight")) << "no other BBS's files";
  });
  sysop.scripted.script.keys(" ");
  EXPECT_EQ(sysop.run().exitCode, 2);
  EXPECT_FALSE(sysop.game.exists("InUse.Vek"));

  EditorRun withDirectory;
  withDirectory.scripted.environment["SLBBS"] = node.path;
  withDirectory.scripted.script.check([] { EXPECT_TRUE(screenShows(menuItem)) << "no drop file needed"; }).esc();
  EXPECT_EQ(withDirectory.run().exitCode, 0);
}

TEST(Editor, EndsAndUnlocksWhenTheTerminalGoesAway) {
  for (const char* screen : {"", "2", "3", "5"}) {
    EditorRun sysop;
    sysop.scripted.script.keys(screen).hangUp();
    EXPECT_EQ(sysop.run().exitCode, 1) << screen;
    EXPECT_FALSE(sysop.game.exists("InUse.Vek")) << screen;
  }
}

TEST(Editor, AFileErrorEndsTheRunAndLeavesAStaleLock) {
  EditorRun sysop;
  sysop.game.write("Scores.Vek", std::string(100, 'x'));
  sysop.scripted.script.keys("3");
  EXPECT_EQ(sysop.run().exitCode, 3);
  EXPECT_TRUE(screenShows(" VH Edit has stopped: Scores.Vek is damaged")) << screenDump();
  EXPECT_NE(sysop.game.read("Error.log").find("Scores.Vek is damaged"), std::string::npos);
  EXPECT_EQ(sysop.game.read("InUse.Vek"), editorLock()) << "left behind";

  EditorRun next;
  std::filesystem::copy_file(sysop.game.pathOf("InUse.Vek"), next.game.pathOf("InUse.Vek"));
  next.scripted.script.esc();
  EXPECT_EQ(next.run().exitCode, 0) << "nobody holds it: the next run takes it over";
}

}  // namespace
