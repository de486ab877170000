#include "door/world/league_table.h"

#include <sys/stat.h>

#include <algorithm>
#include <tuple>

#include "base/text_lines.h"
#include "console/coded_text.h"
#include "console/text.h"
#include "data/climber_titles.h"
#include "data/error_log.h"
#include "data/file_names.h"
#include "data/text_file.h"

namespace {

std::string leagueRule() { return std::string(25, '\xC4') + std::string(28, '\xCD') + std::string(25, '\xC4'); }

std::string centred(const std::string& text) {
  return std::string(text.size() < 78 ? (78 - text.size()) / 2 : 0, ' ') + text;
}

std::string heightText(const LeagueClimber& climber) { return rightAligned(formatThousands(climber.height), 7); }

std::string systemsHeader() {
  return R"(\wh)" + leftAligned("Rk", 4) + leftAligned("System", 14) + rightAligned("Climbers", 8) + "  " +
         leftAligned("Best climber", 26) + rightAligned("Height", 7) + "  As of";
}

std::string systemLine(size_t rank, const RankedSystem& ranked) {
  std::string line = R"(\mg)" + rightAligned(std::to_string(rank), 2) + "  " + R"(\ye)" +
                     leftAligned(leagueName(ranked.system->name, systemNameLimit), 14) + R"(\wh)" +
                     rightAligned(std::to_string(ranked.system->climberCount), 8) + "  ";
  if (!ranked.best) return line + R"(\dg)" + "none yet";
  return line + R"(\lb)" + leftAligned(leagueName(ranked.best->alias, aliasLimit), 26) + R"(\lc)" +
         heightText(*ranked.best) + "  " + R"(\gy)" + leagueDayAsGameDate(ranked.system->day);
}

std::string climbersHeader() {
  return R"(\wh)" + leftAligned("Rk", 4) + leftAligned("Climber", 26) + leftAligned("System", 14) +
         rightAligned("Height", 7) + "  " + rightAligned("Esteem", 6) + "  Title";
}

std::string climberLine(size_t rank, const LeagueClimber& climber, const std::string& systemName) {
  return R"(\mg)" + rightAligned(std::to_string(rank), 2) + "  " + R"(\wh)" +
         leftAligned(leagueName(climber.alias, aliasLimit), 26) + R"(\ye)" +
         leftAligned(leagueName(systemName, systemNameLimit), 14) + R"(\lc)" + heightText(climber) + "  " + R"(\lg)" +
         rightAligned(std::to_string(climber.esteem) + "%", 6) + "  " + R"(\lr)" + titleOfRank(climber.titleRank);
}

// Our bulletin's title near the top makes a file ours to replace; so does an empty file.
std::string bulletinEntryRefusal(const char* name) {
  struct stat info {};
  if (lstat(gameFilePath(name).c_str(), &info) != 0) return "";
  if (S_ISLNK(info.st_mode)) return "";  // a rewrite replaces the link, never what it leads to
  if (!S_ISREG(info.st_mode)) return "not a plain file";
  if (gameFileOpens(name) != FileOpens::yes) return "a file the door cannot read";
  GameFileReader reader;
  std::string_view top;
  if (!openGameFileReader(name, reader) || !readGamePiece(reader, top, 300)) return "";
  return top.find(leagueBulletinTitle) != std::string_view::npos ? "" : "a file that is not the league's bulletin";
}

template <class Write>
void writeEach(const std::vector<std::string>& lines, Write write) {
  const std::string text = dosLines(lines), ansi = codedLinesAsAnsi(lines);
  for (const auto& [name, contents] : {std::pair{leagueBulletinName, &text}, std::pair{leagueAnsiBulletinName, &ansi}}) {
    if (std::string refused = bulletinEntryRefusal(name); !refused.empty()) {
      appendErrorLogEntry(std::string("League bulletin ") + name + " (" + refused + ") refused -- not written.");
      continue;
    }
    if (!gameFileHolds(name, *contents)) write(name, *contents);
  }
}

}  // namespace

