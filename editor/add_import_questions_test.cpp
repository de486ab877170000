#include "editor/add_import_questions.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "testing/editor_run.h"

namespace {

class Questions : public ::testing::Test {
 protected:
  EditorRun sysop;
  Script& script() { return sysop.scripted.script; }
  // Through the pause back to the screen's menu, out of it and out of the editor.
  RunResult leave() {
    script().keys(" ").esc().esc();
    return sysop.run();
  }
};

TEST_F(Questions, TheScreenCreatesAnEmptyFileWhenThereIsNone) {
  script().keys("5").check([] {
    EXPECT_EQ(screenRowTrimmed(1), std::string(30, ' ') + "Add/Import Questions");
    EXPECT_EQ(screenRowTrimmed(2), std::string(16, ' ') + "(Edits data available to CREATE in QUESTION.DAT)");
    EXPECT_EQ(screenText(22, 5, 26), " 1. Add a single question ");
    EXPECT_EQ(screenText(23, 6, 36), "2. Import questions from a text file");
  });
  script().esc().esc();
  EXPECT_EQ(sysop.run().exitCode, 0);
  EXPECT_TRUE(sysop.game.exists("QUESTION.DAT"));
  EXPECT_EQ(sysop.game.read("QUESTION.DAT"), "");
}

TEST_F(Questions, AQuestionAddedIsStoredWithoutItsQuestionMarkAndShownWithOne) {
  const struct {
    const char* name;
    const char* typed;
    const char* stored;
  } cases[] = {
      {"typed with a question mark", "Who rules the mountain?", "Who rules the mountain"},
      {"typed without one", "Who rules the mountain", "Who rules the mountain"},
      {"only one is taken off", "Really??", "Really?"},
  };
  for (const auto& c : cases) {
    EditorRun fresh;
    fresh.scripted.script.keys("5").keys("1").line(c.typed).line("the Vek-Lord").check([&c] {
      EXPECT_EQ(screenRowTrimmed(15), std::string(c.stored) + "?") << c.name;
      EXPECT_EQ(foregroundAt(1, 15), 9);
      EXPECT_EQ(screenRowTrimmed(16), "the Vek-Lord");
      EXPECT_EQ(screenText(1, 18, 24), " Add this question?  No ");
    });
    fresh.scripted.script.keys("y").check([&c] {
      EXPECT_EQ(screenRowTrimmed(20), "Question added.") << c.name;
      EXPECT_EQ(screenRowTrimmed(21), "1 questions in QUESTION.DAT");
    });
    fresh.scripted.script.keys(" ").esc().esc();
    EXPECT_EQ(fresh.run().exitCode, 0) << c.name;
    std::vector<QuestionRecord> stored = plainQuestions(fresh.game);
    ASSERT_EQ(stored.size(), 1u) << c.name;
    EXPECT_EQ(stored[0].question, c.stored) << c.name;
    EXPECT_EQ(stored[0].answer, "the Vek-Lord") << c.name;
    EXPECT_NE(fresh.game.read("QUESTION.DAT").substr(1, 3), "Who") << "stored scrambled";
  }
}

TEST_F(Questions, NoAddsNothing) {
  script().keys("5").keys("1").line("Who?").line("Me").keys("\r").check([] {
    EXPECT_EQ(screenRowTrimmed(20), "(Not Added)");
    EXPECT_EQ(foregroundAt(1, 20), 12);
  });
  EXPECT_EQ(leave().exitCode, 0);
  EXPECT_EQ(sysop.game.read("QUESTION.DAT"), "");
}

TEST_F(Questions, ImportingFiveLinesAnnouncesTwoAndAppendsThree) {
  sysop.game.write("QUESTION.DAT", encodeQuestion(scrambledQuestion("Already here", "yes")));
  sysop.game.write("trivia.txt", "What is up?\r\nThe sky\r\nHow many staffs\r\nFour\r\n" + std::string(120, 'L') + "?\r\n");
  script().keys("5").keys("2").check([] {
    EXPECT_EQ(screenRowTrimmed(9), "Source file should be in the format:");
    EXPECT_EQ(foregroundAt(1, 9), 13);
    EXPECT_EQ(screenRowTrimmed(11), "Question");
    EXPECT_EQ(screenRowTrimmed(13), "Etc.");
    EXPECT_EQ(screenText(1, 15, 31), "Source filename:  Question.txt ");
  });
  script().line("TRIVIA.TXT").check([] {
    EXPECT_EQ(screenText(1, 17, 46), "Add to existing file, or start new one?  Add  ");
  });
  script().keys("a").check([] {
    EXPECT_EQ(screenRowTrimmed(19), "(TRIVIA.TXT) Processing -- 3 of 2.");
    EXPECT_EQ(screenRowTrimmed(20), "2 questions imported.");
    EXPECT_EQ(screenRowTrimmed(21), "4 questions in QUESTION.DAT");
  });
  EXPECT_EQ(leave().exitCode, 0);
  std::vector<QuestionRecord> stored = plainQuestions(sysop.game);
  ASSERT_EQ(stored.size(), 4u);
  EXPECT_EQ(stored[0].question, "Already here");
  EXPECT_EQ(stored[1].question, "What is up");
  EXPECT_EQ(stored[1].answer, "The sky");
  EXPECT_EQ(stored[2].question, "How many staffs");
  EXPECT_EQ(stored[3].question, std::string(100, 'L')) << "cut to 100, so the question mark went with the cut";
  EXPECT_EQ(stored[3].answer, "") << "the odd last line has no answer";
}

TEST_F(Questions, ImportingIntoANewFileEmptiesItFirst) {
  sysop.game.write("question.dat", encodeQuestion(scrambledQuestion("Old", "one")));
  sysop.game.write("Question.txt", "New?\r\nOne\r\n");
  script().keys("5").keys("2").enter().keys("n").check([] {
    EXPECT_EQ(screenRowTrimmed(18), "(New QUESTION.DAT)");
    EXPECT_EQ(screenRowTrimmed(20), "(Question.txt) Processing -- 1 of 1.");
    EXPECT_EQ(screenRowTrimmed(22), "1 questions in QUESTION.DAT");
  });
  EXPECT_EQ(leave().exitCode, 0);
  EXPECT_FALSE(sysop.game.exists("QUESTION.DAT")) << "the file the sysop has, in its own spelling";
  std::vector<QuestionRecord> stored = plainQuestions(sysop.game, "question.dat");
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].question, "New");
}

