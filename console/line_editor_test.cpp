#include "console/line_editor.h"

#include <gtest/gtest.h>

#include "console/console.h"
#include "testing/session_harness.h"

namespace {

struct Edit {
  const char* name;
  const char* keys;
  int maxLen, low, high;
  bool autoEnter;
  const char* result;
};

TEST(ReadLine, KeysMakeTheText) {
  const Edit cases[] = {
      {"command ends by itself after two", "ab", 2, 31, 128, true, "ab"},
      {"Enter alone is empty", "\r", 2, 31, 128, true, ""},
      {"backspace takes the last back", "abc\bd\r", 25, 31, 128, false, "abd"},
      {"DEL from the terminal is backspace", "abc\x7f\r", 25, 31, 128, false, "ab"},
      {"backspace on empty does nothing", "\b\bx\r", 25, 31, 128, false, "x"},
      {"keys outside the bounds are ignored", "1a2 3\r", 4, 47, 58, false, "123"},
      {"the bounds are exclusive", "/0:9\r", 4, 47, 58, false, "09"},
      {"no more than maxLen without auto-enter", "12345\r", 4, 47, 58, false, "1234"},
      {"an arrow types nothing", "a\x1b[Db\r", 25, 31, 128, false, "ab"},
      {"characters above 127 are refused for names", "a\x82z\r", 25, 31, 128, false, "az"},
  };
  for (const Edit& c : cases) {
    std::string text;
    Script script;
    script.keys(c.keys);
    RunResult run = runOnConsole(script, [&] { text = readLine(c.maxLen, c.low, c.high, c.autoEnter, false); });
    EXPECT_EQ(run.exitCode, 0) << c.name;
    EXPECT_EQ(text, c.result) << c.name;
  }
}

TEST(ReadLine, BackspaceOnAnEmptyLineWritesNothing) {
  Script script;
  script.keys("\b").check([] { EXPECT_EQ(screenRowTrimmed(1), ">"); EXPECT_EQ(whereX(), 2); }).keys("\r");
  runOnConsole(script, [] {
    writeText(">");
    readLine(5, 31, 128, false, false);
  });
}

TEST(ReadLine, HighlightedFieldIsABlueBarWithTheCursorOneIn) {
  std::string text;
  Script script;
  script.check([] {
    for (int column = 3; column <= 3 + 4 + 1; ++column) EXPECT_EQ(backgroundAt(column, 1), 1) << column;
    EXPECT_EQ(backgroundAt(9, 1), 0);
    EXPECT_EQ(whereX(), 4);
  });
  script.keys("Ab\b").check([] {
    EXPECT_EQ(screenText(4, 1, 2), "A ");
    EXPECT_EQ(foregroundAt(4, 1), 15);
    EXPECT_EQ(backgroundAt(5, 1), 1) << "the erased character leaves the bar blue";
  });
  script.keys("\r");
  runOnConsole(script, [&] {
    writeText("  ");
    text = readLine(4, 31, 128, false, true);
  });
  EXPECT_EQ(text, "A");
  EXPECT_EQ(consoleShown().attr, 0x0B) << "light cyan on black afterwards";
}

}  // namespace
