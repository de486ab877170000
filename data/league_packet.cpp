/*
 * Turns a league packet into sealed text and back, and holds the line grammar and day arithmetic
 * this needs. Writing runs through LeagueTextWriter: header, members, climbers and news go in
 * first, their digest is taken, a tag is added for each reader, and the CRC line closes the text.
 * Reading goes the other way: framing and CRC, first line, then the lines one by one into the
 * caller's packet through PacketReading, and last the rules the lines must keep between them.
 * Decoding leaves the digest in the packet, and checkLeagueTag needs it there, so the packet is
 * decoded first and its tag checked after.
 */
#include "data/league_packet.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <set>

#include "base/cp437.h"
#include "data/climber_table.h"
#include "data/climber_titles.h"
#include "data/league_crc32.h"
#include "host/host.h"

namespace {

// Written by sealed() and looked for by readLeagueText, so the two change together.
constexpr std::string_view crcKey = "CRC-32";

// Civil days from 1970-01-01, both ways (the proleptic Gregorian calendar).
int32_t daysFromCivil(int year, int month, int day) {
  // The year is counted from March, so a leap day falls at its end and shifts no month after it.
  // 1970-01-01 counts as year 1969, day 306 of it.
  year -= month <= 2;
  // Eras are 400 years, all of 146097 days. Integer division rounds towards zero, so a negative
  // year is first moved down by 399 to round downwards.
  const int era = (year >= 0 ? year : year - 399) / 400;
  const int yearOfEra = year - era * 400;
  // With March as 0, (153 * m + 2) / 5 is the number of days before month m: 0, 31, 61, 92 and so
  // on. January is month 10 and gives 306.
  const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // 719468 is the count for 1970-01-01 (era 4, day of era 135080: 584388 + 135080), so that day
  // comes out as 0.
  return era * 146097 + dayOfEra - 719468;
}

void civilFromDays(int32_t days, int& year, int& month, int& day) {
  days += 719468;
  // Rounds downwards for days before the era's start, as daysFromCivil does for years.
  const int era = (days >= 0 ? days : days - 146096) / 146097;
  const int dayOfEra = days - era * 146097;
  // Takes the leap days out before dividing by 365. The last term matters on an era's last day:
  // 146096 - 100 + 4 - 1 = 145999 gives year 399, where without it the result would be 400.
  const int yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  // The inverse of the month formula above: day 306 gives 1532 / 153 = 10, which is January, and
  // the line below then gives day 1.
  const int monthIndex = (5 * dayOfYear + 2) / 153;
  day = dayOfYear - (153 * monthIndex + 2) / 5 + 1;
  month = monthIndex < 10 ? monthIndex + 3 : monthIndex - 9;
  // January and February close the year counted from March, so they belong to the next civil year.
  year = yearOfEra + era * 400 + (month <= 2);
}

// The first three words of a value, separated by single spaces, and the rest after them.
using ThreeWords = std::array<std::string_view, 3>;
// The words are views into `value` and live no longer than its bytes. The rest may hold spaces of
// its own or be empty.
bool splitWords(std::string_view value, ThreeWords& words, std::string_view& rest) {
  for (std::string_view& word : words) {
    size_t space = value.find(' ');
    // Each of the three words needs a space after it, so "a b c" fails while "a b c " gives an
    // empty rest. A space at the front of what is left means a doubled or leading space, which is
    // refused.
    if (space == std::string_view::npos || space == 0) return false;
    word = value.substr(0, space);
    value.remove_prefix(space + 1);
  }
  rest = value;
  return true;
}

bool readDayOrDash(std::string_view text, int32_t& day) {
  if (text == "-") {
    // noDay is -1, and readLeagueDay accepts nothing before 1970, so no written date can be
    // mistaken for it.
    day = noDay;
    return true;
  }
  return readLeagueDay(text, day);
}

// Used in both directions, by newsWord to write and readNewsLine to read. The words are part of
// the file format, and a kind added to the enum needs its row here or newsWord writes it as a
// summit.
const struct {
  LeagueNewsKind kind;
  const char* word;
} newsWords[] = {
    {LeagueNewsKind::summit, "summit"},
    {LeagueNewsKind::fourthInitiation, "fourth"},
    {LeagueNewsKind::dialReset, "dial"},
};

// The byte each byte of a name is kept as (cp437WireByte): one look a byte, for the thousands of
// names of a hub's night.
const std::array<char, 256>& wireBytes() {
  // Built on the first call and kept for the rest of the run.
  static const std::array<char, 256> table = [] {
    std::array<char, 256> bytes{};
    for (size_t byte = 0; byte < bytes.size(); ++byte)
      bytes[byte] = static_cast<char>(cp437WireByte(static_cast<uint8_t>(byte)));
    return bytes;
  }();
  return table;
}

// Writes one byte for each byte taken and no terminator, and returns the place after the last. The
// caller provides room for the shorter of the text and `limit`.
char* writeName(char* at, std::string_view text, size_t limit) {
  const std::array<char, 256>& wire = wireBytes();
  for (char c : text.substr(0, std::min(text.size(), limit))) *at++ = wire[static_cast<uint8_t>(c)];
  return at;
}

// The titles with their lengths, which a climber's line is matched against.
const std::array<std::string_view, climberTitleCount>& titleTexts() {
  // The views are kept for the whole run, so the text that titleOfRank gives has to last as long.
  static const std::array<std::string_view, climberTitleCount> titles = [] {
    std::array<std::string_view, climberTitleCount> texts{};
    for (int rank = 0; rank < climberTitleCount; ++rank) texts[static_cast<size_t>(rank)] = titleOfRank(rank);
    return texts;
  }();
  return titles;
}

// The index in titleTexts is the rank; -1 stands for a text that is no title. Length and first
// letter are compared first, which settles most mismatches without a full comparison.
int titleRankOf(std::string_view title) {
  // The loop reads title[0], which an empty view does not have.
  if (title.empty()) return -1;
  const auto& titles = titleTexts();
  for (size_t rank = 0; rank < titles.size(); ++rank)
    if (titles[rank].size() == title.size() && titles[rank][0] == title[0] && titles[rank] == title)
      return static_cast<int>(rank);
  return -1;
}

// A rank outside the table is handed to titleOfRank, so the array is never indexed with it.
std::string_view titleTextOf(int rank) {
  return rank >= 0 && rank < climberTitleCount ? titleTexts()[static_cast<size_t>(rank)] : titleOfRank(rank);
}

// Needs ten bytes of room from `at`, enough for the longest value, 4294967295.
char* writeNumber(char* at, uint32_t number) { return std::to_chars(at, at + 10, number).ptr; }

char* writeAddress(char* at, const FtnAddress& address) {
  at = writeNumber(at, address.zone);
  *at++ = ':';
  at = writeNumber(at, address.net);
  *at++ = '/';
  return writeNumber(at, address.node);
}

void appendNumber(std::string& out, uint32_t number) {
  char digits[16];
  out.append(digits, static_cast<size_t>(writeNumber(digits, number) - digits));
}

// Parts of up to five digits make at most 17 characters. The third number starts at offset 12 at
// the latest, and the ten bytes writeNumber may use from there still end within the 24.
void appendAddress(std::string& out, const FtnAddress& address) {
  char text[24];
  out.append(text, static_cast<size_t>(writeAddress(text, address) - text));
}

// The words of a value taken one at a time, each up to the byte that ends it.
struct Words {
  const char* at;
  const char* end;
};

// A number as readLeagueNumber takes one, ended by `stop`, which is passed.
bool takeNumber(Words& words, char stop, uint32_t most, uint32_t& number) {
  // `at` moves as the digits are read and stays where a failure stopped it, so a failed value
  // cannot be tried again from the same Words. `number` is set on success alone.
  const char* const start = words.at;
  uint64_t value = 0;
  for (; words.at != words.end && *words.at != stop; ++words.at) {
    // A byte below '0' wraps round to a huge unsigned value, so the one comparison with 9 catches
    // bytes on both sides of the digits.
    const unsigned digit = static_cast<unsigned>(static_cast<uint8_t>(*words.at)) - '0';
    // An eleventh digit is refused before it is added, so the 64-bit value cannot overflow and is
    // compared whole with `most` below.
    if (digit > 9 || words.at - start == 10) return false;
    value = value * 10 + digit;
  }
  const size_t length = static_cast<size_t>(words.at - start);
  // The value must be closed by `stop`, so text that simply ends here fails. "0" is taken but "07"
  // is not, which leaves each number one spelling.
  if (words.at == words.end || length == 0 || (length > 1 && *start == '0') || value > most) return false;
  ++words.at;
  number = static_cast<uint32_t>(value);
  return true;
}

// An address as readFtnAddress takes one, ended by a space.
bool takeAddress(Words& words, FtnAddress& address) {
  uint32_t zone = 0, net = 0, node = 0;
  // Zones run from 1 to 4095, nets and nodes from 0 to 65535, so the casts below lose nothing.
  // `address` is untouched unless all three parts hold.
  if (!takeNumber(words, ':', 4095, zone) || zone == 0 || !takeNumber(words, '/', 65535, net) ||
      !takeNumber(words, ' ', 65535, node))
    return false;
  address = {static_cast<uint16_t>(zone), static_cast<uint16_t>(net), static_cast<uint16_t>(node)};
  return true;
}

// The name as leagueName gives it, added to `out` without a string of its own.
void appendLeagueName(std::string& out, std::string_view text, size_t limit) {
  // A name keeps its byte count when written, so the string can be grown to its final size first
  // and filled in place. `text` must not view `out` itself, whose bytes may move as it grows.
  const size_t at = out.size();
  out.resize(at + std::min(text.size(), limit));
  writeName(out.data() + at, text, limit);
}

void appendDay(std::string& out, int32_t day) {
  int y = 0, m = 0, d = 0;
  civilFromDays(day, y, m, d);
  char text[40];  // room for any three ints, so nothing is cut
  int length = std::snprintf(text, sizeof text, "%04d-%02d-%02d", y, m, d);
  // snprintf returns a negative number on failure, and otherwise the full length even when it cut
  // the text. The clamp keeps the append within what the buffer holds.
  out.append(text, static_cast<size_t>(std::clamp(length, 0, static_cast<int>(sizeof text) - 1)));
}

// The fields stand in the order readMemberLine takes them. The name comes last because it may hold
// spaces, and whatever follows the third space is read as the name.
void appendMemberValue(std::string& out, const LeagueMember& member) {
  appendAddress(out, member.address);
  out += ' ';
  // appendDay would turn noDay into a real date, 1969-12-31, so a missing day is written as the
  // dash that readDayOrDash takes.
  if (member.day == noDay) out += '-';
  else appendDay(out, member.day);
  out += ' ';
  appendNumber(out, member.climberCount);
  out += ' ';
  appendLeagueName(out, member.name, systemNameLimit);
}

const char* newsWord(LeagueNewsKind kind);

void appendNewsValue(std::string& out, const LeagueNews& news) {
  appendAddress(out, news.system);
  out += ' ';
  appendNumber(out, news.sequence);
  out += ' ';
  appendDay(out, news.day);
  out += ' ';
  out += newsWord(news.kind);
  out += '|';
  appendLeagueName(out, news.alias, aliasLimit);
}

// Made in a buffer of its own and added whole: the line is most of a hub's state and its table.
void appendClimberValue(std::string& out, const LeagueClimber& climber) {
  // Address, height and esteem with their spaces take at most 33 bytes, the bar and the alias 26
  // more. That leaves 69 for the title, which is copied below without a check of its length.
  char line[128];
  char* at = writeAddress(line, climber.system);
  *at++ = ' ';
  // A negative height is written as 0. Cast as it stands, -1 would become 4294967295, which
  // readClimberLine refuses as above the peak.
  at = writeNumber(at, static_cast<uint32_t>(std::max(climber.height, 0)));
  *at++ = ' ';
  at = writeNumber(at, climber.esteem);
  *at++ = ' ';
  const std::string_view title = titleTextOf(climber.titleRank);
  at = std::copy(title.begin(), title.end(), at);
  *at++ = '|';
  at = writeName(at, climber.alias, aliasLimit);
  out.append(line, static_cast<size_t>(at - line));
}

const char* newsWord(LeagueNewsKind kind) {
  for (const auto& known : newsWords)
    if (known.kind == kind) return known.word;
  return "summit";
}

// The header lines, in their order.
const char* const headerKeys[] = {"League", "From", "System", "Kind", "Date", "Sequence"};

// Shared by the encoder and the readers; the first line with this key marks where the signed bytes
// end.
constexpr std::string_view tagKey = "Tag";

// The state of one decoding. `packet` is the caller's own, filled as the lines are read, so after
// a failure it holds whatever was read up to then.
struct PacketReading {
  LeaguePacket& packet;
  std::string problem;
  size_t signedLength = 0;  // the bytes before the first tag, once one is read
  // Returns false so that a reader can note the problem and give up in one statement.
  bool fail(const LeagueLine& line, const std::string& what) {
    problem = "line " + std::to_string(line.number) + ": " + what;
    return false;
  }
};

// `index` is the line's place after the first line, and the case numbers follow the order of
// headerKeys: a change to one needs the same change to the other.
bool readHeaderLine(PacketReading& reading, const LeagueLine& line, size_t index) {
  LeaguePacket& packet = reading.packet;
  // Header lines are known by their place, so a missing, doubled or misplaced one is reported at
  // the first line where the expected key does not stand.
  if (line.key != headerKeys[index]) return reading.fail(line, std::string(headerKeys[index]) + " belongs here");
  switch (index) {
    case 0:
      // The league's name is kept byte for byte and refused when too long, while the system's name
      // below is cut to its limit and put through leagueName.
      if (line.value.empty() || line.value.size() > leagueNameLimit) return reading.fail(line, "no league's name");
      packet.league = line.value;
      return true;
    case 1:
      if (!readFtnAddress(line.value, packet.from)) return reading.fail(line, "the sender is not an address");
      return true;
    case 2:
      packet.system = leagueName(line.value, systemNameLimit);
      return true;
    case 3:
      // The kind is settled in the header because the body's limits, and whether member lines may
      // appear at all, depend on it.
      if (line.value == "standings") packet.kind = LeaguePacketKind::standings;
      else if (line.value == "table") packet.kind = LeaguePacketKind::table;
      else return reading.fail(line, "the kind is neither standings nor table");
      return true;
    case 4:
      if (!readLeagueDay(line.value, packet.day)) return reading.fail(line, "the date is not a day (YYYY-MM-DD)");
      return true;
    case 5:
      if (!readLeagueNumber(line.value, UINT32_MAX, packet.sequence) || packet.sequence == 0)
        return reading.fail(line, "the sequence is not a number of 1 to 4294967295");
      return true;
  }
  return false;
}

bool readTagLine(PacketReading& reading, const LeagueLine& line) {
  LeaguePacket& packet = reading.packet;
  size_t space = line.value.find(' ');
  LeagueTag tag;
  if (space == std::string_view::npos || !readFtnAddress(line.value.substr(0, space), tag.reader) ||
      !readDigestText(line.value.substr(space + 1), tag.tag))
    return reading.fail(line, "not a tag: the address of the system it is for, 64 hexadecimal digits");
  if (packet.tags.size() >= leagueMemberLimit) return reading.fail(line, "more tags than a league has members");
  // checkLeagueTag stops at the first tag for its reader, so a second one would never be looked
  // at. The tag limit above keeps this search short.
  for (const LeagueTag& earlier : packet.tags)
    if (earlier.reader == tag.reader) return reading.fail(line, "a second tag for " + ftnAddressText(tag.reader));
  packet.tags.push_back(tag);
  return true;
}

bool readBodyLine(PacketReading& reading, const LeagueLine& line) {
  LeaguePacket& packet = reading.packet;
  std::string problem;
  // The digest covers the bytes before the first tag. Refusing other lines after it means that
  // nothing but tags and the CRC line stands outside what was signed.
  if (!packet.tags.empty() && line.key != tagKey) return reading.fail(line, "only tags may follow a tag");
  if (line.key == tagKey) return readTagLine(reading, line);
  if (line.key == "Member") {
    if (packet.kind != LeaguePacketKind::table) return reading.fail(line, "a member line in standings");
    if (packet.members.size() > leagueMemberLimit) return reading.fail(line, "more members than a league has");
    LeagueMember member;
    if (!readMemberLine(line.value, member, problem)) return reading.fail(line, problem);
    packet.members.push_back(std::move(member));
    return true;
  }
  if (line.key == "Climber") {
    // A table's limit counts the members read so far: after 3 member lines it allows 53 climbers.
    // The member lines therefore have to come before the climbers, as encodeLeaguePacket writes
    // them.
    size_t most = packet.kind == LeaguePacketKind::standings ? static_cast<size_t>(climberSlots)
                                                              : packet.members.size() + leagueTopClimbers;
    if (packet.climbers.size() >= most) return reading.fail(line, "more climbers than the packet may hold");
    if (packet.climbers.empty()) packet.climbers.reserve(most);
    // Read straight into its place in the list. A bad line leaves a half-filled climber there, but
    // the whole packet is refused with it.
    LeagueClimber& climber = packet.climbers.emplace_back();
    if (!readClimberLine(line.value, climber, problem)) return reading.fail(line, problem);
    return true;
  }
  if (line.key == "News") {
    size_t most = packet.kind == LeaguePacketKind::standings ? standingsNewsLimit : tableNewsLimit;
    if (packet.news.size() >= most) return reading.fail(line, "more news than the packet may hold");
    LeagueNews news;
    if (!readNewsLine(line.value, news, problem)) return reading.fail(line, problem);
    packet.news.push_back(std::move(news));
    return true;
  }
  // The unknown key comes from the file, so it is cut to 20 bytes and put through leagueName
  // before it goes into the message.
  return reading.fail(line, "\"" + leagueName(line.key, 20) + "\" is no line of a packet");
}

// What the lines must agree on: standings tell of the sender alone, a table of its members alone.
std::string wholePacketProblem(const LeaguePacket& packet) {
  if (packet.kind == LeaguePacketKind::standings) {
    for (const LeagueClimber& climber : packet.climbers)
      if (climber.system != packet.from) return "a climber of another system in standings";
    // A system's own news carries the sequence of the packet that tells it; in a table the
    // sequences may differ from the table's own.
    for (const LeagueNews& news : packet.news)
      if (news.system != packet.from || news.sequence != packet.sequence) return "news of another packet in standings";
    return "";
  }
  // Serves twice: a failed insert shows a member listed twice, and the finished set answers
  // whether senders, climbers and news belong to listed systems.
  std::set<FtnAddress> members;
  for (const LeagueMember& member : packet.members)
    if (!members.insert(member.address).second) return "the member " + ftnAddressText(member.address) + " is listed twice";
  if (!members.count(packet.from)) return "the table does not list its sender";
  for (const LeagueClimber& climber : packet.climbers)
    if (!members.count(climber.system)) return "a climber of a system the table does not list";
  for (const LeagueNews& news : packet.news)
    if (!members.count(news.system)) return "news of a system the table does not list";
  return "";
}

}  // namespace