// What is no plain file is not even opened: a FIFO would hold the editor until someone wrote to
// it, a link to /dev/zero would fill its memory.
TEST_F(Questions, AFileThatCannotBeReadImportsNothing) {
  const struct {
    const char* name;
    const char* typed;
    const char* message;
    const char* why;  // on the row below, for what is there but is no plain file
    std::function<void(const GameDirectory&)> make;
  } cases[] = {
      {"a name no file has", "nothere.txt\r", "Could not access the file: nothere.txt.", nullptr, {}},
      {"an empty name is a single space", "\x1b[F\b\b\b\b\b\b\b\b\b\b\b\b\r", "Could not access the file:  .",
       nullptr, {}},
      {"a directory", "..\r", "Could not access the file: ...", ".. is not a regular file but a directory.", {}},
      {"a FIFO", "fifo.txt\r", "Could not access the file: fifo.txt.", "fifo.txt is not a regular file but a FIFO.",
       [](const GameDirectory& game) { ASSERT_EQ(mkfifo(game.pathOf("fifo.txt").c_str(), 0600), 0); }},
      {"a link to a device", "zero.txt\r", "Could not access the file: zero.txt.",
       "zero.txt is not a regular file but a link to a device.",
       [](const GameDirectory& game) { std::filesystem::create_symlink("/dev/zero", game.pathOf("zero.txt")); }},
  };
  for (const auto& c : cases) {
    EditorRun fresh;
    if (c.make) c.make(fresh.game);
    fresh.scripted.script.keys("5").keys("2").keys(c.typed).check([&c] {
      EXPECT_EQ(screenRowTrimmed(17), c.message) << c.name;
      EXPECT_EQ(foregroundAt(1, 17), 12);
      EXPECT_EQ(screenRowTrimmed(18), c.why ? c.why : "") << c.name;
      EXPECT_EQ(screenText(1, c.why ? 20 : 19, 11), " \xAF>Paused<\xAE") << c.name;
    });
    fresh.scripted.script.keys(" ").esc().esc();
    EXPECT_EQ(fresh.run().exitCode, 0) << c.name;
    EXPECT_EQ(fresh.game.read("QUESTION.DAT"), "") << c.name;
  }
}

TEST_F(Questions, AFileOfBrokenRecordsIsLeftForTheSysop) {
  sysop.game.write("QUESTION.DAT", std::string(203, 'x'));
  script().keys("5");
  EXPECT_EQ(sysop.run().exitCode, 3);
  EXPECT_TRUE(screenShows("QUESTION.DAT is damaged")) << screenDump();
  EXPECT_EQ(sysop.game.read("QUESTION.DAT"), std::string(203, 'x'));
}

}  // namespace
