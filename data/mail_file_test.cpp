#include "data/mail_file.h"

#include <gtest/gtest.h>

#include "testing/game_files.h"

namespace {

const char* const annsHeader = " \\lbDate: \\lc12-22-26 \\lbFrom: \\lcAnn";

TEST(MailFile, ALetterIsFoundByItsPlaceNotByItsWords) {
  const struct {
    const char* name;
    const char* text;
    std::vector<Letter> letters;
  } cases[] = {
      {"two letters as they are sent", "+++\r\nBob\r\nH1\r\nhi\r\n+++\r\nCarl\r\nH2\r\n \r\n+++\r\n",
       {{"Bob", {"H1", "hi"}}, {"Carl", {"H2", " "}}}},
      {"a body line that is someone's alias, and the lines after it",
       "+++\r\nBob\r\nH1\r\nCarl\r\nH2\r\nforged\r\n+++\r\n", {{"Bob", {"H1", "Carl", "H2", "forged"}}}},
      {"a file that ends inside a letter", "+++\r\nBob\r\nH1\r\nhalf a li", {{"Bob", {"H1", "half a li"}}}},
      {"no opening line", "Bob\r\nH1\r\nhi\r\n+++\r\n", {{"Bob", {"H1", "hi"}}}},
      {"line feeds alone, and a \"+++\" too many", "+++\nBob\nH1\nhi\n+++\n+++\nCarl\nH2\nyo\n+++\n",
       {{"Bob", {"H1", "hi"}}, {"Carl", {"H2", "yo"}}}},
      {"no letters", "+++\r\n", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(mailLetters(c.text), c.letters) << c.name;
}

TEST(MailFile, AFileWrittenByTheRulesReadsAndWritesTheSame) {
  std::string text = std::string("+++\r\nBob\r\n") + annsHeader + "\r\nCarl\r\n \r\n\\lrRed\\lc text\r\n+++\r\n" +
                     "Carl\r\n" + annsHeader + "\r\nhi\r\n+++\r\n";
  EXPECT_EQ(mailText(mailLetters(text)), text);
}

TEST(MailFile, ALineOfPlusSignsCannotCloseItsLetter) {
  std::vector<Letter> letters{{"Bob", {annsHeader, "+++", "Carl", "after"}}, {"Carl", {annsHeader, "own"}}};
  std::string text = mailText(letters);
  EXPECT_EQ(text, std::string("+++\r\nBob\r\n") + annsHeader + "\r\n+++ \r\nCarl\r\nafter\r\n+++\r\nCarl\r\n" +
                      annsHeader + "\r\nown\r\n+++\r\n");
  std::vector<Letter> read = mailLetters(text);
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0].lines, (std::vector<std::string>{annsHeader, "+++ ", "Carl", "after"}));
  EXPECT_EQ(read[1].lines, (std::vector<std::string>{annsHeader, "own"}));
}

TEST(MailFile, TheSenderStartsAtCharacter35) {
  EXPECT_EQ(letterHeader("12-22-26", "Ann"), annsHeader);
  EXPECT_EQ(letterSender({"Bob", {annsHeader, "hi"}}), "Ann");
  EXPECT_EQ(letterSender({"Bob", {std::string(34, 'x') + "Mallory Q"}}), "Mallory Q");
  EXPECT_EQ(letterSender({"Bob", {std::string(34, 'x')}}), "");
  EXPECT_EQ(letterSender({"Bob", {}}), "");
}

TEST(MailFile, ALetterIsAddedAfterAClosedLast) {
  const struct {
    const char* name;
    const char* before;  // nullptr: no file
    const char* after;   // before it the letter's lines
  } cases[] = {
      {"after the last letter", "+++\r\nCarl\r\nH\r\nyo\r\n+++\r\n", "+++\r\nCarl\r\nH\r\nyo\r\n+++\r\n"},
      {"a missing file is made first", nullptr, "+++\r\n"},
      {"a last letter left open is closed", "+++\r\nCarl\r\nH\r\nyo\r\n", "+++\r\nCarl\r\nH\r\nyo\r\n+++\r\n"},
      {"a last line without its end", "+++\r\nCarl\r\nH\r\nyo", "+++\r\nCarl\r\nH\r\nyo\r\n+++\r\n"},
      {"an empty file", "", "+++\r\n"},
      // Found by the fuzz target: a CR left without its LF would have joined the end line.
      {"a closing line cut after its CR", "+++\r\nCarl\r\nH\r\n+++\r", "+++\r\nCarl\r\nH\r\n+++\r\n"},
      {"an open letter cut after a CR", "+++\r\nCarl\r\nH\r", "+++\r\nCarl\r\nH\r\n+++\r\n"},
  };
  GameDirectory game;
  createDataFiles(game);
  for (const auto& c : cases) {
    if (c.before) game.write("Messages.Vek", c.before);
    else game.remove("Messages.Vek");
    inGame(game, [] { appendLetter(newLetter("Bob", "Ann", {"hi", "+++"})); });
    EXPECT_EQ(game.read("Messages.Vek"), std::string(c.after) + "Bob\r\n" + annsHeader + "\r\nhi\r\n+++ \r\n+++\r\n")
        << c.name;
  }
}

TEST(MailFile, ARewriteGoesThroughTheSwapFile) {
  GameDirectory game;
  createDataFiles(game);
  game.write("Swap.Vek", "a copy a rewrite left behind, longer than the new content");
  inGame(game, [] { saveMail({{"Bob", {annsHeader, "hi"}}}); });
  EXPECT_EQ(game.read("Messages.Vek"), std::string("+++\r\nBob\r\n") + annsHeader + "\r\nhi\r\n+++\r\n");
  EXPECT_FALSE(game.exists("Swap.Vek")) << "it became the new Messages.Vek";
  game.remove("Messages.Vek");
  std::vector<Letter> letters;
  inGame(game, [&] { letters = loadMail(); });
  EXPECT_TRUE(letters.empty());
  EXPECT_EQ(game.read("Messages.Vek"), "+++\r\n") << "made again, as start-up makes it";
}

}  // namespace