// The date is not checked, and a day past the month's end runs on into the next: 2026-02-30 gives
// the day of 2026-03-02.
int32_t leagueDayOf(int year, int month, int day) { return daysFromCivil(year, month, day); }

std::string leagueDayText(int32_t day) {
  std::string text;
  appendDay(text, day);
  return text;
}

// Takes exactly ten characters, with digits alone between the dashes, so signs, spaces and
// one-digit months are refused.
bool readLeagueDay(std::string_view text, int32_t& day) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  uint32_t y = 0, m = 0, d = 0;
  auto digits = [](std::string_view part, uint32_t& n) {
    n = 0;
    for (char c : part) {
      if (c < '0' || c > '9') return false;
      n = n * 10 + static_cast<uint32_t>(c - '0');
    }
    return true;
  };
  if (!digits(text.substr(0, 4), y) || !digits(text.substr(5, 2), m) || !digits(text.substr(8, 2), d)) return false;
  // Starting at 1970 keeps the count at 0 or above, clear of noDay.
  if (y < 1970 || m < 1 || m > 12 || d < 1 || d > 31) return false;
  day = daysFromCivil(static_cast<int>(y), static_cast<int>(m), static_cast<int>(d));
  // The day is written back and compared: 2026-02-30 comes back as 2026-03-02 and is refused.
  // `day` has been set by then, so the caller must not use it after false.
  return leagueDayText(day) == text;  // no 31st of a shorter month
}

