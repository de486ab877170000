#include "console/input.h"

#include <gtest/gtest.h>

#include "console/colours.h"
#include "console/console.h"
#include "console/terminal.h"
#include "host/connection.h"
#include "host/program_end.h"
#include "testing/caller_screens.h"
#include "testing/session_harness.h"

namespace {

// Hooks that record what the idle loop asked for and end the run with a code of their own.
int refreshes;
void countRefresh() { ++refreshes; }
void endNoInput() { endProgram(71); }
void endCarrier() { endProgram(72); }
const WaitHooks recordingHooks{countRefresh, endNoInput, endCarrier};

RunResult waitWith(Script script, int* key = nullptr) {
  refreshes = 0;
  return runOnConsole(script, [&] {
    installWaitHooks(&recordingHooks);
    int k = waitForKey();
    if (key) *key = k;
  });
}

TEST(WaitForKey, EndsTheCallAfter150SecondsWithoutAKey) {
  EXPECT_EQ(waitWith(Script().wait(151)).exitCode, 71);
  int key = 0;
  EXPECT_EQ(waitWith(Script().wait(149.9).keys("x"), &key).exitCode, 0);
  EXPECT_EQ(key, 'x');
}

TEST(WaitForKey, RefreshesEveryEightSeconds) {
  waitWith(Script().wait(7.9).keys("x"));
  EXPECT_EQ(refreshes, 0);
  waitWith(Script().wait(8.01).keys("x"));
  EXPECT_EQ(refreshes, 1);
  waitWith(Script().wait(100).keys("x"));
  EXPECT_EQ(refreshes, 12);
}

TEST(WaitForKey, EndsTheCallWhenTheCarrierIsLost) {
  EXPECT_EQ(waitWith(Script().wait(3).hangUp()).exitCode, 72);
}

TEST(WaitForKey, EachWaitStartsItsOwnClocks) {
  refreshes = 0;
  RunResult run = runOnConsole(Script().wait(100).keys("a").wait(100).keys("b"), [] {
    installWaitHooks(&recordingHooks);
    EXPECT_EQ(waitForKey(), 'a');
    EXPECT_EQ(waitForKey(), 'b');
  });
  EXPECT_EQ(run.exitCode, 0) << "200 s in all, but never 150 s at one prompt";
}

TEST(WaitForKey, ALoneEscIsAKeyOnlyAfterAPause) {
  int key = 0;
  RunResult run = runOnConsole(Script().keys("\x1b").wait(1).keys("A"), [&] {
    key = waitForKey();
    EXPECT_EQ(waitForKey(), 'A');
  });
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(key, 27);
}

// Before the caller is known to take ANSI he gets the text as it is written, in bytes no BBS on
// the way changes: a lone line feed takes a carriage return before it, and the glyph 255 (a
// non-breaking space) goes as a space, which a relay cannot take for telnet's IAC.
TEST(PlainText, KeepsToTheBytesNoMiddleManChanges) {
  const struct {
    Charset charset;
    const char* text;
    std::string sent;
  } cases[] = {
      {Charset::cp437, "one\ntwo\r\nthree\r\r\n", "one\r\ntwo\r\nthree\r\r\n"},
      {Charset::cp437, "\xFF\xFE\xAF\a\b\x01", " \xFE\xAF\x6F"},
      {Charset::utf8, "one\ntwo\n", "one\r\ntwo\r\n"},
      {Charset::utf8, "\xFF\xFE\xAF", " \xE2\x96\xA0\xC2\xBB"},
  };
  for (const auto& c : cases) {
    RunResult run = runOnConsole(Script(), [&] {
      configureOutput(false, c.charset);
      setPlainTextOutput(true);
      writeText(c.text);
      flushOutput();
    });
    EXPECT_EQ(run.sent, c.sent) << c.text;
    EXPECT_EQ(wireRuleBroken(run.sent), "") << c.text;
  }
}

TEST(WaitForKey, TheCallerSeesTheScreenBeforeEveryWait) {
  Script script;
  script.check([] { EXPECT_EQ(callerTerminalDiffers(bytesSentSoFar()), ""); }).keys("x");
  runOnConsole(script, [] {
    textColor(colour::yellow);
    writeText("Waiting for you");
    waitForKey();
  });
}

TEST(DelayMilliseconds, LetsTimePassWithoutTakingKeys) {
  RunResult run = runOnConsole(Script().keys("k"), [] {
    Centis before = clockCentis();
    delayMilliseconds(600);
    EXPECT_EQ(clockCentis() - before, 60);
    EXPECT_EQ(waitForKey(), 'k') << "the key is still there for the next prompt";
  });
  EXPECT_EQ(run.exitCode, 0);
}

// ---- looking for a key between glyphs ----

struct CountingConnection {
  static int& looks() {
    static int count = 0;
    return count;
  }
  static std::string& typed() {
    static std::string keys;
    return keys;
  }
  static void waitForInput(Centis, std::string& received) {
    ++looks();
    received += typed();
    typed().clear();
  }
  static void sleepUntil(Centis) {}
  static void send(std::string_view) {}
  static bool online() { return true; }
};

// A long text looks for a key after every glyph; the connection is asked again only once time
// has passed or output went out since its last answer, and a key typed meanwhile is found then.
TEST(KeyPressed, AsksTheConnectionOnlyWhenTimeOrOutputMoved) {
  const ConnectionOps counting{CountingConnection::waitForInput, CountingConnection::sleepUntil,
                               CountingConnection::send, CountingConnection::online, nullptr};
  Terminal fresh;
  startVirtualClock({2026, 12, 22, 10, 0, 0, 0});
  installConnection(&counting);
  CountingConnection::looks() = 0;
  EXPECT_FALSE(keyPressed());
  for (int glyph = 0; glyph < 500; ++glyph) {
    writeChar('x');
    EXPECT_FALSE(keyPressed());
  }
  EXPECT_EQ(CountingConnection::looks(), 1) << "no time passed and nothing went out";
  CountingConnection::typed() = "k";
  EXPECT_FALSE(keyPressed()) << "not asked again yet";
  flushOutput();
  EXPECT_TRUE(keyPressed()) << "output went out: asked again";
  EXPECT_EQ(readKey(), 'k');
  EXPECT_FALSE(keyPressed());
  EXPECT_EQ(CountingConnection::looks(), 2);
  advanceVirtualClock(1);
  EXPECT_FALSE(keyPressed());
  EXPECT_EQ(CountingConnection::looks(), 3) << "time passed: asked again";
  installConnection(nullptr);
  installClock(nullptr);
}

}  // namespace
