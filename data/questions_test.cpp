#include "data/questions.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "testing/game_files.h"

namespace {

std::string allCodes() {
  std::string text;
  for (int code = 0; code < 255; ++code) text += static_cast<char>(code);
  return text;
}

TEST(ScrambleText, TwiceGivesTheTextBack) {
  EXPECT_EQ(scrambleText(""), "");
  std::string text = allCodes();
  EXPECT_EQ(scrambleText(scrambleText(text)), text);
  EXPECT_NE(scrambleText("What is the tallest mountain"), "What is the tallest mountain");
}

TEST(ScrambleText, PairsCodesAndKeepsControls) {
  int unchanged = 0;
  for (int code = 32; code <= 254; ++code) {
    std::string once = scrambleText(std::string(1, static_cast<char>(code)));
    ASSERT_EQ(once.size(), 1u);
    uint8_t partner = static_cast<uint8_t>(once[0]);
    EXPECT_GE(partner, 32) << code;
    EXPECT_LE(partner, 254) << code;
    unchanged += partner == code;
  }
  EXPECT_EQ(unchanged, 1) << "223 codes pair up with one left over";
  std::string controls = "\x01\t\r\n\x1f";
  EXPECT_EQ(scrambleText(controls), controls);
}

TEST(ScrambleText, Code255IsDropped) {
  EXPECT_EQ(scrambleText(std::string("a\xFF" "b\xFF")).size(), 2u);
}

TEST(QuestionRecord, QuestionAndAnswerAtTheirOffsets) {
  std::string r = encodeQuestion({"abc", std::string(120, 'z')});
  ASSERT_EQ(r.size(), 202u);
  EXPECT_EQ(r.substr(0, 4), "\x03" "abc");
  EXPECT_EQ(r[101], '\x64');
  EXPECT_EQ(decodeQuestion(r).answer, std::string(100, 'z'));
}

TEST(QuestionImport, LinesAlternateQuestionAndAnswer) {
  std::string text = "First question?\r\nOne\r\nSecond\r\nTwo\r\n" + std::string(120, 'q') + "\r\n";
  EXPECT_EQ(announcedQuestionCount(text), 2u);
  std::vector<QuestionRecord> records = questionsFromText(text);
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(scrambleText(records[0].question), "First question") << "one trailing ? goes";
  EXPECT_EQ(scrambleText(records[0].answer), "One");
  EXPECT_EQ(scrambleText(records[1].question), "Second");
  EXPECT_EQ(scrambleText(records[2].question), std::string(100, 'q'));
  EXPECT_EQ(records[2].answer, "") << "an odd last line has no answer";
  EXPECT_EQ(scrambleText(scrambledQuestion("Why??", "x").question), "Why?");
}

TEST(QuestionImport, FaultsOfAShippedTextNameTheirLines) {
  const struct {
    std::string text;
    std::vector<std::string> faults;
  } cases[] = {
      {"Q?\r\nA\r\nLast one\nB", {}},
      {"", {}},
      {"Q?\r\n\r\n", {"line 2: blank answer"}},
      {"\r\nA\r\n", {"line 1: blank question"}},
      {std::string(101, 'q') + "\r\nA\r\n", {"line 1: longer than 100 characters"}},
      {std::string(100, 'q') + "\r\nA\r\n", {}},
      {"Q?\r\nA\xFF\r\n", {"line 2: character code 255"}},
      {"Q\t?\r\nA\r\r\n", {"line 1: character code 9", "line 2: character code 13"}},
      {"Q?\r\nA\r\nR?\r\n", {"line 3: a question without an answer"}},
  };
  for (const auto& c : cases) EXPECT_EQ(importTextFaults(c.text), c.faults) << c.text;
}

TEST(QuestionFile, CountsWholeRecordsAndReadsOneRestored) {
  GameDirectory game(false);
  std::string bytes = encodeQuestion(scrambledQuestion("First?", "one")) +
                      encodeQuestion(scrambledQuestion("Second?", "Two words")) + "half a record";
  game.write("trivia.dat", bytes);
  inGame(game, [] {
    EXPECT_EQ(questionFileCount("Question.dat"), std::nullopt) << "missing";
    EXPECT_EQ(questionFileCount("Trivia.Dat"), 2u) << "found in any letter case; a partial record is no record";
    EXPECT_EQ(readQuestion("Trivia.Dat", 1), (QuestionRecord{"Second", "Two words"}));
    EXPECT_EQ(readQuestion("Trivia.Dat", 0), (QuestionRecord{"First", "one"}));
  });
}

TEST(QuestionFile, AFifoInItsPlaceHoldsNoQuestionsAndNothingWaitsForIt) {
  GameDirectory game(false);
  ASSERT_EQ(mkfifo(game.pathOf("Question.dat").c_str(), 0644), 0);
  inGame(game, [] { EXPECT_EQ(questionFileCount("Question.dat"), std::nullopt); });
}

TEST(QuestionFile, ARecordPastTheEndIsAFileError) {
  GameDirectory game(false);
  game.write("Trivia.Dat", encodeQuestion(scrambledQuestion("Only", "one")));
  EXPECT_EQ(inGameToItsEnd(game, [] { readQuestion("Trivia.Dat", 1); }), 3);
}

}  // namespace
