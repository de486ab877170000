#include "editor/editor_pause.h"

#include <gtest/gtest.h>

#include "console/console.h"
#include "console/input.h"
#include "testing/session_harness.h"

namespace {

TEST(EditorPause, ShowsThePromptUntilAKeyThenClearsItsRow) {
  Script script;
  script.check([] {
    EXPECT_EQ(screenRowTrimmed(4), "> \xAF>Paused<\xAE");
    EXPECT_EQ(foregroundAt(3, 4), 3);
    EXPECT_EQ(foregroundAt(5, 4), 11);
    EXPECT_EQ(foregroundAt(11, 4), 3);
  });
  script.wait(3600).check([] { EXPECT_FALSE(screenShows("Space Bar")) << "no hint, however long"; });
  script.keys(" ");
  RunResult run = runOnConsole(script, [] {
    gotoXY(1, 4);
    writeText(">");
    editorPause();
    EXPECT_EQ(screenRowTrimmed(4), "");
    EXPECT_EQ(whereX(), 1);
    EXPECT_EQ(whereY(), 4);
  });
  EXPECT_EQ(run.exitCode, 0);
}

TEST(EditorPause, DropsKeysTypedBeforeItAndTakesAnArrowWhole) {
  int next = 0;
  Script script;
  script.typeAhead("abc").keys("\x1b[A").keys("z");
  runOnConsole(script, [&] {
    editorPause();
    next = readKey();
  });
  EXPECT_EQ(next, 'z');
}

}  // namespace
