#include "editor/field_editor.h"

#include <gtest/gtest.h>

#include "console/console.h"
#include "testing/session_harness.h"

namespace {

const char* const right = "\x1b[C";
const char* const left = "\x1b[D";
const char* const home = "\x1b[H";
const char* const end = "\x1b[F";
const char* const insert = "\x1b[2~";
const char* const del = "\x1b[3~";
const char* const f1 = "\x1bOP";
const char* const ctrlU = "\x15";

struct Edit {
  const char* name;
  const char* initial;
  int maxLen;
  bool digits;
  bool autoEnter;
  std::string keys;
  const char* result;
};

std::string edited(const Edit& c) {
  std::string text = "(never returned)";
  Script script;
  script.keys(c.keys);
  if (c.keys.ends_with('\x1b')) script.wait(1);  // the pause that makes a last Esc a key of its own
  runOnConsole(script, [&] {
    text = editField(c.initial, c.maxLen, c.digits ? 47 : 31, c.digits ? 58 : 128, c.autoEnter, true);
  });
  return text;
}

TEST(EditField, KeysChangeTheValue) {
  const std::string enter = "\r";
  const Edit cases[] = {
      {"the first key typed replaces the value", "800", 5, true, false, "9" + enter, "9"},
      {"Right first, then a digit, inserts it", "800", 5, true, false, right + std::string("9") + enter, "8900"},
      {"a full field takes no insertion", "800", 3, true, false, right + std::string("9") + enter, "800"},
      {"Ctrl-U brings the old value back", "800", 5, true, false, "12" + std::string(ctrlU) + enter, "800"},
      {"Enter alone keeps the value", "800", 5, true, false, enter, "800"},
      {"Esc keeps what was typed", "800", 5, true, false, "12\x1b", "12"},
      {"Delete at the end does nothing", "800", 5, true, false, end + std::string(del) + enter, "800"},
      {"Delete takes the character under the cursor", "800", 5, true, false, del + enter, "00"},
      {"Backspace at the first position does nothing", "800", 5, true, false, "\b" + enter, "800"},
      {"Backspace takes the character before the cursor", "800", 5, true, false, end + std::string("\b") + enter,
       "80"},
      {"DEL from the terminal is Backspace", "800", 5, true, false, end + std::string("\x7f") + enter, "80"},
      {"End goes behind the text", "800", 5, true, false, end + std::string("9") + enter, "8009"},
      {"Home goes back to the start", "800", 5, true, false, end + std::string(home) + "9" + enter, "9800"},
      {"Left moves back one", "800", 5, true, false, end + std::string(left) + "5" + enter, "8050"},
      {"Left at the start stays there", "800", 5, true, false, left + std::string("9") + enter, "9800"},
      {"Insert turns overwrite on", "800", 5, true, false, insert + std::string("12") + enter, "120"},
      {"overwrite goes on past the end up to maxLen", "80", 3, true, false, insert + std::string(end) + "56" + enter,
       "805"},
      {"Insert again turns overwrite off", "800", 5, true, false, insert + std::string(insert) + "1" + enter, "1800"},
      {"typing beyond the end fills the gap with spaces", "8", 5, false, false,
       right + std::string(right) + "x" + enter, "8 x"},
      {"Right stops at maxLen", "8", 3, false, false, right + std::string(right) + right + right + "x" + enter,
       "8 x"},
      {"a refused key still ends the first-key state", "800", 5, true, false, "a9" + enter, "9800"},
      {"an unknown extended key does nothing but end it", "800", 5, true, false, f1 + std::string("9") + enter,
       "9800"},
      {"digits only in a number field", "", 5, true, false, "1a 2-3" + enter, "123"},
      {"codes 32..127 in a text field", "", 5, false, false, "a\x82 b\x01" + enter, "a b"},
      {"auto-enter ends at maxLen", "", 2, false, true, "abc" + enter, "ab"},
      {"auto-enter with a full value ends at any key", "ab", 2, false, true, right, "ab"},
  };
  for (const Edit& c : cases) EXPECT_EQ(edited(c), c.result) << c.name;
}

TEST(EditField, AValueIsABlueBarWithItsTextOneColumnIn) {
  Script script;
  script.check([] {
    EXPECT_EQ(screenText(10, 3, 8), " 800    ");
    for (int column = 10; column <= 17; ++column) EXPECT_EQ(backgroundAt(column, 3), 1) << column;
    EXPECT_EQ(backgroundAt(18, 3), 0) << "maxLen + 2 columns";
    EXPECT_EQ(foregroundAt(11, 3), 15);
    EXPECT_EQ(whereX(), 11);
  });
  script.keys("9").check([] {
    EXPECT_EQ(screenText(10, 3, 8), " 9      ") << "the old value is gone from the screen";
    EXPECT_EQ(whereX(), 12);
  });
  script.keys(std::string(home) + "7").check([] {
    EXPECT_EQ(screenText(10, 3, 8), " 79     ");
    EXPECT_EQ(whereX(), 12);
  });
  script.keys(std::string(end) + del).check([] { EXPECT_EQ(screenText(10, 3, 8), " 79     "); });
  script.keys("\r");
  runOnConsole(script, [] {
    gotoXY(10, 3);
    editField("800", 6, 47, 58, false, true);
    EXPECT_EQ(textAttribute(), 0x0B) << "light cyan on black afterwards";
  });
}

TEST(EditField, AnEmptyValueStartsOneColumnRightOfTheCursor) {
  Script script;
  script.check([] {
    for (int column = 5; column <= 11; ++column) EXPECT_EQ(backgroundAt(column, 2), 1) << column;
    EXPECT_EQ(backgroundAt(12, 2), 0);
    EXPECT_EQ(whereX(), 6);
  });
  script.keys("ab\b").check([] {
    EXPECT_EQ(screenText(5, 2, 7), " a     ");
    EXPECT_EQ(backgroundAt(7, 2), 1) << "the blanked rest keeps the bar";
  });
  script.keys("\r");
  runOnConsole(script, [] {
    gotoXY(5, 2);
    editField("", 5, 31, 128, false, true);
  });
}

TEST(EditField, WaitsWithoutATimeLimit) {
  std::string text;
  Script script;
  script.wait(3600).keys("5\r");
  RunResult run = runOnConsole(script, [&] { text = editField("800", 5, 47, 58, false, true); });
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(text, "5");
}

}  // namespace
