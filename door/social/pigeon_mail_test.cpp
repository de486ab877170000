#include "door/social/pigeon_mail.h"

#include <gtest/gtest.h>

#include "console/colours.h"
#include "data/climber_table.h"
#include "data/mail_file.h"
#include "door/door_state.h"
#include "door/session/status_panel.h"
#include "testing/climbers.h"
#include "testing/game_files.h"

namespace {

const char* const annsHeader = " \\lbDate: \\lc12-22-26 \\lbFrom: \\lcAnn";
const char* const editorBar = "  VH Pigeon Mail  -  15 Lines Maximum  -  Press '/' on new line for commands  ";

class PigeonMail : public ::testing::Test {
 protected:
  GameDirectory game;
  ClimberRecord ann;
  void SetUp() override { createDataFiles(game); }

  // Ann (slot 1, 10 turns) sends with the keys, from the lower panel as the turn loop leaves it;
  // Bob is in slot 2.
  void send(const Script& script, int32_t magic = 1000) {
    inGame(game, [&] {
      ClimberRecord& me = playAsNewClimber("Ann");
      me.magic = magic;
      me.turns = 10;
      seat(2, {.alias = "Bob"});
      drawStatusPanel();
      pigeonMail();
      ann = door->climbers[1];
    }, script);
  }
  void send(const std::string& keys) { send(Script().keys("bob\r").keys(keys)); }
  // The body lines of the one letter to Bob, or none when nothing was sent.
  std::vector<std::string> sentBody() {
    std::vector<Letter> letters = mailLetters(game.read("Messages.Vek"));
    if (letters.empty()) return {};
    EXPECT_EQ(letters.size(), 1u);
    EXPECT_EQ(letters[0].recipient, "Bob");
    EXPECT_EQ(letters[0].lines[0], annsHeader);
    return {letters[0].lines.begin() + 1, letters[0].lines.end()};
  }
};

TEST_F(PigeonMail, NoLetterWithoutAPigeonOrARecipient) {
  const struct {
    const char* name;
    int32_t magic;
    const char* keys;
    int16_t turnsAfter;  // 10 before; the turn loop has taken one
    int row;             // of the upper panel's message, or 0
    int column;
    int colour;
    const char* message;
  } cases[] = {
      {"99 magic", 99, "", 11, 8, 5, colour::lightGreen,
       " \"You can't even afford a pigeon?\?\?!\" motions the Vek-Lord. "},
      {"no name", 1000, "\r", 11, 0, 0, 0, nullptr},
      {"no one found, then no name", 1000, "zed\r\r", 11, 0, 0, 0, nullptr},
      {"her own name", 1000, "ANN\r", 10, 8, 5, colour::lightBlue,
       " \"Listen, I understand you've been having mental problems.... but do"},
      {"her own name, the second line", 1000, "ann\r", 10, 9, 6, colour::lightBlue,
       " you really need to talk to yourself?\" laughs the Vek Lord."},
  };
  for (const auto& c : cases) {
    send(Script().keys(c.keys), c.magic);
    EXPECT_EQ(ann.turns, c.turnsAfter) << c.name;
    EXPECT_EQ(ann.magic, c.magic) << c.name;
    EXPECT_EQ(game.read("Messages.Vek"), "+++\r\n") << c.name;
    if (c.message) {
      EXPECT_EQ(screenText(c.column, c.row, static_cast<int>(std::string(c.message).size())), c.message)
          << c.name << "\n" << screenDump();
      EXPECT_EQ(foregroundAt(c.column + 1, c.row), c.colour) << c.name;
    }
  }
}

TEST_F(PigeonMail, TheRecipientIsAskedForAgainUntilFound) {
  Script script;
  script.keys("zed\r").check([] {
    int row = rowShowing(" Climber not found! ");
    ASSERT_GT(row, 0) << screenDump();
    EXPECT_EQ(screenRowTrimmed(row - 1), "") << "an empty line before it";
    EXPECT_EQ(foregroundAt(2, row), colour::red);
    EXPECT_TRUE(blinkAt(2, row));
    EXPECT_EQ(screenRowTrimmed(row + 2), " Who do you want to send a message to (?=List) :");
  });
  script.keys("b\r").check([] { EXPECT_TRUE(screenShows(" Do you mean Bob? ")) << screenDump(); });
  script.keys("Y").keys("hi\r/S");
  send(script);
  EXPECT_EQ(sentBody(), (std::vector<std::string>{"hi"}));
  EXPECT_EQ(ann.magic, 900);
  EXPECT_EQ(ann.turns, 10) << "the turn stays spent";
}

TEST_F(PigeonMail, ThePigeonIsPaidForWhenTheLetterGoesNowhere) {
  const struct {
    const char* name;
    const char* keys;
  } cases[] = {
      {"aborted", "a line\r/A"},
      {"saved without a line", "/S"},
      {"continued, then saved without a line", "/C/S"},
  };
  for (const auto& c : cases) {
    game.write("Messages.Vek", "+++\r\n");
    send(c.keys);
    EXPECT_EQ(ann.magic, 900) << c.name;
    EXPECT_EQ(game.read("Messages.Vek"), "+++\r\n") << c.name;
  }
}

TEST_F(PigeonMail, WhatTheEditorStores) {
  const std::string a76(76, 'a');
  const struct {
    const char* name;
    std::string keys;  // then "/S" on a new row
    std::vector<std::string> body;
  } cases[] = {
      {"80 characters without a space", std::string(80, 'a') + "\r", {a76, "aaaa"}},
      {"the last word goes down with the wrap", std::string(70, 'w') + " abcdefgh\r", {std::string(70, 'w') + " ", "abcdefgh"}},
      {"a space as the 76th character", std::string(75, 'w') + " x\r", {std::string(75, 'w') + " ", "x"}},
      {"the wrap point of a space taken back", std::string(60, 'w') + " \b" + std::string(20, 'v') + "\r",
       {std::string(60, 'w') + std::string(16, 'v'), "vvvv"}},
      {"\"/\" after other text", "a/b\r", {"a/b"}},
      {"an empty row is a space", "\rx\r", {" ", "x"}},
      {"backspace", "abc\b\bd\r\b\r", {"ad", " "}},
      {"continue after \"/\"", "/Cgo on\r", {"go on"}},
      {"colour codes and CP437 glyphs stay", "\\lrRed\\lc \xE1\xFE\r", {"\\lrRed\\lc \xE1\xFE"}},
      {"a line \"+++\" cannot close the letter", "+++\rBob\r", {"+++ ", "Bob"}},
      {"arrows, Delete and F1 store nothing", "a\x1b[D\x1b[3~\x1b[A\x1bOPb\r", {"ab"}},
      {"control bytes and 255 store nothing", "a\x01\x07\x09\xFF" "b\r", {"ab"}},
  };
  for (const auto& c : cases) {
    game.write("Messages.Vek", "+++\r\n");
    send(c.keys + "/S");
    EXPECT_EQ(sentBody(), c.body) << c.name;
  }
}

TEST_F(PigeonMail, EscStoresNothing) {
  send(Script().keys("bob\r").keys("a").esc().keys("b\r/S"));
  EXPECT_EQ(sentBody(), (std::vector<std::string>{"ab"}));
}

TEST_F(PigeonMail, TheEditorHasItsBarAndWrapsOnScreen) {
  Script script;
  script.keys("bob\r").check([] {
    EXPECT_EQ(screenText(1, 11, 78), editorBar) << screenDump();
    EXPECT_EQ(foregroundAt(3, 11), colour::lightCyan);
    EXPECT_EQ(backgroundAt(3, 11), colour::blue);
    EXPECT_EQ(screenRowTrimmed(12), "") << "the lower panel cleared for the letter";
  });
  script.keys(std::string(70, 'w') + " abcdefgh").check([] {
    EXPECT_EQ(screenRowTrimmed(12), std::string(70, 'w')) << screenDump();
    EXPECT_EQ(screenRowTrimmed(13), "abcdefgh");
    EXPECT_EQ(foregroundAt(1, 13), colour::cyan);
  });
  script.keys("\r/").check([] {
    EXPECT_EQ(screenRowTrimmed(14), " Save  Abort  Continue") << screenDump();
  });
  send(script.keys("S"));
  EXPECT_EQ(screenRowTrimmed(14), "Message Saved!") << screenDump();
  EXPECT_EQ(foregroundAt(1, 14), colour::lightCyan);
  EXPECT_EQ(screenRowTrimmed(11), "") << "the bar goes with the editor";
}

TEST_F(PigeonMail, FifteenLinesAreTheMost) {
  std::string fifteen;
  std::vector<std::string> body;
  for (int n = 1; n <= 15; ++n) {
    fifteen += "line " + std::to_string(n) + "\r";
    body.push_back("line " + std::to_string(n));
  }
  const struct {
    const char* name;
    std::string keys;
    std::vector<std::string> body;
    const char* closing;
    int colour;
  } cases[] = {
      {"saved", fifteen + "xS", body, "Message Saved!", colour::cyan},
      {"an extended key brings the choice, its scan code none", fifteen + "\x1b[3~S", body, "Message Saved!",
       colour::cyan},
      {"aborted", fifteen + "xA", {}, "Aborted!", colour::lightRed},
      {"the fifteenth line wrapped", fifteen.substr(0, fifteen.find("line 15")) + std::string(77, 'z') + "S",
       [&] {
         std::vector<std::string> wrapped(body.begin(), body.end() - 1);
         wrapped.push_back(std::string(76, 'z'));
         return wrapped;
       }(),
       "Message Saved!", colour::cyan},
  };
  for (const auto& c : cases) {
    game.write("Messages.Vek", "+++\r\n");
    std::string beforeChoice = c.keys.substr(0, c.keys.size() - 1);
    Script script;
    script.keys("bob\r").keys(beforeChoice).check([] {
      EXPECT_TRUE(screenShows("Maximum Length Reached!   Save  Abort")) << screenDump();
    });
    send(script.keys(c.keys.substr(c.keys.size() - 1)));
    int row = rowShowing(c.closing);
    ASSERT_GT(row, 0) << c.name << "\n" << screenDump();
    EXPECT_EQ(screenRowTrimmed(row), c.closing) << c.name;
    EXPECT_EQ(foregroundAt(1, row), c.colour) << c.name;
    EXPECT_EQ(sentBody(), c.body) << c.name;
  }
}

}  // namespace
