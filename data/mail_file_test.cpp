#include "data/mail_file.h"

#include <gtest/gtest.h>

#include "data/text_file.h"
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
  game.write("Messages.Vek", mailText({{"Bob", {annsHeader, "hi"}}, {"Carl", {annsHeader, "yo"}}}));
  game.write("Swap.Vek", "a copy a rewrite left behind, longer than the new content");
  inGame(game, [] {
    MailSearch search;
    startMailSearch(search, "Bob");
    Letter found;
    ASSERT_TRUE(nextLetterFor(search, found));
    deleteFoundLetter(search);
  });
  EXPECT_EQ(game.read("Messages.Vek"), std::string("+++\r\nCarl\r\n") + annsHeader + "\r\nyo\r\n+++\r\n");
  EXPECT_FALSE(game.exists("Swap.Vek")) << "it became the new Messages.Vek";
  game.remove("Messages.Vek");
  inGame(game, [] {
    MailSearch search;
    startMailSearch(search, "Carl");
    Letter found;
    EXPECT_FALSE(nextLetterFor(search, found));
  });
  EXPECT_EQ(game.read("Messages.Vek"), "+++\r\n") << "made again, as start-up makes it";
}

// A search finds the climber's letters in the file's order; each one deleted or answered leaves the
// file as its letters with that change, written by the rules, whatever the file was like: line
// feeds alone, no opening line, the end inside a letter, a body line that is the alias, lines
// longer than a piece of the file, a CR at the end of a piece.
TEST(MailFile, ASearchChangesOneLetterAtATimeAndKeepsAllTheOthers) {
  // A line end's CR on the last byte of the first piece of `piece` bytes, and a CR of the text on
  // the last byte of the second, for the pieces a reader may take.
  auto returnsAtPieceEnds = [](size_t piece) {
    return "+++\r\nCarl\r\n" + std::string(piece - 12, 'p') + "\r\n+++\r\nBob\r\nH\r\n" + std::string(piece - 15, 'q') +
           "\r\r\n+++\r\nBob\r\nH\r\n+++\r\n";
  };
  const struct {
    const char* name;
    std::string text;
    std::string choices;  // for each letter to Bob found: Ignore, Delete or Reply
  } cases[] = {
      {"letters as they are sent", mailText({{"Bob", {annsHeader, "one"}}, {"Carl", {annsHeader, "x"}},
                                             {"Bob", {annsHeader, "two"}}, {"Bob", {annsHeader, "three"}}}),
       "DRI"},
      {"line feeds alone, no opening line, a \"+++\" too many",
       "Bob\nH1\nhi\n+++\n+++\nCarl\nH2\nyo\n+++\nBob\nH3\r\nyes\r\n+++", "RD"},
      {"a body line that is the alias", "+++\r\nCarl\r\nH\r\nBob\r\n+++\r\nBob\r\nH\r\nreal\r\n+++\r\n", "D"},
      {"the end inside the last letter", "+++\r\nBob\r\nH1\r\nfirst\r\n+++\r\nBob\r\nH2\r\nhalf a li", "ID"},
      {"lines longer than a piece", "+++\r\nCarl\r\nH\r\n" + std::string(200000, 'c') + "\r\n+++\r\nBob\r\nH\r\n" +
                                        std::string(70000, 'b') + "\r\n+++\r\nBob\r\nH\r\nlast\r\n+++\r\n",
       "RD"},
      {"a CR at the end of a 64 KB piece", returnsAtPieceEnds(64 << 10), "ID"},
      {"a CR at the end of a 256 KB piece", returnsAtPieceEnds(256 << 10), "ID"},
      {"a CR at the end of a 1 MB piece", returnsAtPieceEnds(1 << 20), "ID"},
      {"no letter for him", mailText({{"Carl", {annsHeader, "x"}}}), ""},
      // What comes before the letter is copied as it is only when it is as the game writes it.
      {"as written up to the letter, line feeds alone after it",
       mailText({{"Carl", {annsHeader, "x"}}, {"Bob", {annsHeader, "y"}}}) + "Dan\nH\nz\n+++\nBob\nH\nw\n", "DR"},
      {"a line feed alone before the letter", "+++\r\nCarl\nH\r\nx\r\n+++\r\nBob\r\nH\r\ny\r\n+++\r\n", "R"},
      {"a stray \"+++\" before the letter", "+++\r\n+++\r\nCarl\r\nH\r\nx\r\n+++\r\nBob\r\nH\r\ny\r\n+++\r\n", "D"},
      {"no opening line before the letter", "Carl\r\nH\r\nx\r\n+++\r\nBob\r\nH\r\ny\r\n+++\r\n", "D"},
      {"the letter first of all", "Bob\r\nH\r\nx\r\n+++\r\nCarl\r\nH\r\ny\r\n+++\r\n", "R"},
  };
  for (const auto& c : cases) {
    GameDirectory game;
    createDataFiles(game);
    game.write("Messages.Vek", c.text);
    std::vector<Letter> letters = mailLetters(c.text);
    size_t i = 0;
    std::vector<std::string> fileAfter, expectedAfter;
    inGame(game, [&] {
      MailSearch search;
      startMailSearch(search, "Bob");
      Letter letter;
      for (char choice : c.choices) {
        ASSERT_TRUE(nextLetterFor(search, letter)) << c.name;
        while (letters[i].recipient != "Bob") ++i;
        EXPECT_EQ(letter.lines.front(), letters[i].lines.front().substr(0, longestTextLine)) << c.name;
        if (choice == 'I') {
          ++i;
          continue;
        }
        if (choice == 'D') {
          deleteFoundLetter(search);
          letters.erase(letters.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
          Letter answer = newLetter("Ann", "Bob", {"An answer."});
          answerFoundLetter(search, answer);
          letters[i++] = answer;
        }
        fileAfter.push_back(game.read("Messages.Vek"));
        expectedAfter.push_back(mailText(letters));
      }
      EXPECT_FALSE(nextLetterFor(search, letter)) << c.name << ": a letter to Bob left unfound";
    });
    ASSERT_EQ(fileAfter.size(), expectedAfter.size());
    for (size_t k = 0; k < fileAfter.size(); ++k)
      EXPECT_TRUE(fileAfter[k] == expectedAfter[k]) << c.name << ", after change " << k + 1;
    if (c.choices.find_first_of("DR") == std::string::npos) {
      EXPECT_EQ(game.read("Messages.Vek"), c.text) << c.name;
    }
    EXPECT_FALSE(game.exists("Swap.Vek")) << c.name;
  }
}

// A letter is added after what the file's last bytes show, however large the file.
TEST(MailFile, ALetterIsAddedToALargeFileAfterItsEnd) {
  GameDirectory game;
  createDataFiles(game);
  std::vector<Letter> letters;
  for (int n = 0; n < 20000; ++n) letters.push_back({"Carl", {annsHeader, "Letter " + std::to_string(n)}});
  std::string text = mailText(letters);
  text.resize(text.size() - 2);  // the last "+++" without its line end
  game.write("Messages.Vek", text);
  inGame(game, [] { appendLetter(newLetter("Bob", "Ann", {"hi"})); });
  EXPECT_TRUE(game.read("Messages.Vek") == text + "\r\nBob\r\n" + annsHeader + "\r\nhi\r\n+++\r\n");
}

}  // namespace
