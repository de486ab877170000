#include "editor/field_menu.h"

#include <gtest/gtest.h>

#include "console/console.h"
#include "editor/editor_state.h"
#include "testing/session_harness.h"

namespace {

const std::vector<std::string> items{"1. Apple", "2. Banana split", "3. Cherry"};

// Each test in a run of the editor of its own, which the menus read their cursor from.
class FieldMenu : public ::testing::Test {
 protected:
  EditorState sysopRun;
};

struct Choice {
  const char* name;
  int menuCursor;
  const char* keys;
  char result;
};

char chosen(const Choice& c, const std::vector<std::string>& menu = items, const std::string& hotKeys = "123") {
  char result = 0;
  Script script;
  script.keys(c.keys);
  if (std::string_view(c.keys).ends_with('\x1b')) script.wait(1);  // the pause that makes a last Esc a key
  editor->menuCursor = c.menuCursor;
  runOnConsole(script, [&] {
    gotoXY(5, 3);
    result = fieldMenu(menu, hotKeys, 5);
  });
  return result;
}

TEST_F(FieldMenu, KeysMoveTheBarAndChoose) {
  const Choice cases[] = {
      {"Enter takes the highlighted item", 1, "\r", '1'},
      {"it opens on the menu cursor", 2, "\r", '2'},
      {"a menu cursor outside the items opens on the first", 0, "\r", '1'},
      {"the down arrow steps down", 1, "\x1b[B\r", '2'},
      {"the down arrow on the last wraps to the first", 3, "\x1b[B\r", '1'},
      {"the up arrow on the first wraps to the last", 1, "\x1b[A\r", '3'},
      {"Space steps down", 2, " \r", '3'},
      {"Backspace steps up", 2, "\b\r", '1'},
      {"a hot key takes its item at once", 1, "3", '3'},
      {"Esc returns Q without choosing", 1, "\x1b", 'Q'},
      {"a key that is no hot key does nothing", 1, "xq\r", '1'},
      {"left and right arrows do nothing", 1, "\x1b[C\x1b[D\r", '1'},
  };
  for (const Choice& c : cases) EXPECT_EQ(chosen(c), c.result) << c.name;
}

TEST_F(FieldMenu, LetterHotKeysAreTakenInEitherCase) {
  Choice lower{"lower case", 1, "b", 'B'};
  EXPECT_EQ(chosen(lower, {"Alpha", "Beta"}, "AB"), 'B');
}

TEST_F(FieldMenu, DoesNotMoveTheMenuCursor) {
  chosen({"down then Enter", 1, "\x1b[B\r", '2'});
  EXPECT_EQ(editor->menuCursor, 1);
}

TEST_F(FieldMenu, TheBarIsAsWideAsTheLongestItemAndMoves) {
  Script script;
  script.check([] {
    EXPECT_EQ(screenText(5, 4, 15), "2. Banana split");
    EXPECT_EQ(foregroundAt(5, 4), 11) << "items in light cyan";
    EXPECT_EQ(screenText(4, 3, 17), " 1. Apple        ");
    for (int column = 4; column <= 20; ++column) EXPECT_EQ(backgroundAt(column, 3), 1) << column;
    EXPECT_EQ(backgroundAt(21, 3), 0) << "the longest item + 2";
    EXPECT_EQ(foregroundAt(5, 3), 15);
  });
  script.keys("\x1b[B").check([] {
    for (int column = 4; column <= 20; ++column) {
      EXPECT_EQ(backgroundAt(column, 3), 0) << column;
      EXPECT_EQ(backgroundAt(column, 4), 1) << column;
    }
    EXPECT_EQ(foregroundAt(5, 3), 11);
  });
  script.keys("\x1b[B").check([] {
    for (int column = 4; column <= 20; ++column) EXPECT_EQ(backgroundAt(column, 5), 1) << "the short one too";
  });
  script.keys("\r");
  runOnConsole(script, [] {
    gotoXY(5, 3);
    fieldMenu(items, "123", 5);
  });
}

TEST_F(FieldMenu, WaitsWithoutATimeLimit) {
  char result = 0;
  RunResult run = runOnConsole(Script().wait(3600).keys("2"), [&] { result = fieldMenu(items, "123", 5); });
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(result, '2');
}

}  // namespace
