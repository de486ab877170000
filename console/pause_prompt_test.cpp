#include "console/pause_prompt.h"

#include <gtest/gtest.h>

#include "console/console.h"
#include "console/input.h"
#include "testing/session_harness.h"

namespace {

const std::string hint = " \"Feel free to press that Space Bar!\" Notes the Vek-Lord";

TEST(PausePrompt, ShowsThePromptAndClearsItsRowAfterAKey) {
  Script script;
  script.check([] {
    EXPECT_EQ(screenRowTrimmed(3), "xx \xAF>Paused<\xAE");
    EXPECT_EQ(foregroundAt(4, 3), 3);
    EXPECT_EQ(foregroundAt(6, 3), 11);
    EXPECT_EQ(foregroundAt(12, 3), 3);
  });
  script.keys(" ");
  RunResult run = runOnConsole(script, [] {
    gotoXY(1, 3);
    writeText("xx");
    pausePrompt();
    EXPECT_EQ(whereX(), 1);
    EXPECT_EQ(whereY(), 3);
  });
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(screenRowTrimmed(3), "");
}

TEST(PausePrompt, GivesTheHintOnceAfter35Seconds) {
  Script script;
  script.wait(34.9).check([] { EXPECT_EQ(rowShowing("Feel free"), 0); });
  script.wait(0.2).check([] { EXPECT_EQ(screenRowTrimmed(1), " \xAF>Paused<\xAE" + hint); });
  script.wait(100).check([] {
    EXPECT_EQ(screenRowTrimmed(1), " \xAF>Paused<\xAE" + hint) << "only once";
    EXPECT_EQ(foregroundAt(20, 1), 9);
  });
  script.keys(" ");
  EXPECT_EQ(runOnConsole(script, [] { pausePrompt(); }).exitCode, 0);
}

TEST(PausePrompt, DropsKeysTypedBeforeItAppears) {
  int after = 0;
  Script script;
  script.typeAhead("zz").keys("a").keys("b");
  runOnConsole(script, [&] {
    pausePrompt();
    after = readKey();
  });
  EXPECT_EQ(after, 'b') << "zz were dropped and a answered the prompt";
}

TEST(PausePrompt, AnArrowKeyAnswersItWhole) {
  int after = 0;
  Script script;
  script.keys("\x1b[A").keys("q");
  runOnConsole(script, [&] {
    pausePrompt();
    after = readKey();
  });
  EXPECT_EQ(after, 'q') << "the arrow's scan code is not left behind as a key";
}

}  // namespace