std::string leagueDayAsGameDate(int32_t day) {
  // Without this, noDay would be shown as the last day of 1969.
  if (day == noDay) return "";
  int y = 0, m = 0, d = 0;
  civilFromDays(day, y, m, d);
  return dateText(y, m, d);
}

std::string leagueName(std::string_view text, size_t limit) {
  return cp437Glyphs(text.substr(0, std::min(text.size(), limit)));
}

// `text` must not view `out`, which is emptied before the name is copied.
void assignLeagueName(std::string& out, std::string_view text, size_t limit) {
  out.clear();
  appendLeagueName(out, text, limit);
}

void assignLeagueName(LeagueAlias& out, std::string_view text) {
  // Bytes past the new size keep what an earlier alias left there; comparisons go through view()
  // and do not see them.
  out.size = static_cast<uint8_t>(writeName(out.bytes.data(), text, aliasLimit) - out.bytes.data());
}

bool readMemberLine(std::string_view value, LeagueMember& member, std::string& problem) {
  ThreeWords words;
  std::string_view name;
  // "1:100/3 2026-12-21 7 COASTBBS" splits into address, day and count, with COASTBBS as the rest.
  // An empty name is refused, and a failure may leave the earlier fields of `member` already set.
  if (!splitWords(value, words, name) || !readFtnAddress(words[0], member.address) ||
      !readDayOrDash(words[1], member.day) ||
      !readLeagueNumber(words[2], static_cast<uint32_t>(climberSlots), member.climberCount) || name.empty()) {
    problem = "not a member: address, day, number of climbers (to 50) and short name";
    return false;
  }
  assignLeagueName(member.name, name, systemNameLimit);
  return true;
}

