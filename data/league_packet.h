// The league's packets, the files its systems send each other through their mailers: a small
// text of our own, in CR LF lines of "Key: value", versioned on its first line, signed for each
// system it goes to and sealed by a CRC-32 of everything before its last line. A member sends the
// hub its standings; the hub sends every member the league's table. README.md ("A league of
// BBSes") writes the format down for sysops; the grammar of the lines is shared with the league's
// state (data/league_state.h).
//
//   Vekhold League 2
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
//   Tag: 1:100/1 5be0cd19...                  for each system it goes to: HMAC-SHA256, under
//                                             the key of the sender's link with it, of the
//                                             SHA-256 of every byte before the first tag
//   CRC-32: 1A2B3C4D
//
// The tags sign the digest rather than the text itself so that the hub's one table for all its
// members costs one hash of the table and a short HMAC for each member. Nothing a packet says is
// taken on trust: every line is read to its bounds, a name is kept as glyphs only and cut to its
// field, a packet that breaks any rule is refused whole, and one is believed to come from its
// sender only when the tag for its reader holds under the key of their link.
#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/sha256.h"
#include "data/league_config.h"

constexpr const char* leaguePacketMagic = "Vekhold League";
constexpr int leaguePacketVersion = 2;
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

// A climber's alias in place, cut to its field: a hub's night holds thousands of climbers, and
// each alias of a string of its own cost an allocation to read, copy and free. Whoever fills it
// from outside keeps it to glyphs (assignLeagueName).
struct LeagueAlias {
  std::array<char, aliasLimit> bytes{};
  uint8_t size = 0;
  LeagueAlias() = default;
  LeagueAlias(std::string_view text) : size(static_cast<uint8_t>(std::min(text.size(), aliasLimit))) {
    std::copy_n(text.begin(), size, bytes.begin());
  }
  LeagueAlias(const char* text) : LeagueAlias(std::string_view(text)) {}
  LeagueAlias(const std::string& text) : LeagueAlias(std::string_view(text)) {}
  std::string_view view() const { return {bytes.data(), size}; }
  operator std::string_view() const { return view(); }
  friend bool operator==(const LeagueAlias& a, const LeagueAlias& b) { return a.view() == b.view(); }
  friend auto operator<=>(const LeagueAlias& a, const LeagueAlias& b) { return a.view() <=> b.view(); }
  friend bool operator==(const LeagueAlias& a, std::string_view b) { return a.view() == b; }
  friend bool operator==(const LeagueAlias& a, const char* b) { return a.view() == b; }
  friend bool operator==(const LeagueAlias& a, const std::string& b) { return a.view() == b; }
};

struct LeagueClimber {
  FtnAddress system;
  int32_t height = 0;
  uint8_t esteem = 0;
  int8_t titleRank = 0;  // data/climber_titles.h
  LeagueAlias alias;
  bool operator==(const LeagueClimber&) const = default;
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

struct LeagueTag {
  FtnAddress reader;  // the system it is for
  Sha256Digest tag;
};

// A system a packet goes to, and the key of the sender's link with it.
struct LeagueReader {
  FtnAddress address;
  std::string_view key;
};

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
  // As read: the tags it bears, the digest they sign, and the CRC-32 of the whole file.
  std::vector<LeagueTag> tags;
  Sha256Digest signedDigest{};
  uint32_t crc = 0;
};

// The packet signed for each of its readers (at least one: a packet without a tag is read by
// nobody) and sealed.
std::string encodeLeaguePacket(const LeaguePacket& packet, const std::vector<LeagueReader>& readers);
// False with what is wrong when the bytes are not a whole, sound packet. That it bears tags says
// nothing yet of who wrote it: checkLeagueTag does.
bool decodeLeaguePacket(std::string_view bytes, LeaguePacket& packet, std::string& problem);
size_t leaguePacketSizeLimit(LeaguePacketKind kind);

enum class LeagueTagCheck { holds, none, wrong };
// Whether the packet as read bears a tag for `reader` made with `key`: none when it bears no tag
// for it at all.
LeagueTagCheck checkLeagueTag(const LeaguePacket& packet, const FtnAddress& reader, std::string_view key);
// The tag of a digest under a link's key.
Sha256Digest leagueTag(std::string_view key, const Sha256Digest& digest);

// A name from outside as the league keeps it: glyphs only, never a control byte, cut to `limit`.
std::string leagueName(std::string_view text, size_t limit);

// ---- the grammar of the league's files, for the state as for the packets ----

struct LeagueLine {
  std::string_view key, value;
  size_t number = 0;  // in the file, from 1
};
// A league file whose framing and seal hold.
struct LeagueText {
  std::string_view firstLine;
  std::string_view body;  // the lines between the first line and the CRC line, their CR LF too
  uint32_t crc = 0;       // of the whole file, its CRC line too
};
// Checks the framing and the seal: CR LF line ends only, each line at most leagueLineLimit bytes,
// the last "CRC-32: " and the CRC of all before it. The lines are not looked into.
bool readLeagueText(std::string_view bytes, LeagueText& text, std::string& problem);
// The first line as "<magic> <version>": false when it is not `magic` at all; `version` is 0 for
// a version that is no number.
bool readLeagueFirstLine(std::string_view line, std::string_view magic, int& version);

// The body's lines in turn, each split into its key and value where it is read: a hub reads
// thousands of them a night, and a list of them all would cost more than the reading.
struct LeagueLineReader {
  std::string_view rest;
  size_t number = 1;  // of the line read last
};
LeagueLineReader leagueLines(const LeagueText& text);
enum class LeagueLineRead { line, end, bad };
// The next line; bad, with the problem, for a line that is not "Key: value".
LeagueLineRead nextLeagueLine(LeagueLineReader& reader, LeagueLine& line, std::string& problem);

struct LeagueTextWriter {
  std::string text;
  explicit LeagueTextWriter(std::string_view firstLine);
  void add(std::string_view key, std::string_view value);
  // A climber's line, made in place: climbers are most of a hub's state and of its table.
  void addClimber(const LeagueClimber& climber);
  void addMember(const LeagueMember& member);
  void addNews(const LeagueNews& news);
  // The text sealed with its CRC line.
  std::string sealed();
};

// Each false with the problem ("not a climber: ...").
bool readMemberLine(std::string_view value, LeagueMember& member, std::string& problem);
bool readClimberLine(std::string_view value, LeagueClimber& climber, std::string& problem);
bool readNewsLine(std::string_view value, LeagueNews& news, std::string& problem);
// The name as leagueName gives it, put in `out` (whose room a reader of many lines reuses).
void assignLeagueName(std::string& out, std::string_view text, size_t limit);
void assignLeagueName(LeagueAlias& out, std::string_view text);
