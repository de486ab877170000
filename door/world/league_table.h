// The league table as callers see it: the league's systems ranked by their best climber, then
// the league's best climbers with their systems, in the game's colour codes. The league run
// writes it as VH-LEAGUE.TXT and, in ANSI, VH-LEAGUE.ANS beside the score bulletin; the rankings
// show it on the caller's screen. This system's own climbers always count as they stand now.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "data/climber_table.h"
#include "data/game_dir.h"
#include "data/league_config.h"
#include "data/league_packet.h"
#include "data/league_state.h"

// The order of the tables: higher first, then more esteem, a higher title, and last the system
// and the alias, so that every system draws the same table from the same standings.
bool climberAhead(const LeagueClimber& a, const LeagueClimber& b);

// This system's climbers as its standings carry them, best first.
std::vector<LeagueClimber> localStandings(const ClimberTable& climbers, const FtnAddress& system);

struct RankedSystem {
  FtnAddress address;
  const LeagueSystem* system = nullptr;
  const LeagueClimber* best = nullptr;  // null for a system without climbers
};
struct LeagueRanking {
  std::vector<RankedSystem> systems;
  std::vector<const LeagueClimber*> top;  // at most leagueTopClimbers
};
// REQUIRES: each system's climbers best first. The ranking points into `systems`, which must
// outlive it (a temporary map may not be given).
LeagueRanking rankLeague(const std::map<FtnAddress, LeagueSystem>& systems);
LeagueRanking rankLeague(std::map<FtnAddress, LeagueSystem>&& systems) = delete;

// The systems a caller sees: those the state knows, with this system's own as it stands now.
std::map<FtnAddress, LeagueSystem> systemsWithOurs(const LeagueConfig& config, const LeagueState& state,
                                                   const ClimberTable& climbers, int32_t today);

constexpr const char* leagueBulletinTitle = "Vekhold 1.10 League Standings";

// The bulletin's lines, colour-coded, ending in the normal-colour code as the score bulletin does.
std::vector<std::string> leagueBulletinLines(const std::string& league, const LeagueRanking& ranking);
// Adds both files to a commit, each unless it holds these bytes already, and neither where a file
// of the sysop's own stands under the name (Error.log says so).
void stageLeagueBulletins(StagedFiles& staged, const std::vector<std::string>& lines);
// Writes both now (the rankings, between league runs).
void writeLeagueBulletins(const std::vector<std::string>& lines);
