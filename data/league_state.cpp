/*
 * Turns the league's state into a sealed text and back, line by line. decodeState has the text and
 * its first line checked, then hands each line to readStateLine, which files it in the state and
 * keeps in a StateReading the system of the last Member line. A reading may leave the climbers for
 * later: their lines then stay as views into the caller's bytes, which must live until
 * readUnreadClimbers has turned them into climbers. encodeLeagueState writes a state in either
 * condition, and stageLeagueState hands its text on to be saved.
 */
#include "data/league_state.h"

#include <algorithm>

#include "data/file_names.h"
#include "data/league_crc32.h"

namespace {

// A file name the state may hold: one entry of a directory, never a path.
bool plainFileName(std::string_view name) {
  // A NUL would end the name early wherever it is taken as a C string, and another file than the
  // one named would be meant.
  return !name.empty() && name.size() <= 255 && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

// What one line leaves for the next. The pointers reach into the state's containers and hold
// because any line but a climber's clears lastSystem, so no Member line adds an entry while they
// are in use.
struct StateReading {
  LeagueState& state;
  std::string problem;
  bool leavingClimbers = false;
  LeagueSystem* lastSystem = nullptr;  // of the Member line just before, which its climbers follow
  LeagueUnreadClimbers* lastUnread = nullptr;
  // The space at the end keeps 1:100/3 from matching 1:100/30.
  std::string lastPrefix;              // its climbers' lines start so: "1:100/3 "
  bool fail(const LeagueLine& line, const std::string& what) {
    problem = "line " + std::to_string(line.number) + ": " + what;
    return false;
  }
};

// "1:100/1 12 1A2B3C4D" gives the address, 12 and a rest of "1A2B3C4D"; with no second space the
// rest is empty, which is what Shown asks for.
bool readAddressAndNumbers(std::string_view value, FtnAddress& address, uint32_t& number, std::string_view& rest) {
  size_t space = value.find(' ');
  if (space == std::string_view::npos || !readFtnAddress(value.substr(0, space), address)) return false;
  rest = value.substr(space + 1);
  size_t next = rest.find(' ');
  if (!readLeagueNumber(rest.substr(0, next), UINT32_MAX, number)) return false;
  rest = next == std::string_view::npos ? std::string_view() : rest.substr(next + 1);
  return true;
}

bool readStateLine(StateReading& reading, const LeagueLine& line) {
  LeagueState& state = reading.state;
  std::string problem;
  std::string_view key = line.key, value = line.value, rest;
  if (key != "Climber") reading.lastSystem = nullptr;
  if (key == "League") state.league = value;
  else if (key == "Address") {
    if (!readFtnAddress(value, state.address)) return reading.fail(line, "not an address");
  } else if (key == "Sent") {
    if (!readLeagueNumber(value, UINT32_MAX, state.sent)) return reading.fail(line, "not a sequence");
  } else if (key == "Imported") {
    FtnAddress from;
    LeagueImported imported;
    if (!readAddressAndNumbers(value, from, imported.sequence, rest) || !readCrc32Text(rest, imported.crc))
      return reading.fail(line, "not an address, a sequence and a CRC");
    state.imported[from] = imported;
  } else if (key == "Shown") {
    FtnAddress from;
    uint32_t sequence = 0;
    if (!readAddressAndNumbers(value, from, sequence, rest) || !rest.empty()) return reading.fail(line, "not an address and a sequence");
    state.shown[from] = sequence;
  } else if (key == "Remove") {
    LeagueRemoval removal;
    // 10 bytes are the least that hold 8 digits, a space and a name of one byte; asked first, this
    // keeps value[8] within the value.
    if (value.size() < 10 || value[8] != ' ' || !readCrc32Text(value.substr(0, 8), removal.crc) ||
        !plainFileName(value.substr(9)))
      return reading.fail(line, "not a CRC and a file name");
    removal.fileName = value.substr(9);
    state.removals.push_back(std::move(removal));
  } else if (key == "Known") {
    if (value.size() < 3 || (value[0] != 'P' && value[0] != '-') || (value[1] != '4' && value[1] != '-') || value[2] != ' ')
      return reading.fail(line, "not a climber known");
    state.known.push_back({leagueName(value.substr(3), aliasLimit), value[0] == 'P', value[1] == '4'});
  } else if (key == "Member") {
    LeagueMember member;
    if (!readMemberLine(value, member, problem)) return reading.fail(line, problem);
    auto [entry, added] = state.systems.try_emplace(member.address);
    if (!added) return reading.fail(line, "a second Member line for " + ftnAddressText(member.address));
    LeagueSystem& system = entry->second;
    system.name = member.name;
    system.day = member.day;
    system.climberCount = member.climberCount;
    // The unread entry is made even when no climber follows, and then its lines stay empty.
    if (reading.leavingClimbers) reading.lastUnread = &state.unreadClimbers[member.address];
    else system.climbers.reserve(member.climberCount);  // what its lines below hold, mostly
    reading.lastSystem = &system;
    reading.lastPrefix = ftnAddressText(member.address) + " ";
  } else if (key == "Climber") {
    if (!reading.lastSystem || value.substr(0, reading.lastPrefix.size()) != reading.lastPrefix)
      return reading.fail(line, "a climber that does not follow its system's Member line");
    LeagueSystem& system = *reading.lastSystem;
    if (reading.leavingClimbers) {
      // The line, CR LF and all, joins the run of them: readUnreadClimbers takes them as they are.
      LeagueUnreadClimbers& unread = *reading.lastUnread;
      // value ends before its CR LF, so 2 takes them in. A system's climbers stand one after
      // another, so keeping the start and moving the end on makes one view of the whole run, with
      // nothing copied.
      const char* end = value.data() + value.size() + 2;
      const char* start = unread.lines.empty() ? key.data() : unread.lines.data();
      if (unread.lines.empty()) unread.firstLine = line.number;
      unread.lines = std::string_view(start, static_cast<size_t>(end - start));
      return true;
    }
    LeagueClimber& climber = system.climbers.emplace_back();
    if (!readClimberLine(value, climber, problem)) return reading.fail(line, problem);
  } else if (key == "News") {
    LeagueNews news;
    if (!readNewsLine(value, news, problem)) return reading.fail(line, problem);
    state.news.push_back(std::move(news));
  } else {
    return reading.fail(line, "no line of the league's state");
  }
  return true;
}

}  // namespace

std::string encodeLeagueState(const LeagueState& state) {
  LeagueTextWriter writer(std::string(leagueStateMagic) + " " + std::to_string(leagueStateVersion));
  size_t climbers = 0;
  for (const auto& [address, system] : state.systems) climbers += system.climbers.size();
  writer.text.reserve(64 * (climbers + state.systems.size() + state.news.size() + state.known.size()) + 1024);
  writer.add("League", state.league);
  writer.add("Address", ftnAddressText(state.address));
  writer.add("Sent", std::to_string(state.sent));
  for (const auto& [from, imported] : state.imported)
    writer.add("Imported", ftnAddressText(from) + " " + std::to_string(imported.sequence) + " " + crc32Text(imported.crc));
  for (const auto& [from, sequence] : state.shown) writer.add("Shown", ftnAddressText(from) + " " + std::to_string(sequence));
  for (const LeagueRemoval& removal : state.removals) writer.add("Remove", crc32Text(removal.crc) + " " + removal.fileName);
  for (const LeagueKnown& known : state.known)
    writer.add("Known", std::string(known.atPeak ? "P" : "-") + (known.fourthPassed ? "4" : "-") + " " +
                            leagueName(known.alias, aliasLimit));
  for (const auto& [address, system] : state.systems) {
    writer.addMember({address, system.day, system.climberCount, system.name});
    for (const LeagueClimber& climber : system.climbers) writer.addClimber(climber);
    // Unread lines go right under their Member line, where decodeState wants them. They come on
    // top of the climbers held, so whoever sets new climbers for a system must erase its unread
    // entry, or both are written.
    if (auto unread = state.unreadClimbers.find(address); unread != state.unreadClimbers.end())
      writer.text.append(unread->second.lines);
  }
  for (const LeagueNews& news : state.news) writer.addNews(news);
  return writer.sealed();
}

namespace {

bool decodeState(std::string_view bytes, LeagueState& state, std::string& problem, bool leavingClimbers) {
  // What the state held before is gone even if the reading fails, and a failure midway leaves the
  // lines read until then: the state is of use only on true.
  state = LeagueState();
  LeagueText text;
  int version = 0;
  if (!readLeagueText(bytes, text, problem)) return false;
  if (!readLeagueFirstLine(text.firstLine, leagueStateMagic, version) || version != leagueStateVersion) {
    problem = "its first line is not \"" + std::string(leagueStateMagic) + " " + std::to_string(leagueStateVersion) + "\"";
    return false;
  }
  StateReading reading{state, {}, leavingClimbers, nullptr, nullptr, {}};
  LeagueLineReader lines = leagueLines(text);
  LeagueLine line;
  // Whose state it is must be said: a run of another league or address must not take it.
  bool saysLeague = false, saysAddress = false;
  for (;;) {
    switch (nextLeagueLine(lines, line, problem)) {
      case LeagueLineRead::bad: return false;
      // This leaves the switch, not the loop: the line is read below.
      case LeagueLineRead::line: break;
      case LeagueLineRead::end:
        if (!saysLeague || !saysAddress) {
          problem = std::string("it has no ") + (saysLeague ? "Address" : "League") + " line";
          return false;
        }
        return true;
    }
    if (!readStateLine(reading, line)) {
      problem = reading.problem;
      return false;
    }
    saysLeague = saysLeague || line.key == "League";
    saysAddress = saysAddress || line.key == "Address";
  }
}

}  // namespace

bool decodeLeagueState(std::string_view bytes, LeagueState& state, std::string& problem) {
  return decodeState(bytes, state, problem, false);
}

bool decodeLeagueStateLeavingClimbers(std::string_view bytes, LeagueState& state, std::string& problem) {
  return decodeState(bytes, state, problem, true);
}

bool readUnreadClimbers(LeagueState& state, std::string& problem) {
  for (const auto& [address, unread] : state.unreadClimbers) {
    LeagueSystem& system = state.systems[address];
    LeagueLineReader lines{unread.lines, unread.firstLine - 1};
    LeagueLine line;
    system.climbers.reserve(system.climbers.size() + system.climberCount);
    while (nextLeagueLine(lines, line, problem) == LeagueLineRead::line) {
      std::string why;
      if (!readClimberLine(line.value, system.climbers.emplace_back(), why)) {
        problem = "line " + std::to_string(line.number) + ": " + why;
        return false;
      }
    }
  }
  // Cleared only when all are read. After a failure some climbers are in their systems while their
  // lines are still here, so the state must be neither read again nor written.
  state.unreadClimbers.clear();
  return true;
}

// bytes belongs to the caller because the state keeps views into it: it must stay unchanged until
// loadUnreadClimbers is done. False means the file was not read; a damaged one goes to
// fatalDamagedFile instead.
bool loadLeagueStateLeavingClimbers(LeagueState& state, std::string& bytes) {
  std::string problem;
  if (!readGameFile(leagueStateName, bytes, leagueStateSizeLimit)) return false;
  if (!decodeLeagueStateLeavingClimbers(bytes, state, problem)) fatalDamagedFile(leagueStateName, problem);
  return true;
}

void loadUnreadClimbers(LeagueState& state) {
  std::string problem;
  if (!readUnreadClimbers(state, problem)) fatalDamagedFile(leagueStateName, problem);
}

bool readLeagueStateQuietly(LeagueState& state) {
  std::string bytes, problem;
  if (gameFileOpens(leagueStateName) != FileOpens::yes) return false;
  GameFileReader reader;
  // The size is asked before any piece is read, so a file over the limit is not gathered in memory
  // first.
  if (!openGameFileReader(leagueStateName, reader) || reader.size > static_cast<off_t>(leagueStateSizeLimit)) return false;
  std::string_view piece;
  while (readGamePiece(reader, piece)) bytes.append(piece);
  // bytes ends with this function, so the climbers must be read here: left for later, their lines
  // would point into freed memory.
  return decodeLeagueState(bytes, state, problem);
}

void stageLeagueState(StagedFiles& staged, const LeagueState& state) {
  // The text is made here, so changes to the state after this call are not in what is staged.
  stageGameFile(staged, leagueStateName, encodeLeagueState(state));
}
