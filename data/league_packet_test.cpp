// The league's packets: the CRC-32 every common tool computes, a packet read back as it was
// written, its tags holding for its readers under their keys alone, names from outside kept as
// glyphs and cut to their fields, and every way a packet can be unsound refused with what is
// wrong.
#include "data/league_packet.h"

#include <gtest/gtest.h>

#include <random>

#include "data/league_crc32.h"
#include "data/league_state.h"

namespace {

// The CRC bit by bit, as its definition has it.
uint32_t crcBitByBit(std::string_view bytes) {
  // The register starts as all ones and is inverted at the end, so leading zero bytes count too,
  // and no bytes at all give ~0xFFFFFFFF, which is 0.
  uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char byte : bytes) {
    crc ^= byte;
    // 0u - (crc & 1) is all ones when the lowest bit is set and 0 when it is not, so the
    // polynomial is folded in only when a 1 is shifted out. Bits go lowest first, hence the shift
    // to the right and the polynomial written reversed.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
  }
  return ~crc;
}

TEST(LeagueCrc32, IsTheCrcOfZipAndPng) {
  EXPECT_EQ(leagueCrc32(""), 0u);
  EXPECT_EQ(leagueCrc32("123456789"), 0xCBF43926u);
  EXPECT_EQ(leagueCrc32("The quick brown fox jumps over the lazy dog"), 0x414FA339u);
  // Lengths around the eight bytes of the tables' step and the 16 and 64 of the processor's folds,
  // from every alignment.
  std::mt19937 random(27);
  // The longest part starts at 3 and ends at 4102, so 5000 bytes keep substr from giving less than
  // the length named.
  std::string bytes;
  for (int n = 0; n < 5000; ++n) bytes += static_cast<char>(random());
  for (size_t length : {1, 7, 8, 9, 15, 16, 17, 63, 64, 65, 79, 80, 81, 127, 128, 129, 192, 1000, 4099}) {
    for (size_t start : {0, 1, 3}) {
      std::string_view part = std::string_view(bytes).substr(start, length);
      EXPECT_EQ(leagueCrc32(part), crcBitByBit(part)) << length << " from " << start;
      EXPECT_EQ(leagueCrc32ByTables(0, part), crcBitByBit(part)) << length << " from " << start;
      // The CRC in two pieces: leagueCrc32More goes on from the finished CRC of the first third.
      // At length 1 that third is empty and the second piece starts from 0; at 4099 the cut falls
      // at 1366, off the eight byte step.
      EXPECT_EQ(leagueCrc32More(leagueCrc32(part.substr(0, length / 3)), part.substr(length / 3)), crcBitByBit(part))
          << length << " from " << start;
    }
  }
  uint32_t read = 0;
  EXPECT_EQ(crc32Text(0xCBF43926u), "CBF43926");
  EXPECT_TRUE(readCrc32Text("cbf43926", read));
  EXPECT_EQ(read, 0xCBF43926u);
  EXPECT_FALSE(readCrc32Text("CBF4392", read));
  EXPECT_FALSE(readCrc32Text("CBF4392G", read));
}

TEST(LeagueDays, AreCalendarDays) {
  int32_t day = 0;
  ASSERT_TRUE(readLeagueDay("2026-12-22", day));
  EXPECT_EQ(day, leagueDayOf(2026, 12, 22));
  EXPECT_EQ(leagueDayText(day + 10), "2027-01-01");
  EXPECT_TRUE(readLeagueDay("2024-02-29", day));
  for (const char* wrong : {"2026-02-29", "2026-13-01", "2026-04-31", "26-12-22", "2026-1-22", "1969-12-31", "2026/12/22"})
    EXPECT_FALSE(readLeagueDay(wrong, day)) << wrong;
}

const std::string peakKey = "the key of Peak's link..", coastKey = "the key of Coast's link.";
// A reader need not be a member: 1:100/2 gets a tag here though sampleTable does not list it, and
// the packet still reads.
const std::vector<LeagueReader> sampleReaders = {{{1, 100, 2}, peakKey}, {{1, 100, 3}, coastKey}};

