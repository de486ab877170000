// The league's packets, the files its systems send each other through their mailers: a small
// text of our own, in CR LF lines of "Key: value", versioned on its first line and sealed by a
// CRC-32 of everything before its last line. A member sends the hub its standings; the hub sends
// every member the league's table. README.md ("A league of BBSes") writes the format down for
// sysops; the grammar of the lines is shared with the league's state (data/league_state.h).
//
//   Vekhold League 1
//   League: Northern Peaks                    the league's name, as in League.cfg
//   From: 1:100/2                             the sender's address
//   System: PEAKBBS                           the sender's short name
//   Kind: standings                           or table
//   Date: 2026-12-22                          the sender's day of writing it
//   Sequence: 1797980700                      the sender's clock, and above its packet before
//   Member: 1:100/3 2026-12-21 7 COASTBBS     table: each system, the day of its standings (or -)
//                                             and its number of climbers
//   Climber: 1:100/2 241000 100 Full God|Ann  system, height, esteem, title, alias
//   News: 1:100/2 7 2026-12-22 summit|Ann     system, its packet's sequence and day, what, who
//   CRC-32: 1A2B3C4D
//
// Nothing a packet says is taken on trust: every line is read to its bounds, a name is kept as
// glyphs only and cut to its field, and a packet that breaks any rule is refused whole.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/league_config.h"

constexpr const char* leaguePacketMagic = "Vekhold League";
constexpr int leaguePacketVersion = 1;
// The league table's climbers: every system's best and the league's best fifty besides.
constexpr size_t leagueTopClimbers = 50;
constexpr size_t aliasLimit = 25;
// The bounds of what a packet may hold; a larger file is refused unread.
constexpr size_t standingsNewsLimit = 150;
constexpr size_t tableNewsLimit = 5000;
constexpr size_t standingsSizeLimit = 32 << 10;
constexpr size_t tableSizeLimit = 1 << 20;
constexpr size_t leagueLineLimit = 300;

// A day as a count from 1970-01-01; noDay for none.
constexpr int32_t noDay = -1;
std::string leagueDayText(int32_t day);  // YYYY-MM-DD
bool readLeagueDay(std::string_view text, int32_t& day);
int32_t leagueDayOf(int year, int month, int day);
// The day in the game's own date format (dateText(), host/host.h).
std::string leagueDayAsGameDate(int32_t day);

struct LeagueMember {
  FtnAddress address;
  int32_t day = noDay;  // of its latest standings
  uint32_t climberCount = 0;
  std::string name;
};

struct LeagueClimber {
  FtnAddress system;
  int32_t height = 0;
  uint8_t esteem = 0;
  int8_t titleRank = 0;  // data/climber_titles.h
  std::string alias;
};

enum class LeagueNewsKind : uint8_t { summit, fourthInitiation, dialReset };

struct LeagueNews {
  FtnAddress system;   // where it happened
  uint32_t sequence = 0;  // of the packet its system first told it in
  int32_t day = noDay;
  LeagueNewsKind kind = LeagueNewsKind::summit;
  std::string alias;   // empty for a dial's reset
};

enum class LeaguePacketKind : uint8_t { standings, table };

struct LeaguePacket {
  std::string league;
  FtnAddress from;
  std::string system;
  LeaguePacketKind kind = LeaguePacketKind::standings;
  int32_t day = noDay;
  uint32_t sequence = 0;
  std::vector<LeagueMember> members;  // tables only
  std::vector<LeagueClimber> climbers;
  std::vector<LeagueNews> news;
};

std::string encodeLeaguePacket(const LeaguePacket& packet);
// False with what is wrong when the bytes are not a whole, sound packet.
bool decodeLeaguePacket(std::string_view bytes, LeaguePacket& packet, std::string& problem);
size_t leaguePacketSizeLimit(LeaguePacketKind kind);

// A name from outside as the league keeps it: glyphs only, never a control byte, cut to `limit`.
std::string leagueName(std::string_view text, size_t limit);

// ---- the grammar of the league's files, for the state as for the packets ----

struct LeagueLine {
  std::string_view key, value;
  size_t number = 0;  // in the file, from 1
};
struct LeagueText {
  std::string_view firstLine;
  std::vector<LeagueLine> lines;  // between the first line and the CRC line
};
// Splits the bytes into their lines and checks the seal: CR LF line ends only, each line at most
// leagueLineLimit bytes and "Key: value", the last "CRC-32: " and the CRC of all before it.
bool readLeagueText(std::string_view bytes, LeagueText& text, std::string& problem);
// The first line as "<magic> <version>": false when it is not `magic` at all; `version` is 0 for
// a version that is no number.
bool readLeagueFirstLine(std::string_view line, std::string_view magic, int& version);

struct LeagueTextWriter {
  std::string text;
  explicit LeagueTextWriter(std::string_view firstLine);
  void add(std::string_view key, std::string_view value);
  // A climber's line, made in place: climbers are most of a hub's state and of its table.
  void addClimber(const LeagueClimber& climber);
  // The text sealed with its CRC line.
  std::string sealed();
};

std::string memberLineValue(const LeagueMember& member);
std::string climberLineValue(const LeagueClimber& climber);
std::string newsLineValue(const LeagueNews& news);
// Each false with the problem ("not a climber: ...").
bool readMemberLine(std::string_view value, LeagueMember& member, std::string& problem);
bool readClimberLine(std::string_view value, LeagueClimber& climber, std::string& problem);
bool readNewsLine(std::string_view value, LeagueNews& news, std::string& problem);
// A number of 1..4294967295 (a sequence), or 0.. for `allowZero`.
bool readLeagueNumber(std::string_view text, uint32_t most, uint32_t& number);
