#include "door/social/league_view.h"

#include "console/coded_text.h"
#include "console/colours.h"
#include "console/console.h"
#include "console/pause_prompt.h"
#include "console/word_choice.h"
#include "data/file_names.h"
#include "data/game_dir.h"
#include "data/league_config.h"
#include "data/league_state.h"
#include "door/world/league_table.h"
#include "door/door_state.h"
#include "door/social/more_prompt.h"
#include "host/clock.h"

namespace {

std::vector<std::string> leagueTableLines(const LeagueConfig& config) {
  LeagueState state;
  readLeagueStateQuietly(state);
  ClockReading now = clockNow();
  const std::map<FtnAddress, LeagueSystem> systems =
      systemsWithOurs(config, state, door->climbers, leagueDayOf(now.year, now.month, now.day));
  LeagueRanking ranking = rankLeague(systems);
  return leagueBulletinLines(config.league, ranking);
}

void showLeagueLines(const std::vector<std::string>& lines) {
  clearScreen();
  textColor(colour::lightCyan);
  Pager pager;
  // The last line is the file's closing code, which means nothing on the screen.
  for (size_t k = 0; k + 1 < lines.size(); ++k) {
    pageLine(pager);
    ++pager.lines;
    writeCodedLine(lines[k]);
    if (pager.stopped) break;
  }
  pausePrompt();
}

}  // namespace

bool offerLeagueTable() {
  LeagueConfig config;
  std::string problem;
  if (gameFileOpens(leagueConfigName) != FileOpens::yes) return false;
  if (loadLeagueConfig(config, problem) != LeagueConfigStatus::ok) return false;
  std::vector<std::string> lines = leagueTableLines(config);
  writeLeagueBulletins(lines);
  textColor(colour::lightCyan);
  writeText("   See the league's standings too? ");
  if (chooseWord({"Yes", "No"}, "YN") == 'Y') showLeagueLines(lines);
  return true;
}
