#include "console/console.h"

#include <gtest/gtest.h>

#include "console/colours.h"
#include "console/layout.h"
#include "console/terminal.h"
#include "testing/session_harness.h"

namespace {

class ConsoleTest : public ::testing::Test {
 protected:
  Terminal fresh;
};

TEST_F(ConsoleTest, WritingPastTheRightEdgeWrapsInsideTheWindow) {
  setWindow(11, 3, 20, 5);
  writeText("0123456789ABC");
  EXPECT_EQ(screenText(11, 3, 10), "0123456789");
  EXPECT_EQ(screenText(11, 4, 3), "ABC");
  EXPECT_EQ(whereX(), 4);
  EXPECT_EQ(whereY(), 2);
}

TEST_F(ConsoleTest, WritingPastTheBottomScrollsTheWindowOnly) {
  writeText("outside above");
  setWindow(1, 12, 80, 14);
  textBackground(colour::blue);
  writeLine("one");
  writeLine("two");
  writeLine("three");  // the line end on the last row scrolls
  writeText("four");
  EXPECT_EQ(screenRowTrimmed(1), "outside above");
  EXPECT_EQ(screenRowTrimmed(12), "two");
  EXPECT_EQ(screenRowTrimmed(13), "three");
  EXPECT_EQ(screenRowTrimmed(14), "four");
  EXPECT_EQ(backgroundAt(80, 14), 1) << "the new row takes the current background";
}

TEST_F(ConsoleTest, ClearingTouchesOnlyTheWindow) {
  for (int row = 1; row <= 24; ++row) {
    gotoXY(1, row);
    writeText(std::string(80, 'x').substr(0, 79));
  }
  setWindow(1, 12, 80, 23);
  gotoXY(5, 2);
  clearToEndOfLine();
  EXPECT_EQ(screenRowTrimmed(13), "xxxx");
  clearScreen();
  EXPECT_EQ(screenRowTrimmed(11), std::string(79, 'x'));
  EXPECT_EQ(screenRowTrimmed(12), "");
  EXPECT_EQ(screenRowTrimmed(23), "");
  EXPECT_EQ(screenRowTrimmed(24), std::string(79, 'x'));
  EXPECT_EQ(whereX(), 1);
  EXPECT_EQ(whereY(), 1);
}

TEST_F(ConsoleTest, PlacingTheCursorOutsideTheWindowIsIgnored) {
  setWindow(1, 12, 80, 23);
  gotoXY(7, 3);
  gotoXY(1, 24);
  EXPECT_EQ(whereX(), 7);
  EXPECT_EQ(whereY(), 3);
  gotoXY(81, 1);
  gotoXY(0, 1);
  EXPECT_EQ(whereX(), 7);
}

TEST_F(ConsoleTest, ColoursFollowThePcRules) {
  textBackground(colour::blue);
  textColor(colour::lightRed + colour::blink);  // blinking light red keeps the background
  writeText("A");
  textBackground(colour::black);
  textColor(colour::yellow);
  writeText("B");
  EXPECT_EQ(foregroundAt(1, 1), 12);
  EXPECT_TRUE(blinkAt(1, 1));
  EXPECT_EQ(backgroundAt(1, 1), 1);
  EXPECT_EQ(foregroundAt(2, 1), 14);
  EXPECT_FALSE(blinkAt(2, 1));
}

TEST_F(ConsoleTest, ControlBytesActAsOnThePcAndOthersAreGlyphs) {
  writeText("abc\bd\r>\a\x1b");
  EXPECT_EQ(screenText(1, 1, 4), ">\x1b" "d ");
  writeText("\r\n\x01\x7f");
  EXPECT_EQ(screenText(1, 2, 2), "\x01\x7f");
}

TEST_F(ConsoleTest, LocalOnlyOutputNeverReachesTheCallersScreen) {
  setLocalOnly(true);
  setWindow(1, 25, 80, 25);
  writeText(" status");
  setLocalOnly(false);
  setWindow(1, 1, 80, 24);
  EXPECT_EQ(localRow(25).substr(0, 7), " status");
  EXPECT_EQ(screenRowTrimmed(25), "");
}

TEST_F(ConsoleTest, CentreLineAndClearPanelTop) {
  centreLine("Vekhold");
  EXPECT_EQ(screenRow(1).find("Vekhold"), 37u);  // 40 - 7 div 2 = 37 spaces
  centreLine(std::string(82, 'w'));
  EXPECT_EQ(screenText(1, 2, 2), "ww") << "no spaces when the text is too long";
  setWindow(1, 1, 80, 11);
  gotoXY(1, 5);
  writeText("keep?");
  gotoXY(1, 4);
  clearPanelTop();
  EXPECT_EQ(screenRowTrimmed(1), "");
  EXPECT_EQ(screenRowTrimmed(5), "keep?");
  EXPECT_EQ(whereX(), 1);
  EXPECT_EQ(whereY(), 2);
}

}  // namespace
