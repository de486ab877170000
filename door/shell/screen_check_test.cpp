// A whole call checked screen by screen: at every stop of the script, the caller's screens fed
// everything the door has sent so far (through every middle man, on a terminal that wraps late and
// one that wraps at once) must show what the console's model holds, cursor included.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "console/renderer.h"
#include "data/climber_table.h"
#include "data/event_notice.h"
#include "door/door_state.h"
#include "host/random.h"
#include "testing/caller_screens.h"
#include "testing/climbers.h"
#include "testing/game_directory.h"
#include "testing/game_files.h"
#include "testing/session_harness.h"

namespace {

const std::vector<std::string> menuWords = {"Play",        "Yesterdays Log", "Todays Log",
                                            "View Scores", "Climbing Guide", "Exit Game"};

// The menu word shown on the selection's blue, or "" when none is.
std::string highlightedWord() {
  int row = rowShowing("Yesterdays Log  Todays Log");
  if (row == 0) return "";
  std::string text = screenRow(row);
  for (const std::string& word : menuWords) {
    size_t at = text.find(word);
    if (at != std::string::npos && backgroundAt(static_cast<int>(at) + 1, row) == 1) return word;
  }
  return "";
}

TEST(ScreenCheck, TheCallersTerminalFollowsTheModelThroughAWholeCall) {
  const struct {
    const char* name;
    Charset charset;
    const char* setting;
  } cases[] = {
      {"a CP437 client", Charset::cp437, "cp437"},
      {"a UTF-8 client", Charset::utf8, "utf8"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameDirectory game;
    ScriptedCall call;
    call.gameDirectory = game.path;
    call.environment["VEKHOLD_CHARSET"] = c.setting;
    Charset charset = c.charset;
    auto terminalMatches = [charset](const char* where) {
      EXPECT_EQ(callerTerminalDiffers(bytesSentSoFar(), charset), "") << where << "\n" << screenDump();
    };
    call.script
        .check([&] {
          EXPECT_TRUE(screenShows("The Vek-Lord waits at the summit.")) << screenDump();
          terminalMatches("the title");
        })
        .wait(36)  // the pause prompt's hint comes after 35 seconds
        .check([&] {
          EXPECT_TRUE(screenShows("Feel free to press that Space Bar!")) << screenDump();
          terminalMatches("the hint at the pause");
        })
        .keys(" ")
        .check([&] {
          EXPECT_EQ(highlightedWord(), "Play") << screenDump();
          terminalMatches("the opening menu");
        });
    for (size_t step = 1; step < menuWords.size(); ++step) {
      std::string where = "after " + std::to_string(step) + " right arrows";
      call.script.keys("\x1b[C").check([&, step, where] {
        EXPECT_EQ(highlightedWord(), menuWords[step]) << where << "\n" << screenDump();
        terminalMatches(where.c_str());
      });
    }
    call.script.keys("\x1b[C").check([&] {
      EXPECT_EQ(highlightedWord(), "Play") << "the selection wraps around\n" << screenDump();
      terminalMatches("after the selection wrapped");
    });
    call.script.keys("E");
    RunResult result = runScriptedCall(call);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_TRUE(screenShows("Come again, you have ")) << screenDump();
    EXPECT_EQ(callerTerminalDiffers(result.sent, charset), "") << "the last screen\n" << screenDump();
  }
}

// The day's first entry of a climber who has been away: his rest, the question for mail, the page
// of his notices (the header alone when there are none), the lottery, and the status panel drawn
// over all of it: nothing of the pages before is left on the caller's screen.
TEST(ScreenCheck, TheEntrysPagesLeaveNothingBehindThePanel) {
  const std::string topEdge = "     \xDA" + std::string(66, '\xC4') + "\xBF";
  for (const auto& [charset, setting] : {std::pair{Charset::cp437, "cp437"}, std::pair{Charset::utf8, "utf8"}}) {
    for (bool withNotice : {false, true}) {
      std::string label = std::string(setting) + (withNotice ? ", a notice" : ", no notice");
      GameDirectory game;
      createDataFiles(game);
      seat(game, 4, {.alias = "Climber", .realName = "Real Name", .magic = 30000, .daysAway = 1});
      if (withNotice) inGame(game, [] { postEventNotice("Climber", "  Someone passed you a rope.", ""); });
      ScriptedCall call;
      call.gameDirectory = game.path;
      call.environment["VEKHOLD_CHARSET"] = setting;
      call.caller.userName = "Real Name";
      call.draws = {/* no rumour */ 0, /* the rest */ 37, 61, /* no staff given */ 0, 0, 0, 0};
      auto terminalMatches = [&, charset = charset](const char* where) {  // a copy: clang cannot capture a binding
        return [=] {
          EXPECT_EQ(callerTerminalDiffers(bytesSentSoFar(), charset), "") << label << ", " << where << "\n"
                                                                           << screenDump();
        };
      };
      call.script.keys(" ").keys("P").check(terminalMatches("the rest"));
      call.script.keys(" ").check(terminalMatches("the question for mail")).keys("N");
      call.script.keys(" ").check([&] {
        EXPECT_EQ(screenRowTrimmed(1), "  The following has happened since your last game....") << label;
        EXPECT_EQ(rowShowing("Someone passed you a rope.") != 0, withNotice) << label;
      }).check(terminalMatches("the notices"));
      call.script.keys(" ").check(terminalMatches("the lottery's offer")).keys("N").check([&] {
        EXPECT_EQ(screenRow(1).substr(0, 73), topEdge) << label << "\n" << screenDump();
        EXPECT_EQ(screenRowTrimmed(11), "") << label;
      }).check(terminalMatches("the panel"));
      call.script.keys("exY").keys("E");
      EXPECT_EQ(runScriptedCall(call).exitCode, 0) << label;
    }
  }
}

// Calls whose text runs off the bottom of the full window: the staff the overlord gives at a
// newcomer's entry, and a log a little longer than a page. At every stop the screens
// behind every middle man show the model, and the door did scroll the caller's screen.
TEST(ScreenCheck, CallsThatScrollShowTheModelThroughEveryMiddleMan) {
  std::string log;
  for (int line = 1; line <= 27; ++line) log += " The news of the day, line " + std::to_string(line) + "\r\n";
  const struct {
    const char* name;
    std::function<void(const GameDirectory&, ScriptedCall&)> setUp;
    std::vector<std::string> keysAtMenu;
  } cases[] = {
      {"the staff gift at entry", [](const GameDirectory& game, ScriptedCall& call) {
         createDataFiles(game);
         call.draws = {/* no rumour */ 0, /* the newcomer's news */ 0, /* the Staff of Thunder */ 90};
       }, {"P", "Nancy\r", "Y", "F", " ", " ", "N", " ", " ", "EX", "Y"}},
      {"a log longer than a page", [&](const GameDirectory& game, ScriptedCall& call) {
         game.write("TodayNew.Vek", log);
         call.draws = {0};
       }, {"T", "Y", " "}},
  };
  for (const auto& c : cases) {
    for (const auto& [charset, setting] : {std::pair{Charset::cp437, "cp437"}, std::pair{Charset::utf8, "utf8"}}) {
      std::string label = std::string(c.name) + ", " + setting;
      GameDirectory game;
      ScriptedCall call;
      call.gameDirectory = game.path;
      call.environment["VEKHOLD_CHARSET"] = setting;
      c.setUp(game, call);
      call.script.keys(" ");
      for (const std::string& keys : c.keysAtMenu) {
        call.script.keys(keys).check([&, charset = charset] {
          EXPECT_EQ(callerTerminalDiffers(bytesSentSoFar(), charset), "") << label << "\n" << screenDump();
        });
      }
      call.script.keys("E");
      RunResult result = runScriptedCall(call);
      EXPECT_EQ(result.exitCode, 0) << label << "\n" << screenDump();
      EXPECT_EQ(forcedRandomDrawsLeft(), 0u) << label;
      CallerScreens screens(charset);
      sendTheCall(screens, result);
      const ConsoleState& shown = consoleShown();
      EXPECT_EQ(screens.differencesFrom(shown.callerScreen, shown.cursorColumn, shown.cursorRow), "") << label;
      EXPECT_GT(screens.scrollsSent(), 0) << label << ": the text must have been sent as a scroll";
    }
  }
}

}  // namespace