// The values sit on the edges of what a packet may hold: the greatest height and esteem, an alias
// containing the very bar that parts it from the title, a member with noDay and no climbers, news
// with no alias. The tests below find lines by these texts, so a change here must be followed
// there.
LeaguePacket sampleTable() {
  LeaguePacket packet;
  packet.league = "Northern Peaks";
  packet.from = {1, 100, 1};
  packet.system = "HUBBBS";
  packet.kind = LeaguePacketKind::table;
  packet.day = leagueDayOf(2026, 12, 22);
  packet.sequence = 12;
  packet.members = {{{1, 100, 1}, packet.day, 1, "HUBBBS"}, {{1, 100, 3}, noDay, 0, "COAST BBS"}};
  packet.climbers = {{{1, 100, 1}, 241000, 100, 0, "Ann | the First"}};
  packet.news = {{{1, 100, 1}, 12, packet.day, LeagueNewsKind::summit, "Ann | the First"},
                 {{1, 100, 1}, 12, packet.day, LeagueNewsKind::dialReset, ""}};
  return packet;
}

std::string sampleBytes() { return encodeLeaguePacket(sampleTable(), sampleReaders); }

TEST(LeaguePacket, ReadsBackAsItWasWritten) {
  const std::string bytes = sampleBytes();
  const std::string header =
            "Vekhold League 2\r\nLeague: Northern Peaks\r\nFrom: 1:100/1\r\nSystem: HUBBBS\r\nKind: table\r\nDate: "
            "2026-12-22\r\nSequence: 12\r\n";
  EXPECT_EQ(bytes.substr(0, header.size()), header);
  // noDay is written as a hyphen and title 0 by its name. Only the first bar of the climber's line
  // parts title and alias; the second belongs to the alias and must come back with it.
  EXPECT_NE(bytes.find("\r\nMember: 1:100/3 - 0 COAST BBS\r\nClimber: 1:100/1 241000 100 Full God|Ann | the First\r\n"),
            std::string::npos)
      << bytes;
  // A tag for each reader, over the digest of all before the first.
  const size_t tags = bytes.find("\r\nTag: 1:100/2 ") + 2;
  // The 2 was added before this check, so a failed find has wrapped round from npos to 1, and that
  // is the value to compare with.
  ASSERT_NE(tags, std::string::npos + 2) << bytes;
  EXPECT_EQ(bytes.substr(tags - 18, 18), "2026-12-22 dial|\r\n");
  // The digest takes in the CR LF before the first tag and none of the tags, so no tag depends on
  // another. The HMAC runs over the digest's 32 raw bytes, not over its hexadecimal text.
  const Sha256Digest digest = sha256(std::string_view(bytes).substr(0, tags));
  // The CRC line is 18 bytes, 8 for its key and space, 8 digits and CR LF. All before it is
  // sealed, the tags included.
  EXPECT_EQ(bytes.substr(tags), "Tag: 1:100/2 " + digestText(hmacSha256(peakKey, std::string(digest.begin(), digest.end()))) +
                                    "\r\nTag: 1:100/3 " +
                                    digestText(hmacSha256(coastKey, std::string(digest.begin(), digest.end()))) +
                                    "\r\nCRC-32: " + crc32Text(leagueCrc32(bytes.substr(0, bytes.size() - 18))) + "\r\n");
  LeaguePacket read;
  std::string problem;
  ASSERT_TRUE(decodeLeaguePacket(bytes, read, problem)) << problem;
  EXPECT_EQ(encodeLeaguePacket(read, sampleReaders), bytes);
  // read.crc is taken over the whole file with its CRC line, so it is not the number that stands
  // in that line.
  EXPECT_EQ(read.crc, leagueCrc32(bytes));
  EXPECT_EQ(read.signedDigest, digest);
  EXPECT_EQ(read.climbers[0].alias, "Ann | the First");
  EXPECT_EQ(read.members[1].day, noDay);
}

