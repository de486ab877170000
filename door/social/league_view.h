// The league table on the caller's screen, which the rankings offer after the local list when the
// game is in a league: the same lines as VH-LEAGUE.TXT, which are written again as it is offered,
// this system's climbers as they stand now.
#pragma once

// Offers the table when the game is in a league (its League.cfg is there and reads); false, with
// nothing shown, when it is not.
bool offerLeagueTable();
