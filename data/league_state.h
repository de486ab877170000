// League.Vek: what the league runs of this system remember from one night to the next, in the
// grammar of the league's packets (data/league_packet.h) under its own first line, sealed by its
// CRC-32 likewise:
//
//   Vekhold League State 1
//   League: Northern Peaks          whose state it is: the league and
//   Address: 1:100/2                this system's address when it was written
//   Sent: 7                         the sequence of the last packet this system wrote
//   Imported: 1:100/1 12 1A2B3C4D   each system's last packet imported: its sequence and CRC
//   Shown: 1:100/3 5                news of each system shown in the log up to that sequence
//   Remove: 1A2B3C4D vk-1.vkl       inbound files imported by the last run, until removed
//   Known: P4 Ann                   our climbers at the last run: at the peak, past the fourth
//   Member: 1:100/3 2026-12-21 7 COASTBBS  the league's systems as last heard of, each with
//   Climber: 1:100/3 120000 98 Mighty|Bo   its climbers right after it
//   News: 1:100/3 5 2026-12-21 summit|Bo   the hub's: news it passes on for the next days
//   CRC-32: 0C0FFEE0
//
// The league run rewrites it with what it imported and sent, in one commit with the news it put
// in the log and the league's bulletin, so that an import is all there or not at all.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "data/game_dir.h"
#include "data/league_config.h"
#include "data/league_packet.h"

constexpr const char* leagueStateMagic = "Vekhold League State";
constexpr int leagueStateVersion = 1;
// The most the state can hold: each system's standings, and the last table.
constexpr size_t leagueStateSizeLimit = (leagueMemberLimit + 1) * standingsSizeLimit + tableSizeLimit;

struct LeagueSystem {
  std::string name;
  int32_t day = noDay;  // of the standings below
  uint32_t climberCount = 0;  // all of them, where a table carries only the best
  std::vector<LeagueClimber> climbers;  // best first
};

// A system's climbers a league run has not read yet (decodeLeagueStateLeavingClimbers): their
// lines in the bytes the state was read from, and the number of the first there.
struct LeagueUnreadClimbers {
  std::string_view lines;
  size_t firstLine = 0;
};

struct LeagueImported {
  uint32_t sequence = 0;
  uint32_t crc = 0;
};

struct LeagueRemoval {
  uint32_t crc = 0;
  std::string fileName;  // in the inbound, as the run found it there
};

struct LeagueKnown {
  std::string alias;
  bool atPeak = false;
  bool fourthPassed = false;
};

struct LeagueState {
  std::string league;
  FtnAddress address;
  uint32_t sent = 0;
  std::map<FtnAddress, LeagueImported> imported;
  std::map<FtnAddress, uint32_t> shown;
  std::vector<LeagueRemoval> removals;
  std::vector<LeagueKnown> known;
  std::map<FtnAddress, LeagueSystem> systems;
  std::vector<LeagueNews> news;
  std::map<FtnAddress, LeagueUnreadClimbers> unreadClimbers;  // a league run's, for a while
};

// Climbers not read yet are written as they were read.
std::string encodeLeagueState(const LeagueState& state);
bool decodeLeagueState(std::string_view bytes, LeagueState& state, std::string& problem);
// The same for a league run, whose night's standings take the place of most systems' climbers:
// each system's climber lines are left unread, for readUnreadClimbers, or for nothing where the
// run replaces them. REQUIRES: `bytes` outlive the state's unread climbers.
bool decodeLeagueStateLeavingClimbers(std::string_view bytes, LeagueState& state, std::string& problem);
// Reads every system's climbers left unread; false with the problem of a line that does not read.
bool readUnreadClimbers(LeagueState& state, std::string& problem);

// League.Vek as a league run reads it, its climbers left unread in `bytes` (which hold the file):
// false when it is missing; a damaged one ends the program (the file is left for the sysop).
bool loadLeagueStateLeavingClimbers(LeagueState& state, std::string& bytes);
// The climbers left unread, read; a line that does not read ends the program as a damaged file.
void loadUnreadClimbers(LeagueState& state);
// For a caller's screen: false when it is missing or does not read, which leaves the league
// table to this system's own climbers; a caller never stops on it.
bool readLeagueStateQuietly(LeagueState& state);
void stageLeagueState(StagedFiles& staged, const LeagueState& state);
