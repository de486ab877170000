#include "door/world/daily_maintenance.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "data/climber_table.h"
#include "data/event_notice.h"
#include "data/game_state.h"
#include "data/news_log.h"
#include "door/door_state.h"
#include "host/fd_io.h"
#include "host/random.h"
#include "testing/climbers.h"
#include "testing/game_files.h"
#include "testing/session_harness.h"

namespace {

// The draws of a quiet night: no staff taken back, no gift for anybody.
std::vector<int> quietNight(std::vector<int> afterReclaim = {}) {
  std::vector<int> draws{99};
  draws.insert(draws.end(), afterReclaim.begin(), afterReclaim.end());
  draws.insert(draws.end(), 50, 99);
  return draws;
}

void force(const std::vector<int>& draws) {
  for (int draw : draws) forceRandomDraws({draw});
}

constexpr ClockReading tomorrow{2026, 12, 23, 9, 0, 0, 0};

// The tables in memory as a maintenance left them.
struct Tables {
  ClimberTable climbers;
  GameState gameState;
};

// One maintenance in `dir` on the tables as `setUp` leaves them.
Tables maintain(const GameDirectory& dir, const std::function<void()>& setUp, const std::vector<int>& draws,
                ClockReading date = tomorrow) {
  Tables after;
  inGame(dir, [&] {
    door->gameState = loadGameState();
    door->climbers = loadClimberTable();
    setUp();
    force(draws);
    dailyMaintenance();
    after = {door->climbers, door->gameState};
  }, {}, date);
  return after;
}

class Maintenance : public ::testing::Test {
 protected:
  GameDirectory game;
  void SetUp() override { createDataFiles(game); }
};

TEST_F(Maintenance, ANewDayForEveryClimber) {
  Tables after = maintain(game, [] {
    ClimberRecord& c = seat(1, {.alias = "Active", .esteem = 99, .turns = 3});
    c.stoppedTime = c.drankWater = 'Y';
    c.prayersToday = 2;
    c.reserved318 = 5;
    c.initiationTriedToday = 1;
    seat(2, {.alias = "Proud", .esteem = 100});
    door->climbers[3].daysAway = 7;  // a free slot's count is kept at 0
    door->gameState.staffGivenToday = 1;
    door->gameState.thunderUsesToday = door->gameState.heavenUsesToday = 2;
    door->gameState.climbersToday = 5;
    door->gameState.lastClimber = "Active";
    door->gameState.gameDays = 3;
  }, quietNight());
  const ClimberRecord& c = after.climbers[1];
  EXPECT_EQ(c.daysAway, 1);
  EXPECT_EQ(c.turns, 35);
  EXPECT_EQ(c.stoppedTime, 'N');
  EXPECT_EQ(c.drankWater, 'N');
  EXPECT_EQ(c.esteem, 100) << "plus two, at most 100";
  EXPECT_EQ(after.climbers[2].esteem, 100);
  EXPECT_EQ(c.prayersToday, 0);
  EXPECT_EQ(c.reserved318, 0);
  EXPECT_EQ(c.initiationTriedToday, 0);
  EXPECT_EQ(after.climbers[3].daysAway, 0);
  EXPECT_EQ(after.gameState.lastMaintenanceDay, 23);
  EXPECT_EQ(after.gameState.staffGivenToday + after.gameState.thunderUsesToday + after.gameState.heavenUsesToday, 0);
  EXPECT_EQ(after.gameState.climbersToday, 0);
  EXPECT_EQ(after.gameState.lastClimber, "The Vek-Lord");
  EXPECT_EQ(after.gameState.gameDays, 4);
  GameState saved = decodeGameState(game.read("Game.Vek"));
  EXPECT_EQ(saved, after.gameState) << "both tables are saved";
  EXPECT_EQ(decodeClimber(game.read("Scores.Vek").substr(0, 328)), after.climbers[1]);
}

TEST_F(Maintenance, TheCallerSeesOneLineAndTheSysopTheProgress) {
  maintain(game, [] {}, quietNight());
  EXPECT_EQ(screenRowTrimmed(1), " \xFE The Vek-Lord walks down among the lands ...");
  EXPECT_EQ(foregroundAt(2, 1), 15);
  EXPECT_EQ(rowShowing("Verifying"), 0);
  const char* progress[] = {" \xFB Verifying the Staffs of Power", " \xFB Orkin is buying supplies for the Trading Post",
                            " \xFB Updating the climbing logs", " \xFB Removing inactive climbers", " \xFB Random events"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(localRow(3 + i).substr(0, std::string(progress[i]).size()), progress[i]);
}

TEST_F(Maintenance, TheLogsTurnOver) {
  inGame(game, [] { appendNews({"yesterday's news"}); });
  std::string today = game.read("TodayNew.Vek");
  maintain(game, [] {}, quietNight());
  EXPECT_EQ(game.read("YestNew.Vek"), today);
  EXPECT_EQ(game.read("TodayNew.Vek"),
            "\r\n   \\lbVekhold\\lc v\\lb1.10 climbing log for :\\ye    12-23-26\r\n\r\n@\r\n");
}

TEST_F(Maintenance, TheTradingPostIsBuiltFromTheDaysFunds) {
  const struct {
    int stage;
    int32_t funds;
    int newStage;
    int32_t newFunds;
    const char* news;
  } cases[] = {
      {0, 4999, 0, 500, nullptr},
      {0, 5000, 1, 1000, "The bar is now open"},
      {1, 20000, 2, 1500, "The kitchen has opened up"},
      {2, 79999, 2, 1500, nullptr},
      {2, 80000, 3, 2000, "newly opened bank"},
      {3, 160000, 4, 2500, "An exchange center"},
      {4, 350000, 5, 3000, "Construction has finally slowed down"},
      {5, 999999, 5, 3000, nullptr},
  };
  for (const auto& c : cases) {
    GameDirectory dir;
    createDataFiles(dir);
    Tables after = maintain(dir, [&] {
      door->gameState.tradingPostStage = static_cast<uint8_t>(c.stage);
      door->gameState.tradingPostFunds = c.funds;
    }, quietNight());
    EXPECT_EQ(after.gameState.tradingPostStage, c.newStage) << c.stage << "/" << c.funds;
    EXPECT_EQ(after.gameState.tradingPostFunds, c.newFunds) << c.stage << "/" << c.funds;
    bool reported = c.news && dir.read("YestNew.Vek").find(c.news) != std::string::npos;
    EXPECT_EQ(reported, c.news != nullptr) << c.stage << "/" << c.funds;
  }
}

TEST_F(Maintenance, NowAndThenTheOverlordTakesAStaffBack) {
  const struct {
    const char* name;
    std::vector<int> reclaimDraws;
    const char* thunder;
    const char* platinum;
    const char* noticeStart;
  } cases[] = {
      {"no reclaim at 11 in 100", {11}, "Stormy", "Plato", nullptr},
      {"platinum at s 0..5", {10, 5}, "Stormy", "VEK LORD", "  I think you have had use of the Staff of Platinum"},
      {"thunder at s 6..10", {0, 6}, "VEK LORD", "Plato", "  Lets let someone else try the Staff of Thunder"},
      {"gold at s 16..19, held by the overlord", {0, 19}, "Stormy", "Plato", nullptr},
  };
  for (const auto& c : cases) {
    GameDirectory dir;
    createDataFiles(dir);
    std::vector<int> draws = c.reclaimDraws;
    draws.insert(draws.end(), 50, 99);
    Tables after = maintain(dir, [&] {
      door->gameState.thunderHolder = "Stormy";
      door->gameState.platinumHolder = "Plato";
    }, draws);
    EXPECT_EQ(after.gameState.thunderHolder, c.thunder) << c.name;
    EXPECT_EQ(after.gameState.platinumHolder, c.platinum) << c.name;
    std::string events = dir.read("Events.Vek");
    if (c.noticeStart) {
      ASSERT_EQ(events.size(), 237u) << c.name;
      EventNotice notice = decodeEventNotice(events);
      EXPECT_EQ(notice.line1.rfind(c.noticeStart, 0), 0u) << c.name;
      EXPECT_EQ(notice.line2, "                                      - The Vek Lord -       ") << c.name;
    } else {
      EXPECT_EQ(events.size(), 0u) << c.name;
    }
  }
}

TEST_F(Maintenance, ClimbersAwayTooLongAreRemovedWithTheirStaffsAndNotices) {
  inGame(game, [] {
    postEventNotice("Absent", "for the absent one", "");
    postEventNotice("Active", "for the active one", "");
  });
  Tables after = maintain(game, [] {
    seat(1, {.alias = "Active"});
    seat(2, {.alias = "Absent", .realName = "Absent User", .daysAway = 20});
    door->gameState.thunderHolder = door->gameState.heavenHolder = "Absent";
  }, quietNight({7}));
  EXPECT_EQ(after.climbers[2].alias, "<UNUSED RECORD>");
  EXPECT_EQ(after.climbers[2].slot, 2);
  EXPECT_EQ(findClimberByRealName(after.climbers, "Absent User"), 0) << "the user would start as a new climber";
  EXPECT_EQ(after.gameState.thunderHolder, "VEK LORD");
  EXPECT_EQ(after.gameState.heavenHolder, "VEK LORD");
  std::string events = game.read("Events.Vek");
  ASSERT_EQ(events.size(), 237u);
  EXPECT_EQ(decodeEventNotice(events).recipient, "Active");
  // Removals come after the logs turned over: the news is today's.
  EXPECT_NE(game.read("TodayNew.Vek").find("   \\lrAbsent\\lc was zapped by the Vek-Lord for inactivity.... "),
            std::string::npos);
}

TEST_F(Maintenance, AClimberWhoPlayedIsRemovedAtThe21stMaintenance) {
  seat(game, 4, {.alias = "Wanderer"});
  for (int day = 1; day <= 21; ++day) {
    ClockReading date{2027, 1, day, 9, 0, 0, 0};
    Tables after = maintain(game, [] {}, quietNight(day == 21 ? std::vector<int>{2} : std::vector<int>{}), date);
    EXPECT_EQ(slotIsFree(after.climbers[4]), day == 21) << "maintenance " << day;
  }
  EXPECT_NE(game.read("TodayNew.Vek").find("   \\lcThe Vek Lord removed \\whWanderer \\lcbecause of inactivity."),
            std::string::npos);
}

// The n-th change to a file made while the output is the sysop's alone (the maintenance's), which
// the hook fails as a failing disk would; the count of such changes so far.
int changeToFail = 0;
int localOnlyChanges = 0;
void failTheNthLocalOnlyChange() {
  if (consoleShown().localOnly && ++localOnlyChanges == changeToFail) failThisChange(EIO);
}

// Each change to a file that the day's maintenance makes (a creation, a write, a sync, a rename, a
// removal), failed in turn in a whole call: the report reaches the caller's screen, although the
// maintenance draws for the sysop alone while it writes, and then Error.log, and the call ends with
// exit code 3.
TEST(MaintenanceFailure, EachFailedChangeIsReportedOnTheCallersScreen) {
  int failed = 0;
  for (changeToFail = 1;; ++changeToFail) {
    SCOPED_TRACE("change " + std::to_string(changeToFail));
    GameDirectory game;
    createDataFiles(game);
    const std::string logBefore = game.read("Error.log");
    ScriptedCall call;
    call.gameDirectory = game.path;
    call.start = tomorrow;
    call.script.mayEndHere().keys(" ").keys("E");
    localOnlyChanges = 0;
    installFileChangeHook(failTheNthLocalOnlyChange);
    RunResult result = runScriptedCall(call);
    installFileChangeHook(nullptr);
    if (localOnlyChanges < changeToFail) break;  // every change of the maintenance was failed once
    ++failed;
    EXPECT_EQ(result.exitCode, 3) << screenDump();
    std::string log = game.read("Error.log").substr(logBefore.size());
    const std::string start = " 12-23-26 Error: ", end = " -- Program halted.\r\n";
    ASSERT_TRUE(log.rfind(start, 0) == 0 && log.size() > start.size() + end.size() &&
                log.compare(log.size() - end.size(), end.size(), end) == 0)
        << log;
    std::string report = log.substr(start.size(), log.size() - start.size() - end.size());
    EXPECT_NE(report.find(": Input/output error"), std::string::npos) << report;
    std::string screen;
    for (int row = 1; row <= 24; ++row) screen += screenRow(row);
    EXPECT_EQ(screenRowTrimmed(1), " \xFE The Vek-Lord walks down among the lands ...") << screenDump();
    EXPECT_NE(screen.find(" Vekhold has stopped: " + report), std::string::npos) << report << "\n" << screenDump();
  }
  EXPECT_GE(failed, 10) << "the maintenance's changes were reached";
}

}  // namespace