// The packet's text with `from` replaced by `to`, sealed again.
std::string changed(std::string bytes, const std::string& from, const std::string& to) {
  // Only the first match is replaced, and the tags stay as they were: a change above them keeps
  // the CRC sound and makes the tags wrong. A text not found throws, since the case would
  // otherwise test the sound packet.
  size_t at = bytes.find(from);
  if (at == std::string::npos) throw std::runtime_error("no " + from);
  bytes.replace(at, from.size(), to);
  std::string body = bytes.substr(0, bytes.rfind("CRC-32: "));
  return body + "CRC-32: " + crc32Text(leagueCrc32(body)) + "\r\n";
}

TEST(LeaguePacket, ItsTagsHoldForItsReadersUnderTheirKeysAlone) {
  LeaguePacket read;
  std::string problem;
  ASSERT_TRUE(decodeLeaguePacket(sampleBytes(), read, problem)) << problem;
  EXPECT_EQ(checkLeagueTag(read, {1, 100, 2}, peakKey), LeagueTagCheck::holds);
  EXPECT_EQ(checkLeagueTag(read, {1, 100, 3}, coastKey), LeagueTagCheck::holds);
  // Coast's key makes no tag for Peak; a system it was not written for finds no tag at all.
  EXPECT_EQ(checkLeagueTag(read, {1, 100, 2}, coastKey), LeagueTagCheck::wrong);
  EXPECT_EQ(checkLeagueTag(read, {1, 100, 9}, peakKey), LeagueTagCheck::none);
  // A changed byte sealed again reads, and no tag holds for it any more.
  ASSERT_TRUE(decodeLeaguePacket(changed(sampleBytes(), "241000 100", "241000 99"), read, problem)) << problem;
  // Esteem 99 is within its field, so decodeLeaguePacket has nothing to object to; only the tag,
  // made over the old digest, tells that the line was changed.
  EXPECT_EQ(checkLeagueTag(read, {1, 100, 2}, peakKey), LeagueTagCheck::wrong);
  EXPECT_EQ(checkLeagueTag(read, {1, 100, 3}, coastKey), LeagueTagCheck::wrong);
}

TEST(LeaguePacket, NamesFromOutsideAreGlyphsCutToTheirFields) {
  // The literals are split because a hexadecimal escape takes every hexadecimal digit after it:
  // the 07 would swallow the E of Evil, and below it the 7f the A of AST.
  std::string bytes = changed(sampleBytes(), "Ann | the First\r\nNews",
                              "\x1b[2J\x07" "Evil\x9b\xff" + std::string(30, 'x') + "\r\nNews");
  bytes = changed(bytes, "COAST BBS", "CO\x08\x7f" "AST BBS AND MORE");
  LeaguePacket read;
  std::string problem;
  ASSERT_TRUE(decodeLeaguePacket(bytes, read, problem)) << problem;
  const std::string alias(read.climbers[0].alias.view());
  EXPECT_EQ(alias.size(), aliasLimit);
  for (unsigned char c : alias) EXPECT_TRUE(c >= 32 && c != 127 && c != 255) << int(c);
  // Each byte that is no glyph gives way to one that is, in the same place: 1b stood at 0 and 07
  // at 4, so [2J still starts at 1 and Evil at 5.
  EXPECT_EQ(alias.substr(1, 3), "[2J");
  EXPECT_EQ(alias.substr(5, 4), "Evil");
  EXPECT_EQ(alias[9], '\x9b');  // a glyph of code page 437, shown as such
  EXPECT_EQ(read.members[1].name.size(), systemNameLimit);
  for (unsigned char c : read.members[1].name) EXPECT_TRUE(c >= 32 && c != 127) << int(c);
}

