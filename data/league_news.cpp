/*
 * Gathers this system's league news from two sources and words news for the log. Dial resets are
 * appended as dated lines to a news file, which is read back later. Climbers' feats come from
 * comparing two states: knownClimbers reduces the table to the form localLeagueNews compares, so
 * the earlier list must hold aliases made the same way.
 */
#include "data/league_news.h"

#include <unordered_map>

#include "base/text_lines.h"
#include "data/file_names.h"
#include "data/game_dir.h"
#include "data/text_file.h"
#include "host/clock.h"

namespace {

constexpr std::string_view dialResetWord = "dial ";

}  // namespace

void noteLeagueDialReset() {
  if (!gameFileExists(leagueConfigName)) return;
  ClockReading now = clockNow();
  appendGameFile(leagueNewsName, std::string(dialResetWord) + leagueDayText(leagueDayOf(now.year, now.month, now.day)) + "\r\n");
}

std::vector<int32_t> notedDialResets() {
  std::vector<int32_t> days;
  std::string text;
  // An unreadable file gives an empty list, the same as no resets.
  if (!readGameFile(leagueNewsName, text, 1 << 20)) return days;
  for (const std::string& line : textLines(text)) {
    int32_t day = noDay;
    // A line of anything else was never written by the door; it tells of nothing.
    if (line.rfind(dialResetWord, 0) == 0 && readLeagueDay(std::string_view(line).substr(dialResetWord.size()), day))
      days.push_back(day);
  }
  return days;
}

std::vector<LeagueKnown> knownClimbers(const ClimberTable& climbers) {
  std::vector<LeagueKnown> known;
  for (int slot = 1; slot <= climberSlots; ++slot) {
    const ClimberRecord& c = climbers[slot];
    // Index 3 is the fourth initiation, counted from zero.
    if (!slotIsFree(c)) known.push_back({leagueName(c.alias, aliasLimit), c.height >= peakHeight, c.initiationPassed[3] == 'Y'});
  }
  return known;
}

std::vector<LeagueNews> localLeagueNews(const std::vector<LeagueKnown>& before, const ClimberTable& climbers,
                                        bool baseline) {
  std::vector<LeagueNews> news;
  // A baseline run reports nothing, or every feat already achieved would come out as news.
  if (baseline) return news;
  std::unordered_map<std::string, const LeagueKnown*> byAlias;
  // The map points into `before`, which outlives it here; of two equal aliases the later wins.
  for (const LeagueKnown& known : before) byAlias[known.alias] = &known;
  for (const LeagueKnown& now : knownClimbers(climbers)) {
    auto was = byAlias.find(now.alias);
    // An alias not in `before` counts as having done neither, so a newcomer already at the peak is
    // news.
    bool wasAtPeak = was != byAlias.end() && was->second->atPeak;
    bool hadPassed = was != byAlias.end() && was->second->fourthPassed;
    if (now.atPeak && !wasAtPeak) news.push_back({{}, 0, noDay, LeagueNewsKind::summit, now.alias});
    if (now.fourthPassed && !hadPassed) news.push_back({{}, 0, noDay, LeagueNewsKind::fourthInitiation, now.alias});
  }
  return news;
}

std::string leagueNewsLogLine(const LeagueNews& news, const std::string& systemName) {
  std::string from = R"(   \lmLeague, \ye)" + leagueName(systemName, systemNameLimit) + R"(\lm: )";
  std::string who = R"(\lb)" + leagueName(news.alias, aliasLimit);
  switch (news.kind) {
    case LeagueNewsKind::summit: return from + who + R"(\lc reached the peak!)";
    case LeagueNewsKind::fourthInitiation: return from + who + R"(\lc passed the final initiation.)";
    case LeagueNewsKind::dialReset: return from + R"(\lcthe Mystic Dial reached 100% and reset the mountain.)";
  }
  // Reached only by a kind outside the enumerators.
  return from;
}
