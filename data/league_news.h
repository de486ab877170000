// The league's news: a climber of a system reaching the peak, passing the fourth initiation, or
// a system's Mystic Dial resetting its mountain. A league run finds the first two by comparing the
// climber table with the climbers it knew at the last run; the door notes the third as it happens
// in LeagNews.Vek (only in a league), where it waits for the next run. News from the other systems
// goes into today's climbing log, an item a line.
#pragma once
#include <string>
#include <vector>

#include "data/climber_table.h"
#include "data/league_packet.h"
#include "data/league_state.h"

// The door's note of a dial's reset, for a game in a league (League.cfg is there); nothing else.
void noteLeagueDialReset();
// The resets noted since the last run: their days, from LeagNews.Vek.
std::vector<int32_t> notedDialResets();

// Our used climbers as the next run compares them.
std::vector<LeagueKnown> knownClimbers(const ClimberTable& climbers);
// What happened since the climbers `before` were known. On the first run (`baseline`) the table
// is taken as it stands, and nothing is news yet.
std::vector<LeagueNews> localLeagueNews(const std::vector<LeagueKnown>& before, const ClimberTable& climbers,
                                        bool baseline);

// The item's one line for the climbing log, naming the system it came from.
std::string leagueNewsLogLine(const LeagueNews& news, const std::string& systemName);