bool readClimberLine(std::string_view value, LeagueClimber& climber, std::string& problem) {
  Words words{value.data(), value.data() + value.size()};
  uint32_t height = 0, esteem = 0;
  const char* bar = nullptr;
  // Stays -1 whichever part fails: a number, a missing bar or an unknown title. The one test below
  // therefore covers them all.
  int rank = -1;
  if (takeAddress(words, climber.system) && takeNumber(words, ' ', static_cast<uint32_t>(peakHeight), height) &&
      takeNumber(words, ' ', 100, esteem)) {
    // A title is a word or two: a look byte by byte finds its end sooner than a search would.
    for (bar = words.at; bar != words.end && *bar != '|'; ++bar) {
    }
    if (bar != words.end) rank = titleRankOf(std::string_view(words.at, static_cast<size_t>(bar - words.at)));
  }
  if (rank < 0) {
    problem = "not a climber: system, height (to 241000), esteem (to 100), title|alias";
    return false;
  }
  climber.height = static_cast<int32_t>(height);
  climber.esteem = static_cast<uint8_t>(esteem);
  climber.titleRank = static_cast<int8_t>(rank);
  // A rank of 0 or more means the bar was found, so bar + 1 is at most the end. The alias is all
  // that follows the first bar; it may be empty or hold more bars.
  assignLeagueName(climber.alias, std::string_view(bar + 1, static_cast<size_t>(words.end - bar - 1)));
  return true;
}

