// The league table on the caller's screen, which the rankings offer after the local list when the
// game is in a league: the same lines as VH-LEAGUE.TXT, which are written again as it is offered,
// this system's climbers as they stand now.
#pragma once

// REQUIRES: the game is in a league (gameInALeague()).
void offerLeagueTable();
