#include "editor/row_choice.h"

#include <gtest/gtest.h>

#include "console/console.h"
#include "testing/session_harness.h"

namespace {

TEST(ChooseFromRow, TakesWordsAsTheGamesRowDoes) {
  const struct {
    const char* name;
    const char* keys;
    char chosen;
  } cases[] = {
      {"Enter takes the first", "\r", 'Y'},
      {"the right arrow steps on", "\x1b[C\r", 'N'},
      {"the left arrow on the first wraps to the last", "\x1b[D\r", 'Q'},
      {"a hot key takes its word at once", "q", 'Q'},
      {"a letter that is no hot key does nothing", "x\r", 'Y'},
  };
  for (const auto& c : cases) {
    char chosen = 0;
    runOnConsole(Script().keys(c.keys), [&] { chosen = chooseFromRow({"Yes", "No", "Quit"}, "YNQ"); });
    EXPECT_EQ(chosen, c.chosen) << c.name;
  }
}

TEST(ChooseFromRow, WaitsWithoutATimeLimitAndTakesLongWords) {
  const std::string longWord(60, 'w');
  char chosen = 0;
  Script script;
  script.wait(3600).check([&] {
    EXPECT_EQ(screenText(2, 1, 60), longWord);
    EXPECT_EQ(backgroundAt(62, 1), 1) << "the bar around the whole word";
  });
  script.keys("\r");
  RunResult run = runOnConsole(script, [&] { chosen = chooseFromRow({longWord, "Short"}, "WS"); });
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(chosen, 'W');
}

}  // namespace
