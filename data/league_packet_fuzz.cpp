// Any bytes as a league packet, as League.Vek and as League.cfg: each is read or refused, never
// crashes; what a packet or a state gives is glyphs within their fields and writes back as a
// text that reads as itself. The bytes are also tried sealed with the CRC they lack, so that the
// lines behind the seal are reached.
#include "data/league_config.h"
#include "data/league_crc32.h"
#include "data/league_packet.h"
#include "data/league_state.h"
#include "testing/fuzz_target.h"

namespace {

bool glyphsWithin(std::string_view text, size_t limit) {
  if (text.size() > limit) return false;
  for (unsigned char c : text)
    if (c < 32 || c == 127 || c == 255) return false;
  return true;
}

// The packet's own readers, each under one key: what the fuzzer reaches is the reading, not the key.
std::vector<LeagueReader> readersOf(const LeaguePacket& packet) {
  std::vector<LeagueReader> readers;
  for (const LeagueTag& tag : packet.tags) readers.push_back({tag.reader, "a key for the fuzzer's packets"});
  return readers;
}

void checkPacket(const std::string& bytes) {
  LeaguePacket packet;
  std::string problem;
  if (!decodeLeaguePacket(bytes, packet, problem)) {
    fuzzCheck(!problem.empty(), "league_packet", "a packet refused without a reason");
    return;
  }
  fuzzCheck(glyphsWithin(packet.system, systemNameLimit), "league_packet", "a system's name that is not glyphs");
  for (const LeagueClimber& climber : packet.climbers)
    fuzzCheck(glyphsWithin(climber.alias, aliasLimit) && climber.height >= 0 && climber.esteem <= 100, "league_packet",
              "a climber beyond its fields");
  for (const LeagueMember& member : packet.members)
    fuzzCheck(glyphsWithin(member.name, systemNameLimit), "league_packet", "a member's name that is not glyphs");
  for (const LeagueNews& news : packet.news)
    fuzzCheck(glyphsWithin(news.alias, aliasLimit), "league_packet", "news of a name that is not glyphs");
  LeaguePacket again;
  const std::string written = encodeLeaguePacket(packet, readersOf(packet));
  fuzzCheck(decodeLeaguePacket(written, again, problem) && encodeLeaguePacket(again, readersOf(again)) == written &&
                checkLeagueTag(again, packet.tags.front().reader, "a key for the fuzzer's packets") == LeagueTagCheck::holds,
            "league_packet",
            "a packet that does not read back as itself");
}

void checkState(const std::string& bytes) {
  LeagueState state, again, leaving;
  std::string problem;
  const bool read = decodeLeagueState(bytes, state, problem);
  // A league run reads it in two steps, which take what the whole reading takes.
  const bool readLeaving = decodeLeagueStateLeavingClimbers(bytes, leaving, problem);
  fuzzCheck(read == (readLeaving && readUnreadClimbers(leaving, problem)), "league_packet",
            "a state the league run reads otherwise than the whole reading does");
  if (!read) return;
  fuzzCheck(encodeLeagueState(leaving) == encodeLeagueState(state), "league_packet",
            "a state the league run reads as another");
  const std::string written = encodeLeagueState(state);
  fuzzCheck(decodeLeagueState(written, again, problem) && encodeLeagueState(again) == written, "league_packet",
            "a state that does not read back as itself");
}

// The bytes up to their last line, sealed with the CRC of what comes before.
std::string resealed(const std::string& bytes) {
  size_t end = bytes.rfind("\r\n", bytes.size() >= 2 ? bytes.size() - 3 : 0);
  std::string body = end == std::string::npos ? bytes + "\r\n" : bytes.substr(0, end + 2);
  return body + "CRC-32: " + crc32Text(leagueCrc32(body)) + "\r\n";
}

}  // namespace

VEKHOLD_FUZZ_TARGET(league_packet) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  for (const std::string& text : {bytes, resealed(bytes)}) {
    checkPacket(text);
    checkState(text);
  }
  LeagueConfig config;
  std::string problem;
  if (decodeLeagueConfig(bytes, config, problem)) {
    fuzzCheck(config.system.size() <= systemNameLimit && config.league.size() <= leagueNameLimit, "league_packet",
              "a configuration beyond its fields");
    fuzzCheck(!config.isHub() || !config.members.empty(), "league_packet", "a hub without members");
  } else {
    fuzzCheck(problem.rfind("League.cfg ", 0) == 0, "league_packet", "a configuration refused without naming it");
  }
  return 0;
}
