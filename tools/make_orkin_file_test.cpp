#include <gtest/gtest.h>

#include <set>

#include "data/orkin_topics.h"
#include "data/questions.h"
#include "testing/game_directory.h"

namespace {

ToolRun buildOrkinFile(const GameDirectory& dir, const std::string& source) {
  dir.write("Orkin.txt", source);
  return runBuiltTool(dir, "make-orkin-file", dir.pathOf("Orkin.txt") + " " + dir.pathOf("Orkin.dat"));
}

TEST(MakeOrkinFile, WritesTheTopicsOfTheSource) {
  GameDirectory dir(false);
  std::string source = "subject: ROPE\r\nprice: 3000\r\nanswer: Up.\r\nanswer: Down.\r\nanswer: Stays.\r\n";
  ToolRun run = buildOrkinFile(dir, source);
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  std::vector<std::string> faults;
  EXPECT_EQ(dir.read("Orkin.dat"), encodeOrkinTopic(orkinTopicsFromSource(source, faults).at(0)));
}

TEST(MakeOrkinFile, RefusesAFaultyTopicAndWritesNothing) {
  GameDirectory dir(false);
  ToolRun run = buildOrkinFile(dir, "subject: ROPE\r\nprice: 3000\r\nanswer: Up.\r\n\r\nsubject: rock\r\nprice: 9\r\n"
                             "answer: a\r\nanswer: b\r\nanswer: c\r\n");
  EXPECT_EQ(run.exitCode, 1);
  std::string at = dir.pathOf("Orkin.txt") + ": ";
  EXPECT_EQ(run.errors, at + "line 1: a topic is five lines: subject, price and three answers\n" + at +
                            "line 5: the subject is not upper case\n");
  EXPECT_FALSE(dir.exists("Orkin.dat"));
}

// The shipped file is what its source gives, and every answer fits the screen as it is shown.
TEST(MakeOrkinFile, TheShippedTopicsAreTheSourceAndFitTheScreen) {
  std::string shipped = fileContents(std::string(VEKHOLD_BINARY_DIR) + "/game/Orkin.dat");
  std::vector<std::string> faults;
  std::vector<OrkinTopic> topics =
      orkinTopicsFromSource(fileContents(std::string(VEKHOLD_SOURCE_DIR) + "/game/Orkin.txt"), faults);
  EXPECT_TRUE(faults.empty());
  std::string built;
  for (const OrkinTopic& topic : topics) built += encodeOrkinTopic(topic);
  EXPECT_EQ(shipped, built);
  EXPECT_EQ(shipped.size() % orkinTopicRecordSize, 0u);
  std::set<std::string> subjects;
  for (const OrkinTopic& topic : topics) {
    subjects.insert(topic.subject);
    for (const std::string& stored : topic.answers)
      for (const std::string& line : orkinAnswerLines(scrambleText(stored)))
        EXPECT_LE(line.size(), 78u) << topic.subject << ": " << line;
  }
  EXPECT_GE(subjects.size(), 40u);
}

}  // namespace
