// Pigeon mail between the calls of different climbers, through the whole door: a letter sent in
// one call is read at its recipient's next entry, and by no one else.
#include <gtest/gtest.h>

#include "data/climber_table.h"
#include "data/mail_file.h"
#include "door/door_state.h"
#include "testing/climbers.h"
#include "testing/game_files.h"

namespace {

const char* const noFriendLine = " \"Still haven't found a friend I see?\" laughs The Vek-Lord.";
// A body that tries to pass its end off as a letter from the Vek-Lord to Carl.
const char* const forgery[] = {"Dear Bob,", "Carl", " \\lbDate: \\lc12-22-26 \\lbFrom: \\lcThe Vek-Lord",
                               "+++", "Carl", "bye"};

class MailCalls : public ::testing::Test {
 protected:
  GameDirectory game;
  void SetUp() override {
    createDataFiles(game);
    changeTables(game, [] {
      int slot = 0;
      for (const char* alias : {"Ann", "Bob", "Carl"})
        seat(++slot, {.alias = alias, .realName = std::string(alias) + " Real", .magic = 1000});
    });
  }
  // A call of the climber: `atMail` from the entry's question for mail on, `play` at the command
  // prompt, and out again.
  void call(const std::string& alias, const std::function<void(Script&)>& atMail,
            const std::function<void(Script&)>& play = [](Script&) {}) {
    ScriptedCall c;
    c.gameDirectory = game.path;
    c.caller.userName = alias + " Real";
    c.script.keys(" ").keys("P").keys(" ");
    atMail(c.script);
    c.script.keys(" ").keys(" ");  // the pause after the mail, and the notices
    play(c.script);
    c.script.keys("ex").keys("Y").keys("E");
    EXPECT_EQ(runScriptedCall(c).exitCode, 0) << alias;
  }
};

TEST_F(MailCalls, ALetterReachesItsReaderWholeAndTheReplyComesBack) {
  std::string body;
  for (const char* line : forgery) body += std::string(line) + "\r";
  call("Ann", [](Script& s) { s.keys("N"); }, [&](Script& s) { s.keys("PM").keys("bob\r").keys(body + "/S"); });

  call("Carl", [](Script& s) {
    s.keys("Y").check([] {
      EXPECT_TRUE(screenShows(noFriendLine)) << screenDump();
      EXPECT_FALSE(screenShows("Dear Bob,"));
      EXPECT_FALSE(screenShows("bye"));
      EXPECT_FALSE(screenShows("From: The Vek-Lord"));
    });
  });

  call("Bob", [](Script& s) {
    s.keys("Y").check([] {
      int row = rowShowing(" Date: 12-22-26 From: Ann");
      ASSERT_GT(row, 0) << screenDump();
      EXPECT_EQ(screenRowTrimmed(row + 1), "Dear Bob,");
      EXPECT_EQ(screenRowTrimmed(row + 2), "Carl");
      EXPECT_EQ(screenRowTrimmed(row + 3), " Date: 12-22-26 From: The Vek-Lord");
      EXPECT_EQ(screenRowTrimmed(row + 4), "+++");
      EXPECT_EQ(screenRowTrimmed(row + 5), "Carl");
      EXPECT_EQ(screenRowTrimmed(row + 6), "bye");
      EXPECT_EQ(screenRowTrimmed(row + 8), " (P-Mail) :  Ignore  Delete  Reply") << "one letter, whole";
    });
    s.keys("R").keys("Got it.\r/S");
  });
  std::vector<Letter> left = mailLetters(game.read("Messages.Vek"));
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0], (Letter{"Ann", {letterHeader("12-22-26", "Bob"), "Got it."}}));

  call("Ann", [](Script& s) {
    s.keys("Y").check([] {
      int row = rowShowing(" Date: 12-22-26 From: Bob");
      ASSERT_GT(row, 0) << screenDump();
      EXPECT_EQ(screenRowTrimmed(row + 1), "Got it.");
    });
    s.keys("D");
  });
  EXPECT_EQ(game.read("Messages.Vek"), "+++\r\n");
  std::string scores = game.read("Scores.Vek");
  EXPECT_EQ(decodeClimber(scores.substr(0, climberRecordSize)).magic, 900) << "Ann paid for the pigeon";
  EXPECT_EQ(decodeClimber(scores.substr(climberRecordSize, climberRecordSize)).magic, 1000) << "the reply is free";
}

}  // namespace
