#include "data/event_notice.h"

#include <gtest/gtest.h>

#include "testing/game_files.h"

namespace {

class Notices : public ::testing::Test {
 protected:
  GameDirectory game;
  void SetUp() override { createDataFiles(game); }
};

TEST_F(Notices, ARecordHoldsItsFieldsAtTheirOffsets) {
  std::string r = encodeEventNotice({"12-22-26", "Rocky", "one", std::string(150, 'x')});
  ASSERT_EQ(r.size(), 237u);
  EXPECT_EQ(r.substr(0, 9), "\x08" "12-22-26");
  EXPECT_EQ(r.substr(9, 6), "\x05Rocky");
  EXPECT_EQ(r.substr(35, 4), "\x03one");
  EXPECT_EQ(r.substr(136, 1), "\x64") << "cut to its 100 characters";
}

TEST_F(Notices, PostingAppendsDatedRecords) {
  inGame(game, [] {
    postEventNotice("Rocky", "first", "");
    postEventNotice("Other", "second", "more");
  });
  std::string bytes = game.read("Events.Vek");
  ASSERT_EQ(bytes.size(), 2 * 237u);
  EXPECT_EQ(decodeEventNotice(bytes.substr(0, 237)), (EventNotice{"12-22-26", "Rocky", "first", ""}));
  EXPECT_EQ(decodeEventNotice(bytes.substr(237)), (EventNotice{"12-22-26", "Other", "second", "more"}));
}

TEST_F(Notices, RemovingAClimbersNoticesKeepsTheOthers) {
  inGame(game, [] {
    postEventNotice("Gone", "a", "");
    postEventNotice("Stay", "b", "");
    postEventNotice("Gone", "c", "");
    removeEventNoticesFor("Gone");
  });
  EXPECT_EQ(game.read("Events.Vek").size(), 237u);
}

// The daily maintenance's posts and removals, applied in one pass: a removal takes the notices the
// file held and those posted before it, not those posted after it.
TEST_F(Notices, ChangesGatheredInMemoryApplyInTheOrderTheyWereMade) {
  inGame(game, [] {
    postEventNotice("Gone", "in the file", "");
    postEventNotice("Stay", "kept", "");
    postEventNotice("Later", "in the file, removed later", "");
    NoticeChanges changes;
    postLater(changes, "Gone", "posted before the removal", "");
    postLater(changes, "Stay", "posted", "two");
    removeLater(changes, "Gone");
    postLater(changes, "Gone", "posted after the removal", "");
    postLater(changes, "Later", "posted before its removal", "");
    removeLater(changes, "Later");
    removeLater(changes, "Nobody");
    EXPECT_EQ(loadEventNotices().size(), 3u) << "nothing is written before they are applied";
    applyNoticeChanges(changes);
  });
  std::vector<EventNotice> left;
  inGame(game, [&] { left = loadEventNotices(); });
  const std::vector<EventNotice> expected = {
      {"12-22-26", "Stay", "kept", ""},
      {"12-22-26", "Stay", "posted", "two"},
      {"12-22-26", "Gone", "posted after the removal", ""},
  };
  EXPECT_EQ(left, expected);
}

TEST_F(Notices, AnEventsFileOfBrokenRecordsStopsTheGame) {
  game.write("Events.Vek", std::string(300, 'x'));
  EXPECT_EQ(inGameToItsEnd(game, [] { loadEventNotices(); }), 3);
  EXPECT_EQ(game.read("Events.Vek").size(), 300u);
}

}  // namespace
