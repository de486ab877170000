// The starter questions for Create, which a new installation gets: the build makes
// build/starter/Question.dat from game/Questions.txt, the game's reader gives the questions back
// as written, and each one fits Create's lines and answer field and is not one of the trivia.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "base/text_lines.h"
#include "data/questions.h"
#include "door/door_state.h"
#include "door/initiations/create.h"
#include "host/random.h"
#include "testing/game_files.h"

namespace {

std::string fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string questionsSource() { return fileText(std::string(VEKHOLD_SOURCE_DIR) + "/game/Questions.txt"); }
std::string starterFile() { return fileText(std::string(VEKHOLD_BINARY_DIR) + "/starter/Question.dat"); }

TEST(StarterQuestions, AreBuiltFromTheirTextAndReadBackAsWritten) {
  std::string source = questionsSource();
  std::vector<std::string> lines = textLines(source);
  ASSERT_EQ(lines.size() % 2, 0u);
  ASSERT_GE(lines.size() / 2, 100u);
  EXPECT_TRUE(importTextFaults(source).empty());
  std::string expected;
  for (const QuestionRecord& record : questionsFromText(source)) expected += encodeQuestion(record);
  EXPECT_TRUE(starterFile() == expected) << "Question.dat is not the build of game/Questions.txt";
  GameDirectory game;
  game.write("Question.dat", starterFile());
  inGame(game, [&] {
    ASSERT_EQ(questionFileCount("Question.dat"), lines.size() / 2);
    for (size_t i = 0; i < lines.size() / 2; ++i) {
      const std::string& question = lines[2 * i];
      ASSERT_EQ(question.back(), '?') << question;
      EXPECT_EQ(readQuestion("Question.dat", i), (QuestionRecord{question.substr(0, question.size() - 1), lines[2 * i + 1]}));
    }
  });
}

// Create writes a space, the question and "?" on one line of 80 columns, and takes an answer of
// exactly the answer's length in characters 32..127, compared after upper-casing, untrimmed.
TEST(StarterQuestions, EveryQuestionFitsItsLineAndEveryAnswerCanBeTyped) {
  std::vector<std::string> lines = textLines(questionsSource());
  std::set<std::string> asked;
  for (size_t i = 0; i + 1 < lines.size(); i += 2) {
    const std::string& question = lines[i];
    const std::string& answer = lines[i + 1];
    EXPECT_LE(1 + question.size(), 79u) << question;
    EXPECT_TRUE(asked.insert(question).second) << "twice: " << question;
    EXPECT_NE(answer.front(), ' ') << question;
    EXPECT_NE(answer.back(), ' ') << question;
    EXPECT_EQ(answer.find("  "), std::string::npos) << question;
    for (char c : answer) EXPECT_TRUE(c >= 32 && c < 127) << question;
  }
  std::vector<std::string> trivia = textLines(fileText(std::string(VEKHOLD_SOURCE_DIR) + "/game/Trivia.txt"));
  for (size_t i = 0; i < trivia.size(); i += 2)
    EXPECT_EQ(asked.count(trivia[i]), 0u) << "also a trivia question: " << trivia[i];
}

TEST(StarterQuestions, CreateAsksOneAndTakesItsAnswer) {
  std::vector<std::string> lines = textLines(questionsSource());
  GameDirectory game;
  createDataFiles(game);
  game.write("Question.dat", starterFile());
  size_t last = lines.size() / 2 - 1;
  inGame(game, [&] {
    ClimberRecord& c = playAsNewClimber("Asker");
    c.height = 16000;
    c.life = 10000;
    forceRandomDraws({static_cast<int>(last), 0, 100});
    createCommand();
    EXPECT_EQ(c.life, 10000 + 1000);
  }, Script().wait(11).line(lines[2 * last + 1]));
  EXPECT_TRUE(screenShows(" " + lines[2 * last])) << screenDump();
}

}  // namespace
