// A door killed at any one of its changes to the files (a kill of the BBS, a reboot of the node)
// during the daily maintenance, the saves at the end of a session, the reading of mail or the
// posting of a notice: after a restart and a normal call the files are those of a run without
// the kill, or of one where the killed work never happened. Nothing is lost half-way, nothing is
// done twice (the day's climbers aged twice, the logs turned twice).
#include <gtest/gtest.h>

#include "data/climber_table.h"
#include "data/event_notice.h"
#include "data/game_state.h"
#include "data/mail_file.h"
#include "data/news_log.h"
#include "door/door_state.h"
#include "testing/climbers.h"
#include "testing/game_files.h"
#include "testing/kill_sweep.h"

namespace {

const ClockReading firstDay{2026, 12, 22, 10, 0, 0, 0};
const ClockReading nextDay{2026, 12, 23, 10, 0, 0, 0};

ClockReading laterOn(ClockReading day, int hours) {
  day.hour += hours;
  return day;
}

// Caller "<alias> Real" on the given day: `script` from the title's pause on.
RunResult callAs(const GameDirectory& game, const std::string& alias, ClockReading when, const Script& script,
                 std::vector<int> draws = {}) {
  ScriptedCall call;
  call.gameDirectory = game.path;
  call.caller.userName = alias + " Real";
  call.start = when;
  call.script = script;
  call.draws = std::move(draws);
  return runScriptedCall(call);
}

// A returning climber's session: in, no mail search, the pauses after the mail and the notices,
// the exit command, and out of the door.
Script session() { return Script().keys(" ").keys("P").keys(" ").keys("N").keys(" ").keys(" ").keys("ex").keys("Y").keys("E"); }

// Three climbers who played on the first day; Bob has stayed away long enough to be removed at the
// next maintenance and holds the Staff of Thunder. Notices for Bob and Ann, news in today's log,
// a letter for Carl.
void threeClimbers(const GameDirectory& game) {
  createDataFiles(game, firstDay);
  changeTables(game, [] {
    const char* const aliases[] = {"Ann", "Bob", "Carl"};
    for (int slot = 1; slot <= 3; ++slot) {
      const std::string alias = aliases[slot - 1];
      seat(slot, {.alias = alias, .realName = alias + " Real", .magic = 30000 + slot});
    }
    door->climbers[2].daysAway = door->gameState.daysTillDeletion;
    door->gameState.thunderHolder = "Bob";
    door->gameState.tradingPostFunds = 6000;
  });
  inGame(game, [] {
    postEventNotice("Bob", "  Ann hit you with a rock.", "");
    postEventNotice("Ann", "  Bob hit you back.", "   Twice.");
    appendNews({"   \\lbAnn\\lc climbed 1,000 feet."});
    appendLetter(newLetter("Carl", "Ann", {"Hello Carl,", "see you at the top."}));
  }, {}, firstDay);
}

// The restart after the kill, and then a call of Ann's that plays and leaves: on the day of her
// last game, a returning climber's session; on a new day she enters for the day's gifts and
// hangs up at the first pause, which saves what the entry gave.
void restartAndPlay(const GameDirectory& game, ClockReading day) {
  EXPECT_EQ(callAs(game, "Carl", laterOn(day, 1), Script().keys(" ").keys("E")).exitCode, 0) << screenDump();
  bool sameDay = day.day == firstDay.day;
  Script play = sameDay ? session() : Script().keys(" ").keys("P");
  EXPECT_EQ(callAs(game, "Ann", laterOn(day, 2), play).exitCode, sameDay ? 0 : 1) << screenDump();
}

// The sample `make test` takes of each sweep; `make soak` runs them whole.
constexpr int sampled = 12;

TEST(KillSweep, TheDailyMaintenance) {
  KillSweep sweep;
  sweep.prepare = threeClimbers;
  // The day's first start, whose caller hangs up at the title: the maintenance and the forced
  // exit's saves of what it left.
  sweep.piece = [](const GameDirectory& game) { callAs(game, "Carl", nextDay, Script()); };
  sweep.afterwards = [](const GameDirectory& game) { restartAndPlay(game, nextDay); };
  int changes = runKillSweep(sweep, sampled);
  EXPECT_GT(changes, 10);
}

TEST(KillSweep, TheSavesAtTheEndOfASession) {
  KillSweep sweep;
  sweep.prepare = threeClimbers;
  // The first draw is the menu's rumour: none, so that the session's saves are the call's one change.
  sweep.piece = [](const GameDirectory& game) {
    EXPECT_EQ(callAs(game, "Carl", laterOn(firstDay, 1), session(), {0}).exitCode, 0);
  };
  sweep.afterwards = [](const GameDirectory& game) { restartAndPlay(game, firstDay); };
  runKillSweep(sweep, sampled);
}

TEST(KillSweep, ReadingAndDeletingALetter) {
  KillSweep sweep;
  sweep.prepare = threeClimbers;
  // Carl searches, deletes his letter and hangs up at the next pause.
  sweep.piece = [](const GameDirectory& game) {
    callAs(game, "Carl", laterOn(firstDay, 1), Script().keys(" ").keys("P").keys(" ").keys("Y").keys("D"), {0});
  };
  sweep.afterwards = [](const GameDirectory& game) { restartAndPlay(game, firstDay); };
  runKillSweep(sweep, sampled);
}

TEST(KillSweep, PostingANotice) {
  KillSweep sweep;
  sweep.prepare = threeClimbers;
  sweep.piece = [](const GameDirectory& game) {
    inGame(game, [] { postEventNotice("Ann", "  Carl froze you in a block of ice.", "   Brrr."); }, {}, firstDay);
  };
  sweep.afterwards = [](const GameDirectory& game) { restartAndPlay(game, firstDay); };
  // A notice cut short is cut off at the restart, which Error.log says.
  sweep.mayDiffer = [](const std::string& name) { return name == "Error.log"; };
  runKillSweep(sweep, sampled);
}

}  // namespace
