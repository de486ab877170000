// The notices a climber is shown at entry: his only, in order, paged, then gone from the file.
#include "door/session/event_notices.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "data/climber_table.h"
#include "data/event_notice.h"
#include "testing/game_files.h"

namespace {

class NoticesAtEntry : public ::testing::Test {
 protected:
  GameDirectory game;
  void SetUp() override { createDataFiles(game); }
  // The caller's climber in slot 1 is "Rocky".
  int show(const Script& script) {
    return inGame(game, [] {
      playAsNewClimber("Rocky");
      showEventNotices();
    }, script);
  }
};

TEST_F(NoticesAtEntry, ShowingThemRemovesOnlyTheCallersInTheirOrder) {
  inGame(game, [] {
    postEventNotice("Other", "o1", "");
    postEventNotice("Rocky", R"(\lrYou were hit)", "by a rock");
    postEventNotice("rocky", "not for you: the case differs", "");
    postEventNotice("Other", "o2", "");
  });
  Script script;
  script.check([] {
    EXPECT_EQ(screenRowTrimmed(1), "  The following has happened since your last game....");
    EXPECT_EQ(screenRowTrimmed(3), " \xC4\xCD\xCD\xCD[1]\xCD\xCD\xCD\xCD" + std::string(12, '\xC4') + " 12-22-26");
    EXPECT_EQ(foregroundAt(7, 3), 14) << "the notice number";
    EXPECT_EQ(screenRowTrimmed(4), "You were hit");
    EXPECT_EQ(foregroundAt(1, 4), 12);
    EXPECT_EQ(screenRowTrimmed(5), "by a rock");
    EXPECT_EQ(rowShowing("[2]"), 0);
  });
  script.keys(" ");
  EXPECT_EQ(show(script), 0);
  std::vector<EventNotice> left;
  inGame(game, [&] { left = loadEventNotices(); });
  ASSERT_EQ(left.size(), 3u);
  EXPECT_EQ(left[0].line1, "o1");
  EXPECT_EQ(left[1].recipient, "rocky");
  EXPECT_EQ(left[2].line1, "o2");
}

TEST_F(NoticesAtEntry, WithoutNoticesTheHeaderAndThePauseStillCome) {
  Script script;
  script.check([] {
    EXPECT_EQ(screenRowTrimmed(1), "  The following has happened since your last game....");
    EXPECT_EQ(screenRowTrimmed(2), "");
    EXPECT_EQ(screenText(1, 4, 11), " \xAF>Paused<\xAE");
  });
  script.keys(" ");
  EXPECT_EQ(show(script), 0);
}

TEST_F(NoticesAtEntry, APageOf23LinesEndsInAPause) {
  inGame(game, [] {
    for (int i = 1; i <= 20; ++i) postEventNotice("Rocky", "line one of " + std::to_string(i), "line two");
  });
  // Each notice counts three lines (title and two lines): the first pause follows line 23, the
  // first line of the eighth notice.
  int pauses = 0;
  Script script;
  for (int page = 0; page < 3; ++page) {
    script.check([&, page] {
      ++pauses;
      int prompt = rowShowing("\xAF>Paused<\xAE");
      EXPECT_NE(prompt, 0) << "page " << page << "\n" << screenDump();
      if (page == 0) {
        EXPECT_EQ(screenRowTrimmed(prompt - 1), "line one of 8") << screenDump();
      }
      if (page == 2) {
        EXPECT_TRUE(screenShows("line one of 20")) << "the last notice on the last page\n" << screenDump();
      }
    });
    script.keys(" ");
  }
  EXPECT_EQ(show(script), 0);
  EXPECT_EQ(pauses, 3) << "60 lines: pauses after 23 and 46, and the last one";
}

// Entry reads the file as it shows it and rewrites it only when some of it was the caller's: a
// caller with nothing to read leaves the file as it was, the very same file.
TEST_F(NoticesAtEntry, NothingForTheCallerLeavesTheFileUntouched) {
  std::string before;
  for (int i = 0; i < 600; ++i)
    before += encodeEventNotice({"12-21-26", i % 2 ? "Other" : "Another", "notice " + std::to_string(i), ""});
  game.write("Events.Vek", before);
  struct stat was {};
  ASSERT_EQ(stat(game.pathOf("Events.Vek").c_str(), &was), 0);
  EXPECT_EQ(show(Script().keys(" ")), 0);
  struct stat is {};
  ASSERT_EQ(stat(game.pathOf("Events.Vek").c_str(), &is), 0);
  EXPECT_EQ(is.st_ino, was.st_ino) << "not rewritten";
  EXPECT_EQ(game.read("Events.Vek"), before);
}

// Across the pieces the file is read in, every one of the caller's notices is found, in order.
TEST_F(NoticesAtEntry, TheCallersNoticesAreFoundAllThroughALargeFile) {
  std::string notices;
  for (int i = 0; i < 1200; ++i)
    notices += encodeEventNotice({"12-21-26", i % 300 == 299 ? "Rocky" : "Other", "notice " + std::to_string(i), ""});
  game.write("Events.Vek", notices);
  Script script;
  script.check([] {
    for (int i = 299; i < 1200; i += 300) EXPECT_TRUE(screenShows("notice " + std::to_string(i))) << screenDump();
  });
  script.keys(" ");
  EXPECT_EQ(show(script), 0);
  std::vector<EventNotice> left;
  inGame(game, [&] { left = loadEventNotices(); });
  ASSERT_EQ(left.size(), 1196u);
  EXPECT_EQ(left[298].line1, "notice 298");
  EXPECT_EQ(left[299].line1, "notice 300");
}

}  // namespace