TEST(LeaguePacket, AnUnsoundPacketIsRefusedWithWhatIsWrong) {
  // Lines as the cases count them: 1 to 7 are the header, 8 and 9 the members, 10 the climber, 11
  // and 12 the news, 13 and 14 the tags, 15 the CRC.
  const std::string sound = sampleBytes();
  const size_t tagsAt = sound.find("Tag: "), crcAt = sound.find("CRC-32: ");
  const std::string tags = sound.substr(tagsAt, crcAt - tagsAt), firstTag = tags.substr(0, tags.find("\r\n") + 2);
  std::string unsealed = sound;
  unsealed.replace(unsealed.find("241000"), 6, "240000");
  std::string bareLineEnd = sound;
  bareLineEnd.replace(bareLineEnd.find("\r\nFrom"), 2, "\n");
  std::string pastTheSeal = sound + "Climber: 1:100/1 1 1 Neophyte|Extra\r\n";
  // Cases meant for the checks behind the seal go through changed, which seals them again.
  // Messages are compared whole, line number included, so a line added to sampleTable moves many
  // of them.
  const struct {
    const char* name;
    std::string bytes;
    const char* problem;
  } cases[] = {
      {"empty", "", "it is not a league packet"},
      {"another kind of file", "SEEN-BY: 100/1\r\n", "it is not a league packet"},
      {"a changed byte", unsealed, "its CRC-32 does not hold (the file was changed or cut on its way)"},
      {"cut short", sound.substr(0, sound.size() - 20), "line 14 does not end in CR LF"},
      {"a bare line end", bareLineEnd, "line 2 does not end in CR LF"},
      {"bytes after the seal", pastTheSeal, "it does not end in its CRC-32 line"},
      {"a newer version", changed(sound, "Vekhold League 2", "Vekhold League 3"),
       "it is of a version (3) this door does not read"},
      {"the version before tags", changed(sound, "Vekhold League 2", "Vekhold League 1"),
       "it is of a version (1) this door does not read"},
      {"no tag", changed(sound, tags, ""), "it bears no tag (no Tag line)"},
      {"a line after the tags", changed(sound, "\r\nCRC-32: ", "\r\nNews: 1:100/1 12 2026-12-22 dial|\r\nCRC-32: "),
       "line 15: only tags may follow a tag"},
      {"a tag cut short", changed(sound, firstTag, firstTag.substr(0, 40) + "\r\n"),
       "line 13: not a tag: the address of the system it is for, 64 hexadecimal digits"},
      {"a second tag for one reader", changed(sound, "Tag: 1:100/3", "Tag: 1:100/2"), "line 14: a second tag for 1:100/2"},
      {"a header out of order", changed(sound, "Kind: table\r\nDate: 2026-12-22", "Date: 2026-12-22\r\nKind: table"),
       "line 5: Kind belongs here"},
      {"a bad sender", changed(sound, "From: 1:100/1", "From: hub"), "line 3: the sender is not an address"},
      {"sequence 0", changed(sound, "Sequence: 12", "Sequence: 0"),
       "line 7: the sequence is not a number of 1 to 4294967295"},
      {"a sequence too big", changed(sound, "Sequence: 12", "Sequence: 4294967296"),
       "line 7: the sequence is not a number of 1 to 4294967295"},
      {"a date that is none", changed(sound, "Date: 2026-12-22", "Date: 2026-12-32"),
       "line 6: the date is not a day (YYYY-MM-DD)"},
      {"a height above the peak", changed(sound, "241000 100", "241001 100"),
       "line 10: not a climber: system, height (to 241000), esteem (to 100), title|alias"},
      {"a title unknown", changed(sound, "Full God|", "Half God|"),
       "line 10: not a climber: system, height (to 241000), esteem (to 100), title|alias"},
      {"a negative esteem", changed(sound, "241000 100", "241000 -1"),
       "line 10: not a climber: system, height (to 241000), esteem (to 100), title|alias"},
      {"news unknown", changed(sound, "summit|", "crowned|"), "line 11: not news: system, sequence, day, summit|fourth|dial, alias"},
      {"a line unknown", changed(sound, "Climber: ", "Climbers: "), "line 10: \"Climbers\" is no line of a packet"},
      {"not key and value", changed(sound, "Climber: ", "Climber:"), "line 10 is not \"Key: value\""},
      {"a system twice", changed(sound, "1:100/3 - 0", "1:100/1 - 0"), "the member 1:100/1 is listed twice"},
      {"a climber of no system listed", changed(sound, "Climber: 1:100/1", "Climber: 1:100/9"),
       "a climber of a system the table does not list"},
      {"standings telling of another system",
       changed(changed(changed(sound, "Kind: table", "Kind: standings"),
                       "Member: 1:100/1 2026-12-22 1 HUBBBS\r\nMember: 1:100/3 - 0 COAST BBS\r\n", ""),
               "News: 1:100/1 12 ", "News: 1:100/1 11 "),
       "news of another packet in standings"},
      {"a member line in standings", changed(sound, "Kind: table", "Kind: standings"), "line 8: a member line in standings"},
      {"a long line", changed(sound, "Ann | the First\r\nNews", std::string(300, 'a') + "\r\nNews"),
       "line 10 is longer than 300 bytes"},
  };
  for (const auto& c : cases) {
    LeaguePacket read;
    std::string problem;
    EXPECT_FALSE(decodeLeaguePacket(c.bytes, read, problem)) << c.name;
    EXPECT_EQ(problem, c.problem) << c.name;
  }
}

