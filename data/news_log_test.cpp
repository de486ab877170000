#include "data/news_log.h"

#include <gtest/gtest.h>

#include "testing/game_files.h"

namespace {

const char* const header = "\r\n   \\lbVekhold\\lc v\\lb1.10 climbing log for :\\ye    12-22-26\r\n\r\n@\r\n";

TEST(NewsLog, ANewLogIsTheFourHeaderLines) {
  GameDirectory game;
  createDataFiles(game);
  EXPECT_EQ(game.read("TodayNew.Vek"), header);
  EXPECT_EQ(game.read("YestNew.Vek"), header);
}

TEST(NewsLog, AnItemIsItsLinesAndAnAtLine) {
  GameDirectory game;
  createDataFiles(game);
  inGame(game, [] {
    appendNews({R"(   \lbRocky\lc seems to have come down with a nasty cold.)", "    \\lcWitnesses agree."});
    appendNews({" one"});
  });
  EXPECT_EQ(game.read("TodayNew.Vek"), std::string(header) +
                                           "   \\lbRocky\\lc seems to have come down with a nasty cold.\r\n"
                                           "    \\lcWitnesses agree.\r\n@\r\n one\r\n@\r\n");
}

TEST(NewsLog, TheDayChangeMovesTodaysLogToYesterdays) {
  GameDirectory game;
  createDataFiles(game);
  inGame(game, [] { appendNews({"old news"}); });
  std::string today = game.read("TodayNew.Vek");
  inGame(game, [] { rotateNewsLogs(); }, {}, {2026, 12, 23, 9, 0, 0, 0});
  EXPECT_EQ(game.read("YestNew.Vek"), today);
  EXPECT_EQ(game.read("TodayNew.Vek"), "\r\n   \\lbVekhold\\lc v\\lb1.10 climbing log for :\\ye    12-23-26\r\n\r\n@\r\n");
}

}  // namespace
