// The harness itself: a script step the run never gets to fails the test that wrote it, for the
// door, the editor and a bare console alike, so a check can never pass by not running; so does a
// forced draw a run never takes.
#include "testing/session_harness.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "console/console.h"
#include "console/input.h"
#include "host/program_end.h"
#include "host/random.h"
#include "testing/editor_run.h"
#include "testing/game_directory.h"
#include "testing/game_files.h"

namespace {

// The failures `run` reports, kept from the test's own result.
std::vector<::testing::TestPartResult> failuresOf(const std::function<void()>& run) {
  ::testing::TestPartResultArray reported;
  {
    ::testing::ScopedFakeTestPartResultReporter reporter(
        ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &reported);
    run();
  }
  std::vector<::testing::TestPartResult> failures;
  for (int i = 0; i < reported.size(); ++i) failures.push_back(reported.GetTestPartResult(i));
  return failures;
}

RunResult callAndLeave(const GameDirectory& game, const std::function<void(Script&)>& afterLeaving) {
  ScriptedCall call;
  call.gameDirectory = game.path;
  call.script.keys(" ").keys("E");  // the title's pause, then Exit Game at the opening menu
  afterLeaving(call.script);
  return runScriptedCall(call);
}

TEST(Harness, AStepTheRunNeverGetsToFailsTheTest) {
  GameDirectory game;
  const struct {
    const char* name;
    std::function<void()> run;
    const char* failure;
  } cases[] = {
      {"a check after the body has returned", [] { runOnConsole(Script().check([] {}), [] {}); },
       "the check step (1 of 1) was never reached: the run ended first, exit code 0"},
      {"keys after the only key the body reads",
       [] { runOnConsole(Script().keys("a").keys("b"), [] { readKey(); }); },
       "the keys \"b\" step (2 of 2) was never reached"},
      {"a wait after it", [] { runOnConsole(Script().keys("a").wait(5), [] { readKey(); }); },
       "the wait step (2 of 2) was never reached"},
      {"keys shown with their control bytes", [] { runOnConsole(Script().keys("a").keys("\x1b[A\r"), [] { readKey(); }); },
       "the keys \"\\x1B[A\\x0D\" step (2 of 2)"},
      {"a check after the caller has left the door",
       [&] { callAndLeave(game, [](Script& s) { s.check([] {}); }); },
       "the check step (3 of 3) was never reached: the run ended first, exit code 0"},
      {"a check after mayEndHere, where keys could be spare",
       [&] { callAndLeave(game, [](Script& s) { s.mayEndHere().keys("X").check([] {}); }); },
       "the check step (5 of 5) was never reached"},
      {"keys after the sysop has left the editor",
       [] {
         EditorRun editor;
         editor.scripted.script.esc().keys("1");
         editor.run();
       },
       "the keys \"1\" step (3 of 3) was never reached: the run ended first, exit code 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NONFATAL_FAILURE(c.run(), c.failure);
  }
}

TEST(Harness, TheFailureIsReportedAtTheLineThatWroteTheStepWithTheScreen) {
  Script script;
  script.keys("a");
  int line = __LINE__ + 1;
  script.check([] {});
  auto failures = failuresOf([&] {
    runOnConsole(script, [] {
      writeText("the body's last words");
      readKey();
    });
  });
  ASSERT_EQ(failures.size(), 1u);
  const ::testing::TestPartResult& failure = failures[0];
  EXPECT_TRUE(failure.nonfatally_failed());
  EXPECT_STREQ(failure.file_name(), __FILE__);
  EXPECT_EQ(failure.line_number(), line);
  EXPECT_NE(std::string(failure.message()).find(" 1|the body's last words"), std::string::npos) << failure.message();
}

TEST(Harness, AScriptUsedToItsEndPasses) {
  GameDirectory game;
  int checksRun = 0;
  auto failures = failuresOf([&] {
    ScriptedCall call;
    call.gameDirectory = game.path;
    call.script.check([&] { ++checksRun; }).keys(" ").check([&] { ++checksRun; }).keys("E");
    EXPECT_EQ(runScriptedCall(call).exitCode, 0);
  });
  EXPECT_EQ(failures.size(), 0u);
  EXPECT_EQ(checksRun, 2);
}

// A run may end inside a wait (the no-input exit does) or, where the script says so, before the
// keys after `mayEndHere`.
TEST(Harness, AWaitTheRunEndsInAndSpareKeysAfterMayEndHerePass) {
  GameDirectory game;
  const struct {
    const char* name;
    std::function<void(Script&)> atMenu;
    int exitCode;
  } cases[] = {
      {"the no-input exit during the last wait", [](Script& s) { s.wait(200); }, 1},
      {"keys and a wait after the door may end", [](Script& s) { s.keys("E").mayEndHere().keys("P").wait(1); }, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto failures = failuresOf([&] {
      ScriptedCall call;
      call.gameDirectory = game.path;
      call.script.keys(" ");
      c.atMenu(call.script);
      EXPECT_EQ(runScriptedCall(call).exitCode, c.exitCode);
    });
    EXPECT_EQ(failures.size(), 0u) << (failures.empty() ? "" : failures[0].message());
  }
}

// A body of code run in a game directory: what follows the program's end in it never runs, so
// the end fails the test unless the test runs the body for its end.
TEST(Harness, ABodyThatTheProgramsEndCutsShortFailsTheTest) {
  GameDirectory game;
  bool after = false;
  EXPECT_NONFATAL_FAILURE(inGame(game, [&] {
    endProgram(ioErrorExitCode);
    after = true;
  }), "the program ended inside the test's body, exit code 3");
  EXPECT_FALSE(after);
  int exitCode = -1;
  auto failures = failuresOf([&] { exitCode = inGameToItsEnd(game, [] { endProgram(ioErrorExitCode); }); });
  EXPECT_EQ(failures.size(), 0u);
  EXPECT_EQ(exitCode, 3);
  failures = failuresOf([&] { exitCode = inGame(game, [&] { after = true; }); });
  EXPECT_EQ(failures.size(), 0u);
  EXPECT_EQ(exitCode, 0);
  EXPECT_TRUE(after);
}

// A forced draw nobody took means the run went another way than its test meant: the call, the
// editor's run or the body fails unless its script says why the draws may be spare; none is left
// for the next run.
TEST(Harness, ForcedDrawsLeftAtTheEndFailTheRunUnlessTheScriptSparesThem) {
  GameDirectory game;
  createDataFiles(game);
  auto call = [&](std::vector<int> draws, const std::function<void(Script&)>& atMenu) {
    ScriptedCall scripted;
    scripted.gameDirectory = game.path;
    scripted.draws = std::move(draws);
    scripted.script.keys(" ");
    atMenu(scripted.script);
    scripted.script.keys("E");
    return runScriptedCall(scripted);
  };
  const struct {
    const char* name;
    std::function<void()> run;
    const char* failure;  // null: the run passes
  } cases[] = {
      {"the start-up's draw and one more", [&] { call({0, 5}, [](Script&) {}); },
       "1 forced draw was never taken: the run ended first, exit code 0"},
      {"draws forced by a check",
       [&] { call({0}, [](Script& s) { s.check([] { forceRandomDraws({1, 2}); }); }); },
       "2 forced draws were never taken"},
      {"a draw forced in a body on the console", [] { runOnConsole(Script(), [] { forceRandomDraws({4}); }); },
       "1 forced draw was never taken: the run ended first, exit code 0"},
      {"a draw for the editor, which takes none",
       [] {
         EditorRun editor;
         editor.scripted.draws = {3};
         editor.run();
       },
       "1 forced draw was never taken"},
      {"every draw taken", [&] { call({0}, [](Script&) {}); }, nullptr},
      {"spares the script says why of",
       [&] { call({0, 5, 6}, [](Script& s) { s.drawsMaySpare("the draws of a path the call may not take"); }); },
       nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.failure) {
      EXPECT_NONFATAL_FAILURE(c.run(), c.failure);
    } else {
      auto failures = failuresOf(c.run);
      EXPECT_EQ(failures.size(), 0u) << (failures.empty() ? "" : failures[0].message());
    }
    EXPECT_EQ(forcedRandomDrawsLeft(), 0u) << "spares kept for whatever runs next";
  }
  EXPECT_THROW(Script().drawsMaySpare(""), std::invalid_argument) << "a reason is needed";
}

TEST(Harness, KeysWithoutBytesAreNoStep) {
  Script script;
  script.keys("").keys("a").keys("");
  ASSERT_EQ(script.steps.size(), 1u);
  EXPECT_EQ(script.steps[0].bytes, "a");
}

}  // namespace