TEST(LeaguePacket, KeepsToItsBounds) {
  LeaguePacket standings = sampleTable();
  standings.kind = LeaguePacketKind::standings;
  standings.members.clear();
  standings.news.clear();
  standings.climbers.assign(51, {{1, 100, 1}, 1000, 100, 13, "Same"});
  LeaguePacket read;
  std::string problem;
  EXPECT_FALSE(decodeLeaguePacket(encodeLeaguePacket(standings, sampleReaders), read, problem));
  EXPECT_EQ(problem, "line 58: more climbers than the packet may hold");
  standings.climbers.resize(50);
  EXPECT_TRUE(decodeLeaguePacket(encodeLeaguePacket(standings, sampleReaders), read, problem)) << problem;
  standings.news.assign(standingsNewsLimit + 1, {{1, 100, 1}, 12, standings.day, LeagueNewsKind::dialReset, ""});
  EXPECT_FALSE(decodeLeaguePacket(encodeLeaguePacket(standings, sampleReaders), read, problem));
  EXPECT_EQ(problem, "line 208: more news than the packet may hold");
}

TEST(LeagueState, ReadsBackAsItWasWrittenAndADamagedOneDoesNot) {
  LeagueState state;
  state.league = "Northern Peaks";
  state.address = {1, 100, 2};
  state.sent = 7;
  state.imported[{1, 100, 1}] = {12, 0x1A2B3C4D};
  state.shown[{1, 100, 3}] = 5;
  state.removals = {{0xDEADBEEF, "vekhold-1-100-1-12.vkl"}};
  // These are written as "P- Ann" and "-4 Bo b": one place for each mark, and the alias last, so
  // that it may hold spaces.
  state.known = {{"Ann", true, false}, {"Bo b", false, true}};
  // The count says 7 where one climber is held: it is kept as the Member line gives it, not worked
  // out from the lines below.
  state.systems[{1, 100, 3}] = {"COASTBBS", leagueDayOf(2026, 12, 21), 7, {{{1, 100, 3}, 120000, 98, 3, "Bo"}}};
  state.news = {{{1, 100, 3}, 5, leagueDayOf(2026, 12, 21), LeagueNewsKind::fourthInitiation, "Bo"}};
  const std::string bytes = encodeLeagueState(state);
  LeagueState read;
  std::string problem;
  ASSERT_TRUE(decodeLeagueState(bytes, read, problem)) << problem;
  EXPECT_EQ(encodeLeagueState(read), bytes);
  EXPECT_EQ(read.systems.at({1, 100, 3}).climberCount, 7u);
  EXPECT_TRUE(read.known[1].fourthPassed);

  std::string damaged = bytes;
  // "Sent: " is 6 bytes, so this is the digit; 8 would read as well as 7, which leaves only the
  // CRC to object.
  damaged[damaged.find("Sent: 7") + 6] = '8';
  EXPECT_FALSE(decodeLeagueState(damaged, read, problem));
  EXPECT_EQ(problem, "its CRC-32 does not hold (the file was changed or cut on its way)");
  std::string packet = sampleBytes();
  EXPECT_FALSE(decodeLeagueState(packet, read, problem));
  EXPECT_EQ(problem, "its first line is not \"Vekhold League State 1\"");
}