bool readNewsLine(std::string_view value, LeagueNews& news, std::string& problem) {
  ThreeWords words;
  std::string_view rest;
  size_t bar = std::string_view::npos;
  // The order counts: `rest` and `bar` mean something only once the earlier checks have held,
  // which is why the loop below tests `good` before using them. For "summit|Ann" the bar is at 6.
  bool good = splitWords(value, words, rest) && readFtnAddress(words[0], news.system) &&
              readLeagueNumber(words[1], UINT32_MAX, news.sequence) && news.sequence > 0 &&
              readLeagueDay(words[2], news.day) && (bar = rest.find('|')) != std::string_view::npos;
  bool known = false;
  for (const auto& word : newsWords)
    if (good && rest.substr(0, bar) == word.word) {
      news.kind = word.kind;
      known = true;
    }
  if (!known) {
    problem = "not news: system, sequence, day, summit|fourth|dial, alias";
    return false;
  }
  // Whatever follows the bar of a dial's reset is dropped, so such news has an empty alias however
  // the line was written.
  assignLeagueName(news.alias, news.kind == LeagueNewsKind::dialReset ? std::string_view() : rest.substr(bar + 1), aliasLimit);
  return true;
}

namespace {

// The LFs of the bytes, eight bytes a step: a byte is LF where it XORs to zero, which leaves its
// high bit clear below; the bytes' bits are then summed by a multiplication.
size_t countLineFeeds(std::string_view bytes) {
  constexpr uint64_t ones = 0x0101010101010101ull, highs = ones << 7, lows = ~highs, feeds = ones * '\n';
  size_t count = 0, at = 0;
  for (; at + 8 <= bytes.size(); at += 8) {
    uint64_t word = 0;
    // Copied rather than read through a cast pointer, since the bytes need not be aligned for a
    // 64-bit read. The byte order does not matter to a count.
    std::memcpy(&word, bytes.data() + at, 8);
    const uint64_t x = word ^ feeds;
    // Adding 0x7F to a byte's low seven bits sets its high bit unless they are all zero, and the
    // sum, at most 0xFE, never carries into the next byte. OR-ing x covers bytes whose own high
    // bit is set. Inverted, 0x00 leaves 0x80, while 0x01 and 0x80 leave 0.
    const uint64_t isFeed = ~((((x & lows) + lows) | x)) & highs;
    // Each byte is now 0 or 1, and the multiplication gathers their sum, at most 8, in the top
    // byte.
    count += static_cast<size_t>(((isFeed >> 7) * ones) >> 56);
  }
  for (; at < bytes.size(); ++at) count += bytes[at] == '\n';
  return count;
}

// What is wrong with a file's lines, found in their order: the first line that does not end in
// CR LF (its first LF, after a CR and no other CR) or is too long. Empty when nothing is.
std::string lineEndProblem(std::string_view bytes) {
  size_t count = 0;
  for (size_t start = 0; start < bytes.size();) {
    ++count;
    const size_t feed = bytes.find('\n', start);
    const size_t stop = feed == std::string_view::npos ? bytes.size() : feed;
    const size_t cr = bytes.substr(start, stop - start).find('\r');
    // The test for feed == start is needed: on a bare LF, stop - start - 1 wraps round to npos,
    // which is also what find gives for no CR, and the two would compare equal.
    if (feed == std::string_view::npos || feed == start || cr != stop - start - 1)
      return "line " + std::to_string(count) + " does not end in CR LF";
    // The CR's offset is the line's length without its ending, so 300 bytes pass and 301 do not.
    if (cr > leagueLineLimit)
      return "line " + std::to_string(count) + " is longer than " + std::to_string(leagueLineLimit) + " bytes";
    start = feed + 1;
  }
  return "";
}

}  // namespace

