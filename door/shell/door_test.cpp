// Whole calls of the door, from start-up to the exit code, through the scripted-call harness.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "testing/caller_screens.h"
#include "testing/game_directory.h"
#include "testing/held_file.h"
#include "testing/session_harness.h"

namespace {

class DoorCall : public ::testing::Test {
 protected:
  GameDirectory game;
  ScriptedCall call;
  void SetUp() override { call.gameDirectory = game.path; }
  RunResult run() { return runScriptedCall(call); }
  std::string errorLog() { return game.read("Error.log"); }
};

// Through the title screen's pause to the opening menu.
void toMenu(Script& script) { script.keys(" "); }

const char* const menuLine = "Play  Yesterdays Log  Todays Log  View Scores  Climbing Guide  Exit Game";

TEST_F(DoorCall, ANewcomerSeesTheTitleThenTheMenuAndLeavesWithExitGame) {
  call.script.check([] {
    EXPECT_TRUE(screenShows("The Vek-Lord waits at the summit.")) << screenDump();
    EXPECT_EQ(screenText(1, 24, 11), " \xAF>Paused<\xAE");
  });
  toMenu(call.script);
  call.script.check([] {
    EXPECT_TRUE(screenShows("Vekhold Version 1.10 - Opening Menu")) << screenDump();
    EXPECT_TRUE(screenShows("Play Vekhold")) << screenDump();
    EXPECT_TRUE(screenShows("Yesterdays Climbing Log"));
    EXPECT_TRUE(screenShows("View Climbers Rankings"));
    EXPECT_TRUE(screenShows("Exit Vekhold"));
    EXPECT_TRUE(screenShows(menuLine));
    int row = rowShowing("Opening Menu");
    EXPECT_EQ(foregroundAt(static_cast<int>(screenRow(row).find("Vekhold Version")) + 1, row), 14);
  });
  call.script.keys("E");
  RunResult result = run();
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_TRUE(screenShows("                   Come again, you have ")) << screenDump();
  EXPECT_FALSE(game.exists("InUse.Vek"));
  EXPECT_FALSE(game.exists("Work.Vek"));
  EXPECT_EQ(callerTerminalDiffers(result.sent), "");
}

TEST_F(DoorCall, OtherMenuChoicesComeBackToTheMenu) {
  toMenu(call.script);
  call.script.keys("T").keys(" ").check([] { EXPECT_TRUE(screenShows(menuLine)); });
  call.script.keys("V").keys("\r").keys(" ").check([] { EXPECT_TRUE(screenShows(menuLine)); });
  // The guide is longer than a page: Cont lists the rest without asking.
  call.script.keys("\x1b[C\x1b[C\x1b[C\x1b[C\r").keys("C").keys(" ").check([] { EXPECT_TRUE(screenShows(menuLine)); });
  call.script.keys("E");
  EXPECT_EQ(run().exitCode, 0);
}

TEST_F(DoorCall, ErrorLogIsStartedEvenWhenNothingIsMissing) {
  toMenu(call.script);
  call.script.keys("E");
  run();
  game.remove("Error.log");
  EXPECT_EQ(run().exitCode, 0);
  EXPECT_EQ(errorLog(), " Vekhold error log initialized on 12-22-26.\r\n\r\n");
}

TEST_F(DoorCall, RefusesACallerWithoutAnsi) {
  call.caller.ansi = false;
  call.script.check([] {
    EXPECT_TRUE(screenShows(" The Vek-Lords voice booms from the heavens above...:"));
    EXPECT_TRUE(screenShows(" \"To play on my mountain one must have minimum ANSI compatibility, if you "));
    EXPECT_TRUE(screenShows(" can support at least Monochrome then change your settings on the BBS... \""));
  });
  call.script.keys(" ");
  RunResult result = run();
  EXPECT_EQ(result.exitCode, 5);
  EXPECT_FALSE(game.exists("InUse.Vek"));
  EXPECT_FALSE(game.exists("Error.log")) << "the refusal comes before any file is touched";
  // His terminal shows escape sequences as garbage: he gets the text as it is written.
  EXPECT_EQ(result.sent.find('\x1b'), std::string::npos) << result.sent;
  EXPECT_EQ(result.sent, "\r\n The Vek-Lords voice booms from the heavens above...:\r\n\r\n"
                         " \"To play on my mountain one must have minimum ANSI compatibility, if you \r\n"
                         " can support at least Monochrome then change your settings on the BBS... \"\r\n\r\n"
                         " \xAF>Paused<\xAE");
}

TEST_F(DoorCall, StopsWithoutItsConfiguration) {
  game.remove("VEKHOLD.CFG");
  RunResult result = run();
  EXPECT_EQ(result.exitCode, 6);
  EXPECT_TRUE(screenShows(" An error has occured.  Please inform the sysop to read ERROR.LOG")) << screenDump();
  EXPECT_TRUE(screenShows("please run VHEDIT.EXE to setup your game.")) << screenDump();
  int notice = rowShowing(" An error has occured.");
  EXPECT_EQ(screenRowTrimmed(notice), " An error has occured.  Please inform the sysop to read ERROR.LOG");
  EXPECT_EQ(screenRowTrimmed(notice + 1),
            " File VEKHOLD.CFG not found -- please run VHEDIT.EXE to setup your game.") << "each on a row of its own";
  EXPECT_EQ(errorLog(), " Vekhold error log initialized on 12-22-26.\r\n\r\n"
                        " 12-22-26 Unable to find/open: VEKHOLD.CFG -- Program halted.\r\n");
  EXPECT_FALSE(game.exists("InUse.Vek"));
}

TEST_F(DoorCall, FindsItsFilesWhateverTheirLetterCase) {
  game.write("vekhold.cfg", game.read("VEKHOLD.CFG"));
  game.remove("VEKHOLD.CFG");
  game.write("vekhold.ans", game.read("VekHold.Ans"));
  game.remove("VekHold.Ans");
  toMenu(call.script);
  call.script.keys("E");
  EXPECT_EQ(run().exitCode, 0);
}

TEST_F(DoorCall, AMissingTitleScreenIsAnErrorThatEndsTheCall) {
  game.remove("VekHold.Ans");
  RunResult result = run();
  EXPECT_EQ(result.exitCode, 3);
  EXPECT_TRUE(screenShows("VekHold.Ans")) << screenDump();
  EXPECT_NE(errorLog().find("VekHold.Ans"), std::string::npos);
}

TEST_F(DoorCall, AKeyStopsTheTitleScreen) {
  call.script.typeAhead("x").check([] {
    EXPECT_EQ(screenRowTrimmed(1), " ^C");
    EXPECT_EQ(foregroundAt(2, 1), 4);
    EXPECT_EQ(screenText(4, 3, 11), " \xAF>Paused<\xAE") << "two rows down, same column";
  });
  toMenu(call.script);
  call.script.keys("E");
  EXPECT_EQ(run().exitCode, 0);
}

// The art goes out as it is copied: a key typed once the first of it has arrived stops it there,
// and the caller never receives the rest.
TEST_F(DoorCall, AKeyTypedWhileTheTitleComesInStopsItThere) {
  size_t whole = 0;
  ScriptedCall plain = call;
  plain.script.check([&] { whole = bytesSentSoFar().size(); });
  toMenu(plain.script);
  plain.script.keys("E");
  ASSERT_EQ(runScriptedCall(plain).exitCode, 0);
  ASSERT_GT(whole, 1500u);

  call.script.typeAheadOnceSent(300, "x").check([&] {
    const size_t sent = bytesSentSoFar().size();
    EXPECT_GE(sent, 300u);
    EXPECT_LT(sent, whole / 2) << "the rest of the art never went out";
    EXPECT_FALSE(screenShows("a multi-node climbing game")) << screenDump();
    EXPECT_TRUE(screenShows(" ^C")) << screenDump();
    const int row = rowShowing(" ^C");
    EXPECT_GT(row, 1) << "some of the art came first";
    const int column = static_cast<int>(screenRow(row).find(" ^C")) + 1;
    EXPECT_EQ(screenText(column + 5, row + 2, 8), ">Paused<") << "two rows down, after the mark";
  });
  toMenu(call.script);
  call.script.keys("E");
  EXPECT_EQ(run().exitCode, 0);
}

TEST_F(DoorCall, StatusBarIsTheSysopsAlone) {
  call.caller.userName = "Climbing Carl";
  call.script.check([] {
    std::string bar = localRow(25);
    EXPECT_EQ(bar.substr(0, 14), " Climbing Carl");
    EXPECT_EQ(bar[31], '\xB3');
    EXPECT_EQ(bar.substr(55, 14), "\xB3  Time Left: ") << bar;
    EXPECT_EQ(bar.substr(69, 2), "60");
    EXPECT_EQ(bar.substr(71, 8), std::string(8, ' '));
    EXPECT_EQ(bar[79], ' ') << "column 80 is never written";
    EXPECT_EQ(attrForeground(localCell(2, 25).attr), 15);
    EXPECT_EQ(attrBackground(localCell(2, 25).attr), 1);
    EXPECT_EQ(screenRowTrimmed(25), "") << "the caller never sees it";
  });
  toMenu(call.script);
  // Two minutes at the menu: the time display follows.
  call.script.wait(125).check([] { EXPECT_EQ(localRow(25).substr(69, 5), "58   "); });
  call.script.keys("E");
  EXPECT_EQ(run().exitCode, 0);
}

TEST_F(DoorCall, NoInputFor150SecondsEndsTheCall) {
  toMenu(call.script);
  call.script.wait(151);
  RunResult result = run();
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(screenRowTrimmed(24), " \"No input for 2 minutes - Guess your more than mentally slow... bye!\"");
  EXPECT_EQ(foregroundAt(2, 24), 12);
  EXPECT_TRUE(blinkAt(2, 24));
  EXPECT_FALSE(game.exists("InUse.Vek"));
  EXPECT_EQ(callerTerminalDiffers(result.sent), "");
}

TEST_F(DoorCall, HangingUpAtTheTitleEndsTheCall) {
  call.script.wait(2).hangUp();
  RunResult result = run();
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(screenRowTrimmed(24), " Error - Carrier Dropped");
  EXPECT_FALSE(game.exists("InUse.Vek"));
}

TEST_F(DoorCall, TimeUsedUpEndsTheCall) {
  call.caller.minutesLeft = 2;
  toMenu(call.script);
  call.script.wait(100).keys("\x1b[C").wait(100);
  RunResult result = run();
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(screenRowTrimmed(24), " \"I've grown tired of you... come again tomorrow.\"") << screenDump();
  EXPECT_EQ(foregroundAt(2, 24), 12);
  EXPECT_FALSE(game.exists("InUse.Vek"));
}

TEST_F(DoorCall, ForcedExitBeforeTheLockIsTakenLeavesTheLockAlone) {
  call.caller.ansi = false;
  game.write("InUse.Vek", "Somebody Else\r\n");
  call.script.wait(151);
  EXPECT_EQ(run().exitCode, 1);
  EXPECT_EQ(game.read("InUse.Vek"), "Somebody Else\r\n");
}

// ---- the in-use lock ----

const char* const inUseLine = " Vekhold is currently in use by another climber.  If you are the only";

TEST_F(DoorCall, KeepsOutACallerWhileAnotherIsInside) {
  HeldFile inside(game.pathOf("InUse.Vek"), "First Caller\r\nPID 1\r\n");
  call.script.check([] {
    EXPECT_TRUE(screenShows(inUseLine)) << screenDump();
    EXPECT_TRUE(screenShows("user on-line - then please advise the SySop to delete the INUSE.VEK file."));
  });
  call.script.keys(" ");
  EXPECT_EQ(run().exitCode, 0);
  EXPECT_EQ(game.read("InUse.Vek"), "First Caller\r\nPID 1\r\n");
}

TEST_F(DoorCall, KeepsOutEvenTheSameNameWhileItsHolderIsAlive) {
  HeldFile inside(game.pathOf("InUse.Vek"), "Test Caller\r\nPID 1\r\n");
  call.script.keys(" ");
  EXPECT_EQ(run().exitCode, 0);
  EXPECT_TRUE(screenShows(inUseLine)) << "one user on two nodes is still two processes";
}

struct ForeignLock {
  const char* name;
  const char* holder;
  bool multiNode;
  bool holderOnLine;
  bool inUse;
};

TEST_F(DoorCall, LocksLeftBehindAreJudgedByTheirHolder) {
  const ForeignLock cases[] = {
      {"our own lock whose holder died", "Gone Caller\r\nPID 999999\r\n", true, true, false},
      {"foreign lock, single node", "Other Caller\r\n", false, false, false},
      {"foreign lock, the caller's own name", "Test Caller\r\n", true, false, false},
      {"foreign lock, holder not on-line", "Other Caller\r\n", true, false, false},
      {"foreign lock, holder on-line on node 2", "Other Caller\r\n", true, true, true},
      {"foreign editor lock, multi-node", "The Vek-Lord\r\n", true, false, true},
      {"foreign editor lock, single node", "The Vek-Lord\r\n", false, false, false},
  };
  for (const ForeignLock& c : cases) {
    SCOPED_TRACE(c.name);
    GameDirectory dir;
    dir.write("InUse.Vek", c.holder);
    std::unique_ptr<HeldFile> node2;
    if (c.multiNode) {
      mkdir((dir.path + "/nodes").c_str(), 0775);
      node2 = std::make_unique<HeldFile>(dir.path + "/nodes/node2.txt",
                                         c.holderOnLine ? "Other Caller\r\nPID 1\r\n" : "Left Earlier\r\nPID 1\r\n");
      if (!c.holderOnLine) node2.reset();  // the entry stays, its door is gone
    }
    ScriptedCall s;
    s.gameDirectory = dir.path;
    s.script.keys(" ");  // the title's pause, or the in-use notice's, which ends the call
    if (!c.inUse) s.script.keys("E");
    RunResult result = runScriptedCall(s);
    EXPECT_EQ(result.exitCode, 0) << c.name;
    EXPECT_EQ(screenShows("Come again"), !c.inUse) << c.name << "\n" << screenDump();
    EXPECT_EQ(dir.exists("InUse.Vek"), c.inUse) << c.name;
  }
}

TEST_F(DoorCall, AStaleLockInAnotherCaseIsTakenOverToo) {
  game.write("inuse.vek", "Gone Caller\r\nPID 999999\r\n");
  call.script.check([this] {
    EXPECT_EQ(game.read("inuse.vek").substr(0, 13), "Test Caller\r\n");
  });
  toMenu(call.script);
  call.script.keys("E");
  EXPECT_EQ(run().exitCode, 0);
  EXPECT_FALSE(game.exists("inuse.vek"));
}

// ---- the host ----

TEST_F(DoorCall, RefusesWhenTheNodeDirectoryHoldsNoDropFile) {
  NodeDirectory node;
  node.write("door32.txt", "not a drop file's name");
  const struct {
    std::string slbbs, dropPath;
    const char* what;  // the line that says what is missing
  } cases[] = {
      {node.path, "", " that the BBS writes DOOR32.SYS, DOOR.SYS or DORINFOx.DEF in"},
      {node.path + "/nowhere", "", " that SLBBS names this node's directory; it names none:"},
      {"", node.path + "/nowhere", " that -D names this node's drop file or its directory; it names neither:"},
      {"", node.path, " that the BBS writes DOOR32.SYS, DOOR.SYS or DORINFOx.DEF in"},
      {"", node.path + "/door32.txt", " that the BBS writes DOOR32.SYS, DOOR.SYS or DORINFOx.DEF as"},
  };
  for (const auto& c : cases) {
    call.useCaller = false;
    call.environment["SLBBS"] = c.slbbs;
    call.dropPath = c.dropPath;
    RunResult result = run();
    EXPECT_EQ(result.exitCode, 0) << c.slbbs;
    int row = rowShowing(" Vekhold was not able to open the BBS's drop file for this call.  Please verify");
    ASSERT_NE(row, 0) << screenDump();
    EXPECT_EQ(foregroundAt(2, row), 11);
    EXPECT_EQ(screenRowTrimmed(row + 1), c.what);
    EXPECT_EQ(screenRowTrimmed(row + 2), "   " + (c.dropPath.empty() ? c.slbbs : c.dropPath));
    EXPECT_EQ(screenRowTrimmed(row + 4), " Example - Command Line: vekhold -D /bbs/node1/door32.sys");
    EXPECT_EQ(foregroundAt(2, row + 4), 9);
    EXPECT_EQ(screenRowTrimmed(row + 6), "  Where '/bbs/node1' is the directory the BBS writes this node's drop file in");
    EXPECT_EQ(result.sent.find('\x1b'), std::string::npos) << "plain text: the caller's terminal is not known";
    EXPECT_EQ(wireRuleBroken(result.sent), "");
    EXPECT_FALSE(game.exists("InUse.Vek"));
  }
}

TEST_F(DoorCall, ADamagedDropFileIsAVersionMismatch) {
  NodeDirectory node;
  node.write("DOOR32.SYS", "2\r\n-1\r\n38400\r\n");
  call.useCaller = false;
  call.environment["SLBBS"] = node.path;
  EXPECT_EQ(run().exitCode, 1);
  EXPECT_TRUE(screenShows("Version mismatch -- Please run CONFIG program"));
}

TEST_F(DoorCall, TakesTheCallerFromTheDropFile) {
  NodeDirectory node;
  node.write("door32.sys", door32Sys("Drop Alias", 1, 33, 4));
  call.useCaller = false;
  call.environment["SLBBS"] = node.path;
  call.script.check([] {
    EXPECT_EQ(localRow(25).substr(0, 11), " Drop Alias");
    EXPECT_EQ(localRow(25).substr(69, 2), "33");
  });
  toMenu(call.script);
  call.script.keys("E");
  EXPECT_EQ(run().exitCode, 0);
  EXPECT_EQ(game.read("nodes/node4.txt").substr(0, 12), "Drop Alias\r\n");
}

TEST_F(DoorCall, LocalModeTakesItsSettingsFromTheEnvironment) {
  call.useCaller = false;
  call.environment["VEKHOLD_USER"] = "Sysop Sam";
  call.environment["VEKHOLD_MINUTES"] = "15";
  call.environment["VEKHOLD_DATE"] = "DMY";
  call.script.check([] {
    EXPECT_EQ(localRow(25).substr(0, 10), " Sysop Sam");
    EXPECT_EQ(localRow(25).substr(69, 2), "15");
  });
  toMenu(call.script);
  call.script.keys("E");
  EXPECT_EQ(run().exitCode, 0);
  EXPECT_EQ(errorLog().substr(0, 43), " Vekhold error log initialized on 22/12/26.");
}

TEST_F(DoorCall, ShowsMessagesQueuedForItsNodeOnce) {
  mkdir(game.pathOf("nodes").c_str(), 0775);
  game.write("nodes/node1.msg", "The Vek-Lord\tRemember not to cast Stop Time more than once a day.\r\n");
  toMenu(call.script);
  call.script.check([] {
    EXPECT_TRUE(screenShows(" Message from The Vek-Lord: Remember not to cast Stop Time more than once a day."))
        << screenDump();
  });
  call.script.keys(" ").check([] { EXPECT_TRUE(screenShows(menuLine)); });
  call.script.keys("T").check([] { EXPECT_FALSE(screenShows("Message from")); });
  call.script.keys(" ").keys("E");
  EXPECT_EQ(run().exitCode, 0);
  EXPECT_EQ(game.read("nodes/node1.msg"), "");
}

}  // namespace