bool climberAhead(const LeagueClimber& a, const LeagueClimber& b) {
  return std::tie(b.height, b.esteem, a.titleRank, a.system, a.alias) <
         std::tie(a.height, a.esteem, b.titleRank, b.system, b.alias);
}

std::vector<LeagueClimber> localStandings(const ClimberTable& climbers, const FtnAddress& system) {
  std::vector<LeagueClimber> standings;
  for (int slot = 1; slot <= climberSlots; ++slot) {
    const ClimberRecord& c = climbers[slot];
    if (slotIsFree(c)) continue;
    standings.push_back({system, std::clamp<int32_t>(c.height, 0, peakHeight), static_cast<uint8_t>(std::min<int>(c.esteem, 100)),
                         static_cast<int8_t>(titleRank(powerTitle(climberPower(c.life, c.magic)))),
                         leagueName(c.alias, aliasLimit)});
  }
  std::sort(standings.begin(), standings.end(), climberAhead);
  return standings;
}

LeagueRanking rankLeague(const std::map<FtnAddress, LeagueSystem>& systems) {
  LeagueRanking ranking;
  for (const auto& [address, system] : systems) {
    ranking.systems.push_back({address, &system, system.climbers.empty() ? nullptr : &system.climbers.front()});
    for (const LeagueClimber& climber : system.climbers) {
      if (ranking.top.size() == leagueTopClimbers && !climberAhead(climber, *ranking.top.back())) break;
      auto at = std::upper_bound(ranking.top.begin(), ranking.top.end(), &climber,
                                 [](const LeagueClimber* a, const LeagueClimber* b) { return climberAhead(*a, *b); });
      ranking.top.insert(at, &climber);
      if (ranking.top.size() > leagueTopClimbers) ranking.top.pop_back();
    }
  }
  std::stable_sort(ranking.systems.begin(), ranking.systems.end(), [](const RankedSystem& a, const RankedSystem& b) {
    if (!a.best || !b.best) return a.best && !b.best;
    return climberAhead(*a.best, *b.best);
  });
  return ranking;
}

std::map<FtnAddress, LeagueSystem> systemsWithOurs(const LeagueConfig& config, const LeagueState& state,
                                                   const ClimberTable& climbers, int32_t today) {
  std::map<FtnAddress, LeagueSystem> systems = state.systems;
  LeagueSystem& ours = systems[config.address];
  ours.name = config.system;
  ours.day = today;
  ours.climbers = localStandings(climbers, config.address);
  ours.climberCount = static_cast<uint32_t>(ours.climbers.size());
  return systems;
}

std::vector<std::string> leagueBulletinLines(const std::string& league, const LeagueRanking& ranking) {
  std::vector<std::string> lines = {"", R"(                     \lc   )" + std::string(leagueBulletinTitle),
                                    R"(\lb)" + centred(leagueName(league, leagueNameLimit)), "", systemsHeader(),
                                    R"(\lm )" + leagueRule()};
  for (size_t k = 0; k < ranking.systems.size(); ++k) lines.push_back(systemLine(k + 1, ranking.systems[k]));
  lines.insert(lines.end(), {"", "", climbersHeader(), R"(\lm )" + leagueRule()});
  for (size_t k = 0; k < ranking.top.size(); ++k) {
    const LeagueClimber& climber = *ranking.top[k];
    std::string name = ftnAddressText(climber.system);
    for (const RankedSystem& ranked : ranking.systems)
      if (ranked.address == climber.system) name = ranked.system->name;
    lines.push_back(climberLine(k + 1, climber, name));
  }
  lines.insert(lines.end(), {"", R"(\no)"});
  return lines;
}

void stageLeagueBulletins(StagedFiles& staged, const std::vector<std::string>& lines) {
  writeEach(lines, [&](const char* name, const std::string& contents) { stageGameFile(staged, name, contents); });
}

void writeLeagueBulletins(const std::vector<std::string>& lines) {
  writeEach(lines, [](const char* name, const std::string& contents) { writeGameFileAtomic(name, contents); });
}