bool readLeagueText(std::string_view bytes, LeagueText& text, std::string& problem) {
  // The fields set below are views into `bytes`, which must outlive `text` and the lines read from
  // it.
  text = LeagueText();
  const char* const begin = bytes.data();
  const char* const end = begin + bytes.size();
  const char* firstEnd = nullptr;
  const char* lastStart = nullptr;
  // One look for each line's CR, which its LF must follow; a count of the file's LFs then tells
  // whether another stands inside a line. Only a file that is wrong is gone through again, for the
  // first line that is.
  size_t count = 0;
  bool framed = true;
  for (const char* start = begin; framed && start < end; ++count) {
    const char* cr = static_cast<const char*>(std::memchr(start, '\r', static_cast<size_t>(end - start)));
    // The last line needs its CR LF as well, so a file cut in the middle of a line fails here.
    framed = cr && cr + 1 < end && cr[1] == '\n' && static_cast<size_t>(cr - start) <= leagueLineLimit;
    if (!firstEnd) firstEnd = cr;
    lastStart = start;
    start = framed ? cr + 2 : end;
  }
  // "a", LF, "b", CR LF has one framed line but two LFs, so the counts differ and the file is
  // refused.
  if (!framed || countLineFeeds(bytes) != count) {
    problem = lineEndProblem(bytes);
    return false;
  }
  // A first line and a CRC line are the least a file can have. An empty file also ends here,
  // before the line pointers are used.
  if (count < 2) {
    problem = "it is not a league file";
    return false;
  }
  const std::string_view last(lastStart, static_cast<size_t>(end - lastStart) - 2);
  uint32_t stated = 0;
  // The tests run from left to right, each making sure that `last` is long enough for the next
  // one's substr.
  if (last.substr(0, crcKey.size()) != crcKey || last.substr(crcKey.size(), 2) != ": " ||
      !readCrc32Text(last.substr(crcKey.size() + 2), stated)) {
    problem = "it does not end in its CRC-32 line";
    return false;
  }
  if (leagueCrc32(std::string_view(begin, static_cast<size_t>(lastStart - begin))) != stated) {
    problem = "its CRC-32 does not hold (the file was changed or cut on its way)";
    return false;
  }
  text.firstLine = std::string_view(begin, static_cast<size_t>(firstEnd - begin));
  // Empty when the CRC line follows the first line directly.
  text.body = std::string_view(firstEnd + 2, static_cast<size_t>(lastStart - firstEnd - 2));
  // The stated CRC has just been found equal to that of everything before the last line, so it is
  // carried on over that line instead of hashing the file again.
  text.crc = leagueCrc32More(stated, std::string_view(lastStart, static_cast<size_t>(end - lastStart)));
  return true;
}

