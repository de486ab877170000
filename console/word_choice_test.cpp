#include "console/word_choice.h"

#include <gtest/gtest.h>

#include "console/console.h"
#include "testing/session_harness.h"

namespace {

const std::vector<std::string> menuWords{"Play", "Yesterdays Log", "Todays Log", "View Scores"};
const std::string menuKeys = "PYTV";

char choose(const std::string& keys, const std::vector<std::string>& words = menuWords,
            const std::string& hot = menuKeys) {
  char chosen = 0;
  Script script;
  script.keys(keys);
  RunResult run = runOnConsole(script, [&] { chosen = chooseWord(words, hot); });
  EXPECT_EQ(run.exitCode, 0) << keys;
  return chosen;
}

TEST(ChooseWord, KeysMoveAndTakeTheSelection) {
  const struct {
    const char* name;
    const char* keys;
    char chosen;
  } cases[] = {
      {"Enter takes the first", "\r", 'P'},
      {"right arrow moves on", "\x1b[C\r", 'Y'},
      {"right arrow on the last wraps to the first", "\x1b[C\x1b[C\x1b[C\x1b[C\r", 'P'},
      {"left arrow on the first wraps to the last", "\x1b[D\r", 'V'},
      {"space moves on", "  \r", 'T'},
      {"backspace moves back", "\b\r", 'V'},
      {"a hot letter takes its word at once", "t", 'T'},
      {"a lower-case hot letter is taken", "v", 'V'},
      {"a letter that is no hot letter does nothing", "xq\r", 'P'},
      {"up and down arrows do nothing", "\x1b[A\x1b[B\r", 'P'},
  };
  for (const auto& c : cases) EXPECT_EQ(choose(c.keys), c.chosen) << c.name;
}

TEST(ChooseWord, WhenHotLettersRepeatTheLastWordWins) {
  EXPECT_EQ(choose("a", {"Apple", "Another"}, "AA"), 'A');
  runOnConsole(Script().keys("a"), [] { chooseWord({"Apple", "Another"}, "AA"); });
  EXPECT_EQ(backgroundAt(10, 1), 1) << "the second word is the one highlighted";
}

TEST(ChooseWord, ColoursTheHotLettersAndHighlightsTheSelection) {
  Script script;
  script.check([] {
    // " Play  Yesterdays Log": word 1 highlighted as a bar from column 1
    EXPECT_EQ(screenText(1, 1, 6), " Play ");
    EXPECT_EQ(backgroundAt(1, 1), 1);
    EXPECT_EQ(foregroundAt(2, 1), 15);
    EXPECT_EQ(backgroundAt(6, 1), 1);
    EXPECT_EQ(screenText(8, 1, 14), "Yesterdays Log");
    EXPECT_EQ(foregroundAt(8, 1), 4) << "hot letter Y";
    EXPECT_EQ(foregroundAt(9, 1), 13);
  });
  script.keys(" ").check([] {
    EXPECT_EQ(backgroundAt(2, 1), 0) << "the old word is plain again";
    EXPECT_EQ(foregroundAt(2, 1), 4);
    EXPECT_EQ(foregroundAt(3, 1), 13);
    EXPECT_EQ(backgroundAt(8, 1), 1);
  });
  script.keys("\r");
  runOnConsole(script, [] { chooseWord(menuWords, menuKeys); });
}

TEST(ChooseWord, AHotLetterShownInsideTheWordAndEveryCopyOfItIsRed) {
  Script script;
  script.check([] {
    // " Climb  Stay  Ditto": "Stay" has the lower-case t as its hot letter
    EXPECT_EQ(screenText(9, 1, 4), "Stay");
    EXPECT_EQ(foregroundAt(9, 1), 13) << "S";
    EXPECT_EQ(foregroundAt(10, 1), 4) << "t";
    EXPECT_EQ(screenText(15, 1, 5), "Ditto");
    EXPECT_EQ(foregroundAt(15, 1), 13);
    EXPECT_EQ(foregroundAt(17, 1), 4);
    EXPECT_EQ(foregroundAt(18, 1), 4) << "both t of Ditto";
  });
  script.keys("T");
  char chosen = 0;
  runOnConsole(script, [&] { chosen = chooseWord({"Climb", "Stay", "Ditto"}, "Ctt"); });
  EXPECT_EQ(chosen, 't');
}

TEST(CycleChoice, ShowsOnlyTheSelectedWordInPlace) {
  char chosen = 0;
  Script script;
  script.check([] {
    EXPECT_EQ(screenRowTrimmed(1), "> Harsh");
    EXPECT_EQ(backgroundAt(3, 1), 1);
  });
  script.keys("\x1b[C").check([] { EXPECT_EQ(screenRowTrimmed(1), "> Deadly"); });
  script.keys("\x1b[C").check([] { EXPECT_EQ(screenRowTrimmed(1), "> Mild"); });
  script.keys("\r");
  runOnConsole(script, [&] {
    writeText(">");
    chosen = cycleChoice({"Mild", "Harsh", "Deadly"}, "MHD", 2);
  });
  EXPECT_EQ(chosen, 'M');
  EXPECT_EQ(backgroundAt(8, 1), 0) << "no blue is left where the longer words were";
  EXPECT_EQ(backgroundAt(10, 1), 0);
}

}  // namespace
