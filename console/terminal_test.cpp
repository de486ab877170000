// A terminal starts blank and unknown, whatever the one before it drew, and the one before is in
// use again once it goes.
#include "console/terminal.h"

#include <gtest/gtest.h>

#include "console/ansi_parser.h"
#include "console/colours.h"
#include "console/console.h"
#include "console/input.h"

namespace {

const WaitHooks quietHooks{[] {}, [] {}, [] {}};

TEST(Terminal, ANewTerminalIsFreshAndTheOneBeforeComesBackAfterIt) {
  EXPECT_FALSE(terminalInUse()) << "no terminal between tests";
  Terminal outer;
  textColor(colour::yellow);
  setWindow(5, 5, 20, 10);
  writeText("left over");
  writeAnsi("\x1b[31");  // a sequence cut off in the middle
  configureOutput(true, Charset::utf8);
  installWaitHooks(&quietHooks);
  {
    Terminal inner;
    EXPECT_EQ(&terminal(), &inner);
    const ConsoleState& c = inner.console;
    EXPECT_EQ(c.attr, 0x07);
    EXPECT_EQ(c.window.top, 1);
    EXPECT_EQ(c.window.bottom, 24) << "row 25 is the status bar's";
    EXPECT_EQ(c.window.left, 1);
    EXPECT_EQ(c.window.right, 80);
    EXPECT_EQ(whereX(), 1);
    EXPECT_EQ(whereY(), 1);
    EXPECT_EQ(cellAt(c.callerScreen, 5, 5), Cell{});
    EXPECT_EQ(inner.ansi.state, AnsiParser::State::ground);
    EXPECT_FALSE(inner.showLocal);
    EXPECT_EQ(inner.charset, Charset::cp437);
    EXPECT_EQ(inner.hooks, nullptr);
    EXPECT_FALSE(inner.shadow.known) << "nothing is known of what the terminal shows";
    writeAnsi("m*");
    EXPECT_EQ(cellAt(c.callerScreen, 1, 1).glyph, 'm') << "the other terminal's sequence is not continued";
  }
  EXPECT_EQ(&terminal(), &outer);
  EXPECT_EQ(outer.hooks, &quietHooks);
  EXPECT_EQ(cellAt(outer.console.callerScreen, 5, 5).glyph, 'l') << "the interrupted terminal is as it was";
}

}  // namespace
