// The rankings of a game in a league: after the local list the caller is offered the league's
// table, which shows the other systems' climbers beside this system's own as they stand now, and
// the league's bulletin is written again; a game whose League.cfg does not read is in no league.
#include "door/social/league_view.h"

#include <gtest/gtest.h>

#include "data/league_state.h"
#include "testing/game_files.h"
#include "testing/league_fixture.h"

namespace {

// Peak's game, with what its last league run learnt of Coast.
void peakInALeague(LeagueSystemGame& peak) {
  joinLeague(peak, {1, 100, 1});
  setClimbers(peak.game, {{.alias = "Ann", .height = 120000}});
  LeagueState state;
  state.league = testLeagueName;
  state.address = peak.address;
  state.sent = 3;
  state.systems[{1, 100, 3}] = {"COASTBBS", leagueDayOf(2026, 12, 21), 9,
                                {{{1, 100, 3}, 200000, 97, 3, "Cora"}, {{1, 100, 3}, 1000, 100, 13, "Cy"}}};
  peak.game.write("League.Vek", encodeLeagueState(state));
}

RunResult rankingsCall(const LeagueSystemGame& peak, const Script& afterTheList) {
  ScriptedCall call;
  call.gameDirectory = peak.game.path;
  call.start = leagueDay;
  call.draws = {0};
  call.script.keys(" ").keys("V").keys("H");
  call.script.steps.insert(call.script.steps.end(), afterTheList.steps.begin(), afterTheList.steps.end());
  call.script.keys("E");
  return runScriptedCall(call);
}

TEST(LeagueView, TheRankingsOfferTheLeaguesTableAfterTheLocalList) {
  LeagueSystemGame peak{"PEAKBBS", {1, 100, 2}};
  peakInALeague(peak);
  Script answer;
  answer.check([] { EXPECT_TRUE(screenShows("See the league's standings too? ")) << screenDump(); });
  answer.keys("Y");
  answer.check([] {
    EXPECT_TRUE(screenShows("Vekhold 1.10 League Standings")) << screenDump();
    EXPECT_TRUE(screenShows(" 1  COASTBBS             9  Cora                      200,000  12-21-26")) << screenDump();
    EXPECT_TRUE(screenShows(" 2  PEAKBBS              1  Ann                       120,000  12-22-26")) << screenDump();
    EXPECT_TRUE(screenShows(" 2  Ann                       PEAKBBS       120,000    100%  Harmless")) << screenDump();
    EXPECT_TRUE(screenShows(" 3  Cy                        COASTBBS        1,000    100%  Neophyte")) << screenDump();
  });
  answer.keys(" ");
  EXPECT_EQ(rankingsCall(peak, answer).exitCode, 0);
  std::string bulletin = peak.game.read("VH-LEAGUE.TXT");
  EXPECT_NE(bulletin.find("Ann"), std::string::npos) << bulletin;
  EXPECT_NE(bulletin.find("Cora"), std::string::npos) << bulletin;
  EXPECT_NE(peak.game.read("VH-LEAGUE.ANS").find("Cora"), std::string::npos);
}

TEST(LeagueView, AGameWhoseLeagueCfgDoesNotReadIsInNoLeague) {
  for (bool declined : {true, false}) {
    LeagueSystemGame peak{"PEAKBBS", {1, 100, 2}};
    peakInALeague(peak);
    Script answer;
    if (declined) {
      answer.keys("N");  // no table; the bulletin is written all the same
    } else {
      peak.game.write("League.cfg", "League Northern Peaks\r\nSystem\r\n");
      answer.check([] { EXPECT_TRUE(screenShows(">Paused<")) << screenDump(); });  // the rankings as ever
      answer.keys(" ");
    }
    EXPECT_EQ(rankingsCall(peak, answer).exitCode, 0) << declined;
    EXPECT_EQ(peak.game.exists("VH-LEAGUE.TXT"), declined);
  }
}

}  // namespace