// The first line is already counted as 1, so the first body line is numbered 2 in messages.
LeagueLineReader leagueLines(const LeagueText& text) { return {text.body, 1}; }

LeagueLineRead nextLeagueLine(LeagueLineReader& reader, LeagueLine& line, std::string& problem) {
  if (reader.rest.empty()) return LeagueLineRead::end;
  // readLeagueText has checked that every line ends in CR LF, and holds no other CR.
  const char* cr = static_cast<const char*>(std::memchr(reader.rest.data(), '\r', reader.rest.size()));
  const size_t end = static_cast<size_t>(cr - reader.rest.data());
  const std::string_view whole = reader.rest.substr(0, end);
  // The reader moves on before the line is judged, so it stands at the next line even after a bad
  // one.
  reader.rest.remove_prefix(end + 2);
  ++reader.number;
  // Keys are short words: a look byte by byte finds the colon sooner than a search would.
  size_t colon = 0;
  while (colon + 1 < whole.size() && !(whole[colon] == ':' && whole[colon + 1] == ' ')) ++colon;
  // Either no ": " was found or the key is empty. The split is at the first ": ", so "From:
  // 1:100/2" gives the value 1:100/2, and a value may be empty or hold further colons.
  if (colon + 1 >= whole.size() || colon == 0) {
    problem = "line " + std::to_string(reader.number) + " is not \"Key: value\"";
    return LeagueLineRead::bad;
  }
  line = {whole.substr(0, colon), whole.substr(colon + 2), reader.number};
  return LeagueLineRead::line;
}

bool readLeagueFirstLine(std::string_view line, std::string_view magic, int& version) {
  if (line.substr(0, magic.size()) != magic || line.size() < magic.size() + 2 || line[magic.size()] != ' ') return false;
  uint32_t number = 0;
  // A version that is no number, or above 9999, gives 0 but still true, so the caller can tell an
  // unknown version from a file of another sort.
  version = readLeagueNumber(line.substr(magic.size() + 1), 9999, number) ? static_cast<int>(number) : 0;
  return true;
}

LeagueTextWriter::LeagueTextWriter(std::string_view firstLine) : text(firstLine) { text += "\r\n"; }

// Key and value go in as they are. A CR or LF in either would break the framing that
// readLeagueText checks, so the caller keeps them out.
void LeagueTextWriter::add(std::string_view key, std::string_view value) {
  text.append(key).append(": ").append(value).append("\r\n");
}

void LeagueTextWriter::addClimber(const LeagueClimber& climber) {
  text.append("Climber: ");
  appendClimberValue(text, climber);
  text.append("\r\n");
}

void LeagueTextWriter::addMember(const LeagueMember& member) {
  text.append("Member: ");
  appendMemberValue(text, member);
  text.append("\r\n");
}

void LeagueTextWriter::addNews(const LeagueNews& news) {
  text.append("News: ");
  appendNewsValue(text, news);
  text.append("\r\n");
}

// The CRC is taken before its own line is added, as the reader checks it. The text is moved out at
// the end, so this is the writer's last call.
std::string LeagueTextWriter::sealed() {
  std::string crc = crc32Text(leagueCrc32(text));
  text.append(crcKey).append(": ").append(crc).append("\r\n");
  return std::move(text);
}

Sha256Digest leagueTag(std::string_view key, const Sha256Digest& digest) {
  // The message signed is the digest's 32 raw bytes, not its hexadecimal text.
  return hmacSha256(key, std::string_view(reinterpret_cast<const char*>(digest.data()), digest.size()));
}

