// The messages between nodes as callers of two nodes meet them: a message waits on its node for
// the user it was sent to, is shown to him at his next opening menu there, and is dropped unseen
// once another user enters that node; a line the sysop adds without a recipient is for whoever
// comes. The queues are the real files of nodes/, the calls whole calls of the door, and the
// user who waits at the in-use screen while a message is sent to him is the built door itself.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <memory>

#include "testing/game_directory.h"
#include "testing/held_file.h"
#include "testing/pty_door.h"
#include "testing/session_harness.h"
#include "testing/spell_cast.h"

namespace {

constexpr const char* queueOfNode2 = "nodes/node2.msg";
constexpr const char* grantLine = "The Vek-Lord\tAlly granted you some extra turns on the Mountain.\tBob\r\n";

class NodeMessages : public ::testing::Test, public SpellCastGame {
 protected:
  // A call of `user` on `node` to the opening menu and out again: the messages shown on the way
  // (the rows of the screen before the menu that show them), or "" when there were none.
  std::string menuCallShowing(const std::string& user, int node) {
    ScriptedCall call = callOf(user, node);
    std::string shown;
    call.script.keys(" ").check([&] {
      for (int row = 1; row <= 24; ++row)
        if (screenRowTrimmed(row).rfind(" Message from ", 0) == 0) shown += screenRowTrimmed(row) + "\n";
    });
    call.script.keys(" ").keys("E");  // past the messages' pause, or along the menu, and out
    RunResult result = runScriptedCall(call);
    EXPECT_EQ(result.exitCode, 0) << user << " on node " << node << "\n" << screenDump();
    return shown;
  }
  // A call of `user` on `node` while the game is in use: the in-use screen, and out.
  void refusedCall(const std::string& user, int node) {
    ScriptedCall call = callOf(user, node);
    call.draws = {};  // refused before the rumour is drawn
    call.script.check([] { EXPECT_TRUE(screenShows("Vekhold is currently in use")) << screenDump(); }).keys(" ");
    EXPECT_EQ(runScriptedCall(call).exitCode, 0) << screenDump();
  }
  ScriptedCall callOf(const std::string& user, int node) const {
    ScriptedCall call;
    call.gameDirectory = game.path;
    call.caller.userName = user;
    call.caller.node = node;
    call.draws = {0};  // no rumour at the start
    return call;
  }
};

// The scenario a real BBS showed: Ally, on node 1, grants turns to Bob, whose user waits at the
// in-use screen on node 2. His next call comes on node 1, and hers on node 2: neither sees it.
TEST_F(NodeMessages, AGrantWaitsForItsRecipientAloneAndIsDroppedWhenAnotherUserTakesHisNode) {
  seatForCalls({.alias = "Ally", .height = 230000, .magic = 10000}, {{.alias = "Bob", .height = 50000}});
  NodeDirectory bobsNode;
  bobsNode.write("DOOR32.SYS", door32Sys("Bob", 1, 60, 2));
  std::unique_ptr<PtyProgram> bob;
  Script grant;
  grant.check([&] {
    bob = std::make_unique<PtyProgram>(builtProgram("vekhold"), std::vector<std::string>{}, game.path,
                                       std::map<std::string, std::string>{{"SLBBS", bobsNode.path}});
    ASSERT_TRUE(bob->waitForScreen("Vekhold is currently in use by another climber", 10)) << bob->terminal->dump();
  });
  grant.keys("gr").keys("Bob\r");
  RunResult granted = play("Ally", grant, {0});
  ASSERT_EQ(granted.exitCode, 0) << screenDump();
  ASSERT_TRUE(bob);
  bob->send(" ");
  ASSERT_EQ(bob->waitForExit(10), 0) << bob->terminal->dump();
  ASSERT_EQ(game.read(queueOfNode2), grantLine) << "queued for Bob's user on the node he was on";

  EXPECT_EQ(menuCallShowing("Bob", 1), "") << "a message waits on its node";
  EXPECT_EQ(game.read(queueOfNode2), grantLine);
  EXPECT_EQ(menuCallShowing("Ally", 2), "") << "the sender must not see it";
  EXPECT_EQ(game.read(queueOfNode2), "") << "dropped, not kept for later";
}

// A queue as the door and a sysop's editor leave it: a message to Bob, one to nobody in
// particular, and one to Cy that names him in other letters, with a space after and only LF.
TEST_F(NodeMessages, EachUserSeesHisOwnAndTheSysopsAndAnotherUsersEntryDropsTheRest) {
  const std::string queue =
      "The Vek-Lord\tFor Bob alone.\tBob\r\nSysop\tThe board goes down at midnight.\r\nThe Vek-Lord\tFor Cy alone.\tcy \n";
  const std::string bobsMessage = " Message from The Vek-Lord: For Bob alone.\n";
  const std::string sysopsMessage = " Message from Sysop: The board goes down at midnight.\n";
  const std::string cysMessage = " Message from The Vek-Lord: For Cy alone.\n";
  const struct {
    const char* name;
    bool cyFirst;      // Cy calls on node 2 before Bob does
    bool cyRefused;    // ... and gets only as far as the in-use screen
    std::string cySees, bobSees;
  } cases[] = {
      {"Bob first", false, false, "", bobsMessage + sysopsMessage},
      {"Cy first", true, false, sysopsMessage + cysMessage, ""},
      {"Cy first, refused at the in-use screen", true, true, "", sysopsMessage},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    seatForCalls({.alias = "Bob"}, {{.alias = "Cy"}});
    mkdir(game.pathOf("nodes").c_str(), 0775);
    game.write(queueOfNode2, queue);
    if (c.cyRefused) {
      HeldFile inside(game.pathOf("InUse.Vek"), "Ally\r\nPID 1\r\n");
      refusedCall("Cy", 2);
      game.remove("InUse.Vek");
    } else if (c.cyFirst) {
      EXPECT_EQ(menuCallShowing("Cy", 2), c.cySees);
    }
    EXPECT_EQ(menuCallShowing("BOB", 2), c.bobSees) << "his user name in any letter case";
    EXPECT_EQ(game.read(queueOfNode2), "");
  }
}

}  // namespace
