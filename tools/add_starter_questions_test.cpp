// The starter questions reach a new game directory, through add-starter-questions and the demo
// directory of make play, and never replace a question file the sysop has.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdlib>

#include "testing/game_directory.h"

namespace {

std::string starterQuestions() { return fileContents(std::string(VEKHOLD_BINARY_DIR) + "/starter/Question.dat"); }

int runScript(const char* tool, const std::string& directory) {
  std::string command = std::string(VEKHOLD_SOURCE_DIR) + "/tools/" + tool + " " + directory + " " +
                        VEKHOLD_BINARY_DIR + " >/dev/null 2>&1";
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(AddStarterQuestions, ANewDirectoryGetsThemAndASysopsOwnFileStays) {
  ASSERT_GE(starterQuestions().size(), 100u * 202u);
  const struct {
    const char* name;
    const char* sysopsFile;  // the question file there before, or none
  } cases[] = {
      {"a new directory", nullptr},
      {"the editor's QUESTION.DAT", "QUESTION.DAT"},
      {"Question.dat", "Question.dat"},
      {"question.dat", "question.dat"},
  };
  for (const char* tool : {"add-starter-questions", "make-play-dir"}) {
    for (const auto& c : cases) {
      GameDirectory dir(false);
      const std::string own = "the sysop's own questions";
      if (c.sysopsFile) dir.write(c.sysopsFile, own);
      EXPECT_EQ(runScript(tool, dir.path), 0) << tool << ", " << c.name;
      if (c.sysopsFile) {
        EXPECT_EQ(dir.read(c.sysopsFile), own) << tool << ", " << c.name;
        if (std::string(c.sysopsFile) != "Question.dat") {
          EXPECT_FALSE(dir.exists("Question.dat")) << tool << ", " << c.name;
        }
      } else {
        EXPECT_TRUE(dir.read("Question.dat") == starterQuestions()) << tool << ", " << c.name;
      }
    }
  }
}

TEST(AddStarterQuestions, TheDemoDirectoryKeepsTheQuestionsItWasGivenAndChanged) {
  GameDirectory dir(false);
  ASSERT_EQ(runScript("make-play-dir", dir.path), 0);
  dir.write("Question.dat", starterQuestions() + std::string(202, 'x'));
  ASSERT_EQ(runScript("make-play-dir", dir.path), 0);
  EXPECT_EQ(dir.read("Question.dat").size(), starterQuestions().size() + 202) << "the sysop's addition stays";
}

}  // namespace