// A league run reads each system's climbers after the night's standings, and none of those the
// standings replace: what it reads in the end is what the whole reading gives.
TEST(LeagueState, ReadsItsClimbersLaterAsWholeAsAtOnce) {
  LeagueState state;
  state.league = "Northern Peaks";
  state.address = {1, 100, 1};
  state.systems[{1, 100, 2}] = {"PEAKBBS", leagueDayOf(2026, 12, 21), 2,
                                {{{1, 100, 2}, 241000, 100, 5, "Ann"}, {{1, 100, 2}, 2000, 98, 11, "Bob"}}};
  state.systems[{1, 100, 3}] = {"COASTBBS", leagueDayOf(2026, 12, 21), 1, {{{1, 100, 3}, 120000, 98, 3, "Bo"}}};
  // later keeps views into these bytes until its climbers are read, so they must be a named value
  // that outlives it, not a temporary.
  const std::string bytes = encodeLeagueState(state);
  LeagueState later;
  std::string problem;
  ASSERT_TRUE(decodeLeagueStateLeavingClimbers(bytes, later, problem)) << problem;
  EXPECT_TRUE(later.systems.at({1, 100, 2}).climbers.empty());
  // Written again before they are read, they are written as they were.
  EXPECT_EQ(encodeLeagueState(later), bytes);
  // Without this the old climber would be added after the new one, and the system would end with
  // two.
  later.unreadClimbers.erase({1, 100, 3});  // replaced by the night's standings
  later.systems.at({1, 100, 3}).climbers = {{{1, 100, 3}, 1, 1, 13, "New"}};
  ASSERT_TRUE(readUnreadClimbers(later, problem)) << problem;
  EXPECT_EQ(later.systems.at({1, 100, 2}).climbers, state.systems.at({1, 100, 2}).climbers);
  ASSERT_EQ(later.systems.at({1, 100, 3}).climbers.size(), 1u);
  EXPECT_EQ(later.systems.at({1, 100, 3}).climbers[0].alias, "New");

  // A climber's line that does not read is found when it is read, by its line.
  auto resealed = [](std::string text, const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
    text = text.substr(0, text.rfind("CRC-32: "));
    return text + "CRC-32: " + crc32Text(leagueCrc32(text)) + "\r\n";
  };
  // Bob's line is the 7th: four lines of head, the Member line, Ann, Bob. The first reading looks
  // only at the address a climber's line starts with, so the height gets past it;
  // readUnreadClimbers finds it and still names the line as the whole file counts it.
  const std::string giant = resealed(bytes, "2000 98", "999999 98");
  ASSERT_TRUE(decodeLeagueStateLeavingClimbers(giant, later, problem)) << problem;
  EXPECT_FALSE(readUnreadClimbers(later, problem));
  EXPECT_EQ(problem, "line 7: not a climber: system, height (to 241000), esteem (to 100), title|alias");
  EXPECT_FALSE(decodeLeagueState(giant, later, problem));
  EXPECT_EQ(problem, "line 7: not a climber: system, height (to 241000), esteem (to 100), title|alias");
  // Climbers stand right after their system's Member line, both ways of reading.
  const std::string astray = resealed(bytes, "Climber: 1:100/3", "Climber: 1:100/2");
  // 1:100/2 has a Member line of its own, but the one just above is that of 1:100/3, and only that
  // counts.
  EXPECT_FALSE(decodeLeagueState(astray, later, problem));
  EXPECT_EQ(problem, "line 9: a climber that does not follow its system's Member line");
  EXPECT_FALSE(decodeLeagueStateLeavingClimbers(astray, later, problem));
  EXPECT_EQ(problem, "line 9: a climber that does not follow its system's Member line");
}

}  // namespace
