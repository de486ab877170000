// The league run, `vekhold -G GAMEDIR --league`, which the sysop's nightly event starts: the day's
// maintenance first when it is due (as the day's first caller would run it), then the exchange of
// the league's packets (data/league_exchange.h). Nobody is calling: what the door would draw goes
// nowhere, and the run says what it did in plain lines on stdout, what stopped it on stderr and
// in Error.log.
//
// Exit codes: 0 done; 1 the game is in use (a caller or the editor is in it: run it again later);
// 3 a file error; 6 no VEKHOLD.CFG; 7 League.cfg missing or wrong, or its directories not there
// (nothing is touched then).
#pragma once
#include <string>

#include "door/world/league_exchange.h"
#include "host/host.h"

constexpr int leagueConfigExitCode = 7;
constexpr const char* leagueRunHolderName = "The League Run";

struct LeagueRunSetup {
  HostSetup host;
  LeagueExchangeOptions exchange;
  // The real run installs a connection that takes the screen nowhere; a test has its own.
  bool ownConnection = true;
  // Where the run's lines go when set (a test's), instead of stdout and stderr.
  std::string* lines = nullptr;
};

int runLeague(const LeagueRunSetup& setup);
