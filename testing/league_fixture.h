// A league of game directories for the tests: a hub and its members, each an installed game of
// real files with its League.cfg and its mailer's inbound and outbound inside it (mail/in and
// mail/out, given relative to the game), and the climbers a test wants in each.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "data/league_config.h"
#include "door/world/league_exchange.h"
#include "host/clock.h"
#include "testing/game_directory.h"

constexpr const char* testLeagueName = "Northern Peaks";
const ClockReading leagueDay{2026, 12, 22, 23, 0, 0, 0};

struct LeagueSystemGame {
  LeagueSystemGame(std::string systemName, FtnAddress systemAddress)
      : name(std::move(systemName)), address(systemAddress) {}
  GameDirectory game;
  std::string name;
  FtnAddress address;
  std::string inbound() const { return game.path + "/mail/in"; }
  std::string outbound() const { return game.path + "/mail/out"; }
};

// The key of the hub's link with a member in the tests' leagues, in bytes: the one both League.cfg
// give, unless a test gives another.
std::string testLinkKey(const FtnAddress& member);
// Bytes as base64, as a sysop writes a key in League.cfg.
std::string base64Text(std::string_view bytes);

// The League.cfg of a member, or of the hub when `members` are given; each link with its
// testLinkKey, or the member's own key where it has one.
std::string leagueConfigText(const std::string& name, const FtnAddress& address, const FtnAddress& hub,
                             const std::vector<LeagueSystemName>& members = {});
// Makes the game's data files (as of `day`), its mail directories and its League.cfg.
void joinLeague(LeagueSystemGame& system, const FtnAddress& hub, const std::vector<const LeagueSystemGame*>& members = {},
                ClockReading day = leagueDay);

struct TestClimber {
  std::string alias;
  int32_t height = 0;
  int32_t magic = 30000;
  uint8_t esteem = 100;
  bool fourthPassed = false;
};
// Puts the climbers in slots 1.., the others left as they are.
void setClimbers(const GameDirectory& game, const std::vector<TestClimber>& climbers);

// A league run of the door's real code in this process, on the virtual clock at `when`: its exit
// code, and its lines in `lines` when given.
int leagueRunIn(const GameDirectory& game, ClockReading when = leagueDay, std::string* lines = nullptr,
                LeagueExchangeOptions options = {0.5});

// The mailer's work without a mailer: every file the flow files of `from`'s outbound list is put
// in the inbound of the system of the flow file's address among `to`, a file listed with "^" is
// removed, and the flow files go. A test of the league's own code is no test of the mailer's.
void carryMail(const LeagueSystemGame& from, const std::vector<LeagueSystemGame*>& to);

// The news items of a climbing log that the league brought, a line each.
std::vector<std::string> leagueLogLines(const std::string& log);