std::string encodeLeaguePacket(const LeaguePacket& packet, const std::vector<LeagueReader>& readers) {
  LeagueTextWriter writer(std::string(leaguePacketMagic) + " " + std::to_string(leaguePacketVersion));
  // An estimate that spares reallocations; the text may still grow past it.
  writer.text.reserve(64 * (packet.members.size() + packet.climbers.size() + packet.news.size()) + 96 * readers.size() + 512);
  // These six lines must keep the order of headerKeys, or the reader refuses the packet.
  writer.add("League", packet.league);
  writer.add("From", ftnAddressText(packet.from));
  writer.add("System", leagueName(packet.system, systemNameLimit));
  writer.add("Kind", packet.kind == LeaguePacketKind::table ? "table" : "standings");
  writer.add("Date", leagueDayText(packet.day));
  writer.add("Sequence", std::to_string(packet.sequence));
  for (const LeagueMember& member : packet.members) writer.addMember(member);
  for (const LeagueClimber& climber : packet.climbers) writer.addClimber(climber);
  for (const LeagueNews& news : packet.news) writer.addNews(news);
  // Taken after the last news line and before the first tag, the same stretch that
  // decodeLeaguePacket hashes. Adding the tags afterwards does not change it, so one digest serves
  // all the readers.
  const Sha256Digest digest = sha256(writer.text);
  for (const LeagueReader& reader : readers) {
    std::string value;
    appendAddress(value, reader.address);
    value += ' ';
    value += digestText(leagueTag(reader.key, digest));
    writer.add(tagKey, value);
  }
  return writer.sealed();
}

size_t leaguePacketSizeLimit(LeaguePacketKind kind) {
  return kind == LeaguePacketKind::table ? tableSizeLimit : standingsSizeLimit;
}

// Uses the digest that decodeLeaguePacket computed from the bytes as received; on a packet filled
// in by hand it is still all zeros.
LeagueTagCheck checkLeagueTag(const LeaguePacket& packet, const FtnAddress& reader, std::string_view key) {
  for (const LeagueTag& tag : packet.tags)
    if (tag.reader == reader)
      return digestsEqual(tag.tag, leagueTag(key, packet.signedDigest)) ? LeagueTagCheck::holds : LeagueTagCheck::wrong;
  return LeagueTagCheck::none;
}

namespace {

bool readPacketLines(const LeagueText& text, PacketReading& reading) {
  LeagueLineReader lines = leagueLines(text);
  LeagueLine line;
  for (size_t index = 0;; ++index) {
    switch (nextLeagueLine(lines, line, reading.problem)) {
      case LeagueLineRead::bad: return false;
      case LeagueLineRead::end:
        // The problem is still empty when the end is reached, so it doubles as the result: it
        // stays empty if the header is whole and a tag was read.
        if (index < std::size(headerKeys)) reading.problem = "its header is not whole";
        else if (reading.packet.tags.empty()) reading.problem = "it bears no tag (no Tag line)";
        return reading.problem.empty();
      case LeagueLineRead::line: break;
    }
    // The key views the same buffer as the first line, so the difference is the tag line's offset
    // in the file. This has to come before readBodyLine, which adds the tag and so ends the
    // condition.
    if (line.key == tagKey && reading.packet.tags.empty()) reading.signedLength = static_cast<size_t>(line.key.data() - text.firstLine.data());
    bool good = index < std::size(headerKeys) ? readHeaderLine(reading, line, index) : readBodyLine(reading, line);
    if (!good) return false;
  }
}

}  // namespace

bool decodeLeaguePacket(std::string_view bytes, LeaguePacket& packet, std::string& problem) {
  packet = LeaguePacket();
  // The kind is not known yet, so the larger limit applies here; the kind's own is checked once
  // the lines are read. Standings of 40000 bytes pass this test but fail that one, at 32768.
  if (bytes.size() > tableSizeLimit) {
    problem = "it holds " + std::to_string(bytes.size()) + " bytes, more than a packet may";
    return false;
  }
  const std::string_view magic(leaguePacketMagic);
  LeagueText text;
  int version = 0;
  // The magic is looked at before the framing, so a file of another sort is reported as no league
  // packet rather than by its line ends.
  if (bytes.substr(0, magic.size()) != magic || !readLeagueText(bytes, text, problem) ||
      !readLeagueFirstLine(text.firstLine, leaguePacketMagic, version)) {
    if (problem.empty() || bytes.substr(0, magic.size()) != magic) problem = "it is not a league packet";
    return false;
  }
  if (version != leaguePacketVersion) {
    problem = "it is of a version (" + leagueName(text.firstLine.substr(magic.size() + 1), 10) + ") this door does not read";
    return false;
  }
  PacketReading reading{packet, {}, 0};
  if (!readPacketLines(text, reading)) {
    problem = reading.problem;
    return false;
  }
  if (bytes.size() > leaguePacketSizeLimit(packet.kind)) {
    problem = "it holds " + std::to_string(bytes.size()) + " bytes, more than its kind of packet may";
    return false;
  }
  // Left until all lines are in, because a climber or a piece of news is checked against the
  // complete list of members.
  problem = wholePacketProblem(packet);
  if (!problem.empty()) return false;
  // Hashes the received bytes themselves, first line included, rather than text built again from
  // the fields. readPacketLines has insisted on a tag, so signedLength is set.
  packet.signedDigest = sha256(bytes.substr(0, reading.signedLength));
  packet.crc = text.crc;
  return true;
}
