#include "door/social/new_mail.h"

#include <gtest/gtest.h>

#include "console/colours.h"
#include "data/climber_table.h"
#include "data/mail_file.h"
#include "door/door_state.h"
#include "testing/game_files.h"

namespace {

const char* const question = " Do you wish to search for new mail? ";
const char* const noFriend = " \"Still haven't found a friend I see?\" laughs The Vek-Lord.";
const char* const choices = " (P-Mail) :  Ignore  Delete  Reply";

// Keys typed one by one, each when the door waits: a key typed ahead while a letter is drawn
// would stop the drawing, and be taken by it.
Script typed(const std::string& keys, Script script = {}) {
  for (char key : keys) script.keys(std::string(1, key));
  return script;
}

std::string header(const std::string& sender) { return letterHeader("12-21-26", sender); }

// Two letters to Bob with one to Carl between them.
const std::vector<Letter> threeLetters{{"Bob", {header("Ann"), "one"}},
                                       {"Carl", {header("Ann"), "for Carl"}},
                                       {"Bob", {header("Dan"), "two", "\\lrlines"}}};

class NewMail : public ::testing::Test {
 protected:
  GameDirectory game;
  void SetUp() override { createDataFiles(game); }

  // Bob, at the entry, with the mail file holding `letters` (written by the rules).
  void read(const std::vector<Letter>& letters, const Script& script) { read(mailText(letters), script); }
  void read(const std::string& file, const Script& script) {
    game.write("Messages.Vek", file);
    inGame(game, [] {
      playAsNewClimber("Bob");
      readNewMail();
    }, script);
  }
  int readToItsEnd(const std::vector<Letter>& letters, const Script& script) {
    game.write("Messages.Vek", mailText(letters));
    return inGameToItsEnd(game, [] {
      playAsNewClimber("Bob");
      readNewMail();
    }, script);
  }
  std::vector<Letter> lettersLeft() { return mailLetters(game.read("Messages.Vek")); }
};

TEST_F(NewMail, NoSearchTouchesNothing) {
  read(threeLetters, Script().keys("N"));
  EXPECT_TRUE(screenShows(question)) << screenDump();
  EXPECT_FALSE(screenShows("one"));
  EXPECT_FALSE(screenShows(noFriend));
  EXPECT_EQ(game.read("Messages.Vek"), mailText(threeLetters));
}

TEST_F(NewMail, NoLetterForHimIsLaughedAt) {
  std::vector<Letter> others{{"Carl", {header("Ann"), "Bob"}}, {"Bobby", {header("Ann"), "hi"}}};
  read(others, Script().keys("Y"));
  int row = rowShowing(noFriend);
  ASSERT_GT(row, 0) << screenDump();
  EXPECT_EQ(screenRowTrimmed(row + 1), "");
  EXPECT_FALSE(screenShows("hi"));
  EXPECT_EQ(game.read("Messages.Vek"), mailText(others));
}

TEST_F(NewMail, ALetterIsShownWithItsColours) {
  Script script;
  script.keys("Y").check([] {
    int row = rowShowing(" Date: 12-21-26 From: Ann");
    ASSERT_GT(row, 0) << screenDump();
    EXPECT_EQ(foregroundAt(2, row), colour::lightBlue);
    EXPECT_EQ(foregroundAt(8, row), colour::lightCyan);
    EXPECT_EQ(screenRowTrimmed(row + 1), "one");
    EXPECT_EQ(foregroundAt(1, row + 1), colour::lightCyan);
    EXPECT_EQ(screenRowTrimmed(row + 2), "");
    EXPECT_EQ(screenRowTrimmed(row + 3), choices);
  });
  script.keys("I").check([] {
    int row = rowShowing(" Date: 12-21-26 From: Dan");
    ASSERT_GT(row, 0) << screenDump();
    EXPECT_EQ(screenRowTrimmed(row - 1), "");
    EXPECT_EQ(screenRowTrimmed(row - 2), choices) << "two line ends after the choice";
    EXPECT_EQ(screenRowTrimmed(row + 2), "lines");
    EXPECT_EQ(foregroundAt(1, row + 2), colour::lightRed);
    EXPECT_FALSE(screenShows("for Carl"));
  });
  read(threeLetters, script.keys("I"));
  EXPECT_FALSE(screenShows(noFriend));
}

TEST_F(NewMail, EachLetterIsKeptDeletedOrAnswered) {
  const Letter reply{"Ann", {letterHeader("12-22-26", "Bob"), "thanks"}};
  const struct {
    const char* name;
    const char* keys;
    std::vector<Letter> left;
  } cases[] = {
      {"both kept", "II", threeLetters},
      {"the first deleted", "DI", {threeLetters[1], threeLetters[2]}},
      {"the last deleted", "ID", {threeLetters[0], threeLetters[1]}},
      {"the first answered, in its place", "Rthanks\r/SI", {reply, threeLetters[1], threeLetters[2]}},
      {"an answer aborted: the letter is gone all the same", "R/AI", {threeLetters[1], threeLetters[2]}},
      {"an answer saved empty", "I" "R/S", {threeLetters[0], threeLetters[1]}},
  };
  for (const auto& c : cases) {
    read(threeLetters, typed(c.keys, typed("Y")));
    EXPECT_EQ(lettersLeft(), c.left) << c.name;
    EXPECT_FALSE(game.exists("Swap.Vek")) << c.name;
  }
  read(threeLetters, typed("YII"));
  EXPECT_EQ(game.read("Messages.Vek"), mailText(threeLetters)) << "kept byte for byte";
}

TEST_F(NewMail, TheAnswerIsWrittenUnderItsBar) {
  Script script;
  script.keys("Y").keys("R").check([] {
    int row = rowShowing("  VH Pigeon Mail  -  15 Lines Maximum  -  Press '/' on new line for commands");
    ASSERT_GT(row, 0) << screenDump();
    EXPECT_EQ(backgroundAt(3, row), colour::blue);
    EXPECT_EQ(screenRowTrimmed(row - 2), choices) << "two line ends after the choice";
  });
  read(threeLetters, typed("ok\r/SI", script));
  EXPECT_EQ(lettersLeft()[0], (Letter{"Ann", {letterHeader("12-22-26", "Bob"), "ok"}}));
}

TEST_F(NewMail, LettersTheFileHoldsBadlyAreShownAsFarAsTheyGo) {
  std::vector<std::string> long17{header("Ann")};
  for (int n = 1; n <= 17; ++n) long17.push_back("body " + std::to_string(n));
  std::string file = mailText({{"Bob", long17}}) + "Bob\r\n" + header("Dan") + "\r\nno end";
  Script script;
  script.keys("Y").check([] {
    EXPECT_TRUE(screenShows("body 16")) << screenDump();
    EXPECT_FALSE(screenShows("body 17")) << "a header and 16 lines at most";
  });
  script.keys("I").check([] { EXPECT_TRUE(screenShows("no end")) << screenDump(); });
  read(file, script.keys("I"));
  EXPECT_EQ(game.read("Messages.Vek"), file) << "kept as it was";

  read(file, typed("YDI"));
  std::vector<Letter> left = lettersLeft();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0], (Letter{"Bob", {header("Dan"), "no end"}}));
  EXPECT_EQ(game.read("Messages.Vek").substr(game.read("Messages.Vek").size() - 5), "+++\r\n") << "closed";
}

