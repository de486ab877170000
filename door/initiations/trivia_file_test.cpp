// The shipped Trivia.Dat: the build makes it from game/Trivia.txt, the game's reader gives the
// questions back as written, and each one fits the second initiation's frame and answer field.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "base/text_lines.h"
#include "data/questions.h"
#include "testing/game_files.h"

namespace {

std::string triviaSource() {
  std::ifstream in(std::string(VEKHOLD_SOURCE_DIR) + "/game/Trivia.txt", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(ShippedTrivia, IsBuiltFromItsTextAndReadsBackAsWritten) {
  std::string source = triviaSource();
  std::vector<std::string> lines = textLines(source);
  ASSERT_EQ(lines.size() % 2, 0u);
  ASSERT_GE(lines.size() / 2, 150u);
  ASSERT_LE(lines.size() / 2, 255u) << "the initiation draws from the first 255";
  EXPECT_TRUE(importTextFaults(source).empty());
  GameDirectory game;
  std::string expected;
  for (const QuestionRecord& record : questionsFromText(source)) expected += encodeQuestion(record);
  EXPECT_TRUE(game.read("Trivia.Dat") == expected) << "Trivia.Dat is not the build of game/Trivia.txt";
  inGame(game, [&] {
    ASSERT_EQ(questionFileCount("Trivia.Dat"), lines.size() / 2);
    for (size_t i = 0; i < lines.size() / 2; ++i) {
      const std::string& question = lines[2 * i];
      ASSERT_EQ(question.back(), '?') << question;
      EXPECT_EQ(readQuestion("Trivia.Dat", i), (QuestionRecord{question.substr(0, question.size() - 1), lines[2 * i + 1]}));
    }
  });
}

// The question and its "?" stand from column 4 inside a frame that ends in column 77; the answer
// field takes exactly the answer's length of characters 32..127, compared without trimming.
TEST(ShippedTrivia, EveryQuestionFitsTheScreenAndEveryAnswerCanBeTyped) {
  std::vector<std::string> lines = textLines(triviaSource());
  for (size_t i = 0; i + 1 < lines.size(); i += 2) {
    const std::string& question = lines[i];
    const std::string& answer = lines[i + 1];
    EXPECT_LE(question.size(), 73u) << question;
    EXPECT_NE(answer.front(), ' ') << question;
    EXPECT_NE(answer.back(), ' ') << question;
    for (char c : answer) EXPECT_TRUE(c >= 32 && c < 127) << question;
  }
}

}  // namespace
