// A league run's exchange of packets, once the day's maintenance is done: the packets in the
// inbound are checked and imported, news from the other systems goes into today's climbing log,
// the league's bulletin is written, and this system's packet goes into the outbound for the mailer
// (a member's standings to the hub; the hub's table to every member).
//
// Nothing that arrives is trusted: a packet is imported only when it is sound and sealed (its
// CRC-32 holds, it keeps to its size and its lines' bounds), it is of our league, it comes from
// the hub (on a member) or from a member the hub's League.cfg lists (on the hub) as its tag for
// us proves (it holds under the key of our link with that system), and its sequence is newer than
// the last one imported from its sender. Any other is moved aside into league-aside/ with a line
// in Error.log, and nothing of it is used.
//
// An import is all or nothing: the league's state, the log and the bulletin change in one commit
// (data/game_dir.h), after this system's new packet is written whole and before any inbound file
// is removed or any flow file changed. A run killed at any moment leaves what it found or what it
// made, and the next run finishes what the commit began (the inbound files it imported are
// removed, its packet listed); a packet imported once is refused as a replay if it comes again.
#pragma once
#include <string>
#include <vector>

#include "data/climber_table.h"
#include "data/league_config.h"
#include "host/clock.h"

struct LeagueExchangeOptions {
  double busyWaitSeconds = 30;  // for the mailer's session with a destination to end
};

struct LeagueExchangeOutcome {
  // Set when the run did nothing: League.Vek is another league's or another address's.
  std::string refusal;
  std::vector<std::string> report;  // what was imported, set aside and sent, a line each
  int imported = 0, setAside = 0;
};

// The sequence of the next packet: the clock's seconds since 1970, or one more than the last sent
// when that is higher. A system whose League.Vek was lost or put back from a backup so goes on
// above every packet it sent before, which its peers would otherwise refuse as sent again.
uint32_t nextLeagueSequence(uint32_t sent, const ClockReading& now);

// REQUIRES: the in-use lock held, the climber table loaded, the config's directories there.
LeagueExchangeOutcome exchangeLeaguePackets(const LeagueConfig& config, const ClimberTable& climbers,
                                            const LeagueExchangeOptions& options = {});
