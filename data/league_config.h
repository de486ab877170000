// League.cfg: the game's place in a league of BBSes, a text file the sysop writes in the game
// directory (VEKHOLD.CFG keeps its five lines). One setting a line, its name and then its value;
// blank lines and lines starting with # or ; are comments; names in any letter case:
//
//   League    Northern Peaks        the league's name, as every system of it spells it
//   System    PEAKBBS               this system's short name in the league tables
//   Address   1:100/2               this system's FidoNet-style address, zone:net/node
//   Hub       1:100/1               the hub's address (the hub gives its own here)
//   Outbound  /var/spool/ftn/outb   the mailer's BinkleyTerm-style outbound for our zone
//   Inbound   /var/spool/ftn/inb    where the mailer puts what it receives
//   Member    1:100/3 COASTBBS      the hub only: each member, its address and short name
//   Key       1:100/1 q3J2...       the key of this system's link with a system: on a member its
//                                   one link's, with the hub; on the hub one for each member
//
// A key is a secret the two ends of a link share and nobody else has, written in base64 (at least
// 16 bytes of it, as `head -c 24 /dev/urandom | base64` makes one): the packets of the link are
// signed with it, so that no other system can pass for either end. No message ever shows it.
// The directories may be given relative to the game directory. A game without League.cfg is in no
// league, and the league's files and screens are not there at all.
#pragma once
#include <cstdint>
#include <compare>
#include <string>
#include <string_view>
#include <vector>

// zone:net/node. Zones go to 4095, which the outbound's three hexadecimal digits can name; nets
// and nodes to 65535, the four of a flow file's name.
struct FtnAddress {
  uint16_t zone = 0, net = 0, node = 0;
  auto operator<=>(const FtnAddress&) const = default;
};
bool readFtnAddress(std::string_view text, FtnAddress& address);
// A number of 0..`most`, digits only, no sign and no leading zero, as the league's files write
// every number (an address's parts too).
bool readLeagueNumber(std::string_view text, uint32_t most, uint32_t& number);
std::string ftnAddressText(const FtnAddress& address);

// The longest names the league's files carry and its tables show.
constexpr size_t leagueNameLimit = 30;
constexpr size_t systemNameLimit = 12;
// The most members a hub takes: the tables and packets are bounded by it.
constexpr size_t leagueMemberLimit = 1000;
// A link's key in bytes: 128 bits at the least, and no more than a block of SHA-256.
constexpr size_t leagueKeyLeast = 16;
constexpr size_t leagueKeyMost = 64;

struct LeagueSystemName {
  FtnAddress address;
  std::string name;
  std::string key;  // on the hub: the key of its link with this member, in bytes
};

struct LeagueConfig {
  std::string league;
  std::string system;
  FtnAddress address;
  FtnAddress hub;
  std::string outbound;  // as written; leagueDirectory() resolves it
  std::string inbound;
  std::vector<LeagueSystemName> members;  // the hub's only
  std::string hubKey;                     // a member's: the key of its link with the hub, in bytes
  int outboundLine = 0, inboundLine = 0;  // where the file gives them, for a message about them
  bool isHub() const { return address == hub; }
};

// Reads the text of a League.cfg; false with what is wrong, naming the line ("League.cfg line 4:
// ..."), or the setting that is missing.
bool decodeLeagueConfig(std::string_view text, LeagueConfig& config, std::string& problem);

enum class LeagueConfigStatus { none, ok, bad };
// The game directory's League.cfg: none when there is no such file (the game is in no league).
LeagueConfigStatus loadLeagueConfig(LeagueConfig& config, std::string& problem);

// A directory of the configuration as a path: relative ones are taken from the game directory.
std::string leagueDirectory(const std::string& configured);
// The short name the league knows a system by: ours, the hub's members', or the address itself.
std::string systemNameOf(const LeagueConfig& config, const FtnAddress& address);
// The key of this system's link with `peer`: the hub's on a member, a member's on the hub; null
// for a system this one has no link with.
const std::string* leagueLinkKey(const LeagueConfig& config, const FtnAddress& peer);

// Base64 as RFC 4648 has it (padding optional), the form a key is written in; false unless the
// text is that and nothing else.
bool readBase64(std::string_view text, std::string& bytes);
