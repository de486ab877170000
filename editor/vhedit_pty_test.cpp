// The built editor on a pseudo-terminal, as a sysop runs it in the game directory, and the built
// door beside it, as a caller on another node meets it.
#include <gtest/gtest.h>

#include <termios.h>

#include <chrono>

#include "data/game_state.h"
#include "testing/editor_run.h"
#include "testing/held_file.h"
#include "testing/pty_door.h"

namespace {

const char* const menuText = "1. System Configuration";
const char* const inUseText = "The INUSE flag is set.";

std::unique_ptr<PtyProgram> startEditor(const GameDirectory& game, std::map<std::string, std::string> environment = {}) {
  return std::make_unique<PtyProgram>(builtProgram("vhedit"), std::vector<std::string>{}, game.path, environment,
                                      Charset::utf8);
}

// A lone Esc: the editor tells it from the start of a key's escape sequence by the pause after
// it, so the next key waits until the screen shows what the Esc brought (`shown`).
bool escapeTo(PtyProgram& program, const std::string& shown) {
  program.send("\x1b");
  return program.waitForScreen(shown, 10) && program.waitForKeyWait();
}

TEST(VheditOnAPty, SetsUpANewInstallationThatTheDoorThenPlays) {
  GameDirectory game;
  game.remove("VEKHOLD.CFG");
  auto editor = startEditor(game, {{"VEKHOLD_BBS", "Summit BBS"}});
  ASSERT_TRUE(editor->waitForScreen("Config file not found, this must be a new installation", 10))
      << editor->terminal->dump();
  termios during{};
  ASSERT_EQ(tcgetattr(editor->master, &during), 0);
  EXPECT_EQ(during.c_lflag & (ECHO | ICANON), 0u) << "raw keys";
  editor->send(" ");
  ASSERT_TRUE(editor->waitForScreen("(New Installation)", 10)) << editor->terminal->dump();
  editor->send("1");
  ASSERT_TRUE(editor->waitForKeyWait()) << editor->terminal->dump();
  editor->send("Sam Sysop\r");
  ASSERT_TRUE(editor->waitForKeyWait()) << editor->terminal->dump();
  ASSERT_TRUE(escapeTo(*editor, menuText)) << editor->terminal->dump();
  EXPECT_TRUE(editor->terminal->shows("\u2588  \u2588")) << "the logo's blocks in UTF-8";
  editor->send("2");
  ASSERT_TRUE(editor->waitForScreen("General Setup", 10));
  editor->send("3");
  ASSERT_TRUE(editor->waitForKeyWait()) << editor->terminal->dump();
  editor->send("950\r");
  ASSERT_TRUE(editor->waitForKeyWait()) << editor->terminal->dump();
  ASSERT_TRUE(escapeTo(*editor, menuText)) << editor->terminal->dump();
  editor->send("\x1b");
  EXPECT_EQ(editor->waitForExit(10), 0);
  termios after{};
  ASSERT_EQ(tcgetattr(editor->master, &after), 0);
  EXPECT_NE(after.c_lflag & ICANON, 0u) << "the terminal is given back";
  EXPECT_EQ(game.read("VEKHOLD.CFG"), "Sam Sysop\r\nSummit BBS\r\n\r\n\r\nVH-SCORE.TXT\r\n");
  EXPECT_FALSE(game.exists("InUse.Vek"));

  NodeDirectory node;
  node.write("DOOR32.SYS", door32Sys("First Climber", 1, 60, 1));
  PtyProgram door(builtProgram("vekhold"), {}, game.path, {{"SLBBS", node.path}});
  ASSERT_TRUE(door.waitForScreen("Paused", 10)) << door.terminal->dump();
  door.send(" ");
  ASSERT_TRUE(door.waitForScreen("Exit Game", 10)) << door.terminal->dump();
  door.send("E");
  EXPECT_EQ(door.waitForExit(10), 0);
  GameState state = gameFileState(game);
  EXPECT_EQ(state.startMagic, 950) << "the door kept what the editor wrote";
  EXPECT_EQ(state.startLife, 700);
}

TEST(VheditOnAPty, KeepsOffWhileTheLockIsThere) {
  GameDirectory game;
  for (bool held : {false, true}) {
    game.remove("InUse.Vek");
    std::unique_ptr<HeldFile> inside;
    if (held) inside = std::make_unique<HeldFile>(game.pathOf("InUse.Vek"), "Climbing Carl\r\nPID 1\r\n");
    else game.write("InUse.Vek", "Climbing Carl\r\n");
    auto editor = startEditor(game);
    ASSERT_TRUE(editor->waitForScreen(inUseText, 10)) << editor->terminal->dump();
    editor->send(" ");
    EXPECT_EQ(editor->waitForExit(10), 1) << (held ? "held" : "by hand");
    EXPECT_FALSE(game.exists("Scores.Vek"));
    EXPECT_FALSE(game.exists("Error.log"));
    EXPECT_EQ(game.read("InUse.Vek").substr(0, 15), "Climbing Carl\r\n");
  }
}

TEST(VheditOnAPty, ACallerIsToldTheGameIsInUseWhileTheEditorRuns) {
  GameDirectory game;
  auto editor = startEditor(game);
  ASSERT_TRUE(editor->waitForScreen(menuText, 10)) << editor->terminal->dump();
  for (int nodeNumber : {1, 2}) {
    NodeDirectory node;
    node.write("DOOR32.SYS", door32Sys("Eager Ed", 1, 60, nodeNumber));
    PtyProgram door(builtProgram("vekhold"), {}, game.path, {{"SLBBS", node.path}});
    ASSERT_TRUE(door.waitForScreen("Vekhold is currently in use by another climber", 10)) << door.terminal->dump();
    door.send(" ");
    EXPECT_EQ(door.waitForExit(10), 0) << "node " << nodeNumber;
  }
  editor->send("\x1b");
  EXPECT_EQ(editor->waitForExit(10), 0);
  EXPECT_FALSE(game.exists("InUse.Vek"));
}

TEST(VheditOnAPty, EndsAtOnceWhenItsTerminalGoesAway) {
  GameDirectory game;
  auto editor = startEditor(game);
  ASSERT_TRUE(editor->waitForScreen(menuText, 10));
  editor->send("3");
  ASSERT_TRUE(editor->waitForKeyWait()) << editor->terminal->dump();
  auto start = std::chrono::steady_clock::now();
  editor->hangUp();
  EXPECT_EQ(editor->waitForExit(5), 1);
  EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 2.0);
  EXPECT_FALSE(game.exists("InUse.Vek"));
}

TEST(VheditOnAPty, RefusesANodeDirectoryThatIsNotThere) {
  GameDirectory game;
  auto editor = startEditor(game, {{"SLBBS", game.path + "/no-such-node"}});
  ASSERT_TRUE(editor->waitForScreen("VH Edit was not able to open the BBS's node directory.", 10))
      << editor->terminal->dump();
  editor->send(" ");
  EXPECT_EQ(editor->waitForExit(10), 2);
  EXPECT_FALSE(game.exists("InUse.Vek"));
}

}  // namespace