TEST_F(NewMail, AHangUpKeepsEveryLetterNotYetDone) {
  const struct {
    const char* name;
    Script script;
    std::vector<Letter> left;
  } cases[] = {
      {"at the question", Script().hangUp(), threeLetters},
      {"at the first letter", typed("Y").hangUp(), threeLetters},
      {"while answering it", typed("YRthank").hangUp(), threeLetters},
      {"after deleting it", typed("YD").hangUp(), {threeLetters[1], threeLetters[2]}},
      {"after answering it", typed("YRthanks\r/S").hangUp(),
       {{"Ann", {letterHeader("12-22-26", "Bob"), "thanks"}}, threeLetters[1], threeLetters[2]}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(readToItsEnd(threeLetters, c.script), 1) << c.name;
    EXPECT_EQ(lettersLeft(), c.left) << c.name;
  }
}

// A file of any size is searched as it is read: in 20 MB of other climbers' letters, Bob answers
// his first letter, deletes the second and keeps the third, and every other letter is there
// afterwards, byte for byte where it was.
TEST_F(NewMail, ALargeFileIsSearchedReadAnsweredAndDeletedFromWithNothingLost) {
  std::vector<Letter> letters;
  std::string body(60, 'w');
  const size_t count = 20'000'000 / (sizeof "Carl\r\n" + header("Ann").size() + 2 + body.size() + 2 + 5);
  for (size_t n = 0; n < count; ++n) letters.push_back({n % 2 ? "Carl" : "Dan", {header("Ann"), body}});
  const size_t bobs[] = {10, count / 2, count - 3};
  for (size_t k = 0; k < 3; ++k) letters[bobs[k]] = {"Bob", {header(k ? "Dan" : "Ann"), "letter " + std::to_string(k)}};
  std::string file = mailText(letters);
  ASSERT_GT(file.size(), 20'000'000u * 9 / 10);
  Script script = typed("Y");
  script.check([] { EXPECT_TRUE(screenShows("letter 0")) << screenDump(); });
  script = typed("Rthanks\r/S", script);
  script.check([] { EXPECT_TRUE(screenShows("letter 1")) << screenDump(); });
  script = typed("D", script);
  script.check([] { EXPECT_TRUE(screenShows("letter 2")) << screenDump(); });
  read(file, typed("I", script));
  letters[bobs[0]] = {"Ann", {letterHeader("12-22-26", "Bob"), "thanks"}};
  letters.erase(letters.begin() + static_cast<std::ptrdiff_t>(bobs[1]));
  EXPECT_TRUE(game.read("Messages.Vek") == mailText(letters)) << "the other letters as they were";
  EXPECT_FALSE(screenShows(noFriend));
  EXPECT_FALSE(game.exists("Swap.Vek"));
}

}  // namespace
