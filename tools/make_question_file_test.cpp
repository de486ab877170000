#include <gtest/gtest.h>

#include "data/questions.h"
#include "testing/game_directory.h"

namespace {

// Runs the built tool on the directory's Source.txt, to its Out.dat.
ToolRun makeQuestionFile(const GameDirectory& dir) {
  return runBuiltTool(dir, "make-question-file", dir.pathOf("Source.txt") + " " + dir.pathOf("Out.dat"));
}

ToolRun buildQuestionFile(const GameDirectory& dir, const std::string& source) {
  dir.write("Source.txt", source);
  return makeQuestionFile(dir);
}

TEST(MakeQuestionFile, WritesTheRecordsOfTheImportText) {
  GameDirectory dir(false);
  std::string source = "Which planet is red?\r\nMars\r\nHow many legs has a spider\r\n8\r\n";
  ToolRun run = buildQuestionFile(dir, source);
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  std::string expected;
  for (const QuestionRecord& record : questionsFromText(source)) expected += encodeQuestion(record);
  EXPECT_EQ(dir.read("Out.dat"), expected);
  EXPECT_EQ(scrambleText(decodeQuestion(dir.read("Out.dat")).question), "Which planet is red");
}

TEST(MakeQuestionFile, RefusesWhatTheImportWouldChangeAndWritesNothing) {
  GameDirectory dir(false);
  ToolRun run = buildQuestionFile(dir, "Q?\r\n\r\n" + std::string(101, 'q') + "\r\nA\r\nLast?\r\n");
  EXPECT_EQ(run.exitCode, 1);
  std::string at = dir.pathOf("Source.txt") + ": ";
  EXPECT_EQ(run.errors, at + "line 2: blank answer\n" + at + "line 3: longer than 100 characters\n" + at +
                            "line 5: a question without an answer\n");
  EXPECT_FALSE(dir.exists("Out.dat"));
}

TEST(MakeQuestionFile, AMissingSourceIsAnError) {
  GameDirectory dir(false);
  ToolRun run = makeQuestionFile(dir);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.errors, "make-question-file: cannot read " + dir.pathOf("Source.txt") + ": No such file or directory\n");
  EXPECT_FALSE(dir.exists("Out.dat"));
}

}  // namespace
