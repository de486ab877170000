/*
 * Turns the text of League.cfg into a LeagueConfig and answers questions from the result.
 * decodeLeagueConfig passes line after line to readLine, which hands the value to readSetting,
 * readMember or readKey; they share one ConfigReading, and the first problem ends the reading.
 * Settings may come in any order, so whatever depends on several lines waits for checkWhole, which
 * also moves the decoded keys from the ConfigReading into the config. The lookups at the end,
 * leagueLinkKey and systemNameOf, rely on a config that was read without a problem.
 */
#include "data/league_config.h"

#include <strings.h>

#include <algorithm>
#include <map>

#include "base/letter_case.h"
#include "base/text_lines.h"
#include "data/file_names.h"
#include "data/game_dir.h"
#include "data/text_file.h"

namespace {

bool isSettingSpace(char c) { return c == ' ' || c == '\t'; }

// The result is a view into the caller's characters, so it lasts no longer than they do. A text of
// blanks alone comes out empty.
std::string_view trimmedSetting(std::string_view text) {
  while (!text.empty() && isSettingSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSettingSpace(text.back())) text.remove_suffix(1);
  return text;
}

// A name the tables can show as it is: printable ASCII, not blank.
std::string nameProblem(std::string_view name, size_t limit) {
  // Each answer is the end of a sentence, to which the caller adds the subject; an empty answer
  // means the name is good. Bytes above 127 are refused whether char is signed (they are below 32)
  // or not (they are above 126).
  if (name.empty()) return "is empty";
  if (name.size() > limit) return "is longer than " + std::to_string(limit) + " characters";
  for (char c : name)
    if (c < 32 || c > 126) return "holds a character other than letters, digits, spaces and punctuation";
  return "";
}

enum class Setting { league, system, address, hub, outbound, inbound, member, key };

// readLine finds a setting by its name here, and checkWhole reports the first missing one in this
// order. A new setting needs a row here and a case in readSetting; checkWhole then demands it
// unless it is exempted there as Member and Key are.
const struct {
  const char* name;
  Setting setting;
} leagueSettings[] = {
    {"League", Setting::league},     {"System", Setting::system},     {"Address", Setting::address},
    {"Hub", Setting::hub},           {"Outbound", Setting::outbound}, {"Inbound", Setting::inbound},
    {"Member", Setting::member},     {"Key", Setting::key},
};

// What is known while the lines are read. decodeLeagueConfig fills it by position, so the order of
// the fields matters. An empty problem means that nothing is wrong so far, which checkWhole uses
// in its loop over the members.
struct ConfigReading {
  LeagueConfig& config;
  std::map<Setting, int> seenOn;  // the line of each setting given
  std::map<FtnAddress, int> memberOn;
  std::map<FtnAddress, int> keyOn;
  // Decoded bytes, kept by address until the end because a Key line may come before its Member
  // line.
  std::map<FtnAddress, std::string> keys;
  std::string problem;
};

constexpr const char* makingAKey = "head -c 24 /dev/urandom | base64";

std::string lineText(int line) { return std::string(leagueConfigName) + " line " + std::to_string(line) + ": "; }

// A text of a line as a message quotes it, unless it could be a key put on the wrong line (as long
// as the shortest key's base64): a message goes to the screen and into Error.log.
std::string quotedUnlessAKey(std::string_view text, const char* otherwise) {
  // 16 bytes need (16 * 4 + 2) / 3 = 22 characters without padding, so texts of up to 21
  // characters are quoted and longer ones are not.
  constexpr size_t shortestKeyText = (leagueKeyLeast * 4 + 2) / 3;
  return text.size() < shortestKeyText ? "\"" + std::string(text) + "\"" : otherwise;
}

bool readMember(ConfigReading& reading, std::string_view value, int line) {
  // Only the first blank divides the value, so a short name may hold spaces, as in "3:10/4 Coast
  // BBS". Without a blank the whole value is the address and the name is empty, which nameProblem
  // then refuses.
  size_t space = value.find_first_of(" \t");
  std::string_view addressText = value.substr(0, space);
  std::string_view name = space == std::string_view::npos ? std::string_view() : trimmedSetting(value.substr(space));
  FtnAddress address;
  if (!readFtnAddress(addressText, address)) {
    reading.problem =
        lineText(line) + "Member " + quotedUnlessAKey(addressText, "(its first word)") + " is not an address (zone:net/node)";
    return false;
  }
  if (std::string why = nameProblem(name, systemNameLimit); !why.empty()) {
    reading.problem = lineText(line) + "the member's short name " + why;
    return false;
  }
  // Only addresses are compared here. Names are compared in checkWhole, since the System line may
  // still follow.
  if (auto earlier = reading.memberOn.find(address); earlier != reading.memberOn.end()) {
    reading.problem = lineText(line) + "member " + std::string(addressText) + " is given on line " +
                      std::to_string(earlier->second) + " already";
    return false;
  }
  // Tested before the member is added: the 1000th is taken, the 1001st refused.
  if (reading.config.members.size() == leagueMemberLimit) {
    reading.problem = lineText(line) + "a league takes at most " + std::to_string(leagueMemberLimit) + " members";
    return false;
  }
  reading.memberOn[address] = line;
  // The key stays empty until checkMembersKeys puts it in.
  reading.config.members.push_back({address, std::string(name), {}});
  return true;
}

// A key is never quoted back: a message about its line may be shown or logged.
bool readKey(ConfigReading& reading, std::string_view value, int line) {
  size_t space = value.find_first_of(" \t");
  FtnAddress address;
  std::string key;
  std::string why;
  // The order of these tests matters. Without a blank, substr(space) would throw, so that is ruled
  // out first; the length tests need the decoded key, and the search for an earlier line needs the
  // address.
  if (space == std::string_view::npos || !readFtnAddress(value.substr(0, space), address))
    why = "Key takes the address of the link's other end, then the key (Key zone:net/node key)";
  else if (!readBase64(trimmedSetting(value.substr(space)), key))
    why = std::string("the key is not base64 (letters, digits, + and /, as ") + makingAKey + " writes one)";
  else if (key.size() < leagueKeyLeast)
    why = "the key is too short: it holds " + std::to_string(key.size()) + " bytes, and a key needs at least " +
          std::to_string(leagueKeyLeast) + " (" + makingAKey + " makes one of 24)";
  else if (key.size() > leagueKeyMost)
    why = "the key is longer than " + std::to_string(leagueKeyMost) + " bytes";
  else if (auto earlier = reading.keyOn.find(address); earlier != reading.keyOn.end())
    why = "the key of " + ftnAddressText(address) + " is given on line " + std::to_string(earlier->second) + " already";
  if (!why.empty()) {
    reading.problem = lineText(line) + why;
    return false;
  }
  // Line and bytes are stored together, so an address found in keys is also in keyOn;
  // checkMembersKeys depends on it.
  reading.keyOn[address] = line;
  reading.keys[address] = std::move(key);
  return true;
}

bool readSetting(ConfigReading& reading, Setting setting, std::string_view key, std::string_view value, int line) {
  // Member and Key may be given many times, so they leave before the test for a repeated setting
  // and never enter seenOn.
  if (setting == Setting::member) return readMember(reading, value, line);
  if (setting == Setting::key) return readKey(reading, value, line);
  if (auto earlier = reading.seenOn.find(setting); earlier != reading.seenOn.end()) {
    reading.problem = lineText(line) + std::string(key) + " is given on line " + std::to_string(earlier->second) + " already";
    return false;
  }
  reading.seenOn[setting] = line;
  LeagueConfig& config = reading.config;
  std::string why;
  // A value is stored before `why` is looked at, so after a failure the config can hold a refused
  // one.
  switch (setting) {
    case Setting::league: why = nameProblem(value, leagueNameLimit); config.league = value; break;
    case Setting::system: why = nameProblem(value, systemNameLimit); config.system = value; break;
    case Setting::address:
    case Setting::hub:
      if (!readFtnAddress(value, setting == Setting::hub ? config.hub : config.address))
        why = quotedUnlessAKey(value, "(what follows it)") + " is not an address (zone:net/node)";
      break;
    case Setting::outbound:
    case Setting::inbound:
      // Only an empty value is refused. The text is kept as written, and nothing here looks
      // whether the directory exists.
      if (value.empty()) why = "names no directory";
      (setting == Setting::outbound ? config.outbound : config.inbound) = value;
      break;
    // Both have returned above; they stand here so that the switch names every Setting.
    case Setting::member:
    case Setting::key: break;
  }
  if (why.empty()) return true;
  reading.problem = lineText(line) + std::string(key) + " " + why;
  return false;
}

bool readLine(ConfigReading& reading, std::string_view text, int line) {
  text = trimmedSetting(text);
  // Only the first character makes a comment. In "League Peaks # 1" the # belongs to the name.
  if (text.empty() || text[0] == '#' || text[0] == ';') return true;
  size_t space = text.find_first_of(" \t");
  std::string key(text.substr(0, space));
  std::string_view value = space == std::string_view::npos ? std::string_view() : trimmedSetting(text.substr(space));
  // The table's spelling is passed on instead of the sysop's, so a message says "System" even when
  // the file has "SYSTEM".
  for (const auto& known : leagueSettings)
    if (strcasecmp(key.c_str(), known.name) == 0) return readSetting(reading, known.setting, known.name, value, line);
  reading.problem = lineText(line) + quotedUnlessAKey(key, "its first word") +
                    " is not a setting (League, System, Address, Hub, Outbound, Inbound, Member or Key)";
  return false;
}

// A member has one key, for its link with the hub.
bool checkMembersKey(ConfigReading& reading) {
  LeagueConfig& config = reading.config;
  for (const auto& [address, line] : reading.keyOn)
    if (address != config.hub) {
      reading.problem = lineText(line) + "Key " + ftnAddressText(address) +
                        " is for no link of this system: a member's one key is for its link with the hub, " +
                        ftnAddressText(config.hub);
      return false;
    }
  // After the loop keyOn holds the hub's address or nothing, so this lookup decides between the
  // one key and none.
  auto key = reading.keys.find(config.hub);
  if (key == reading.keys.end()) {
    reading.problem = std::string(leagueConfigName) + " has no Key line for the link with the hub, " +
                      ftnAddressText(config.hub) + " (the hub's sysop and you agree on one)";
    return false;
  }
  // The bytes are moved out, so reading.keys must not be used for the hub after this.
  config.hubKey = std::move(key->second);
  return true;
}

// The hub has a key of its own for each member's link, and none for a system that is no member:
// two members with one key could each pass for the other.
bool checkMembersKeys(ConfigReading& reading) {
  LeagueConfig& config = reading.config;
  for (const auto& [address, line] : reading.keyOn)
    if (!reading.memberOn.count(address)) {
      reading.problem = lineText(line) + "Key " + ftnAddressText(address) + " is for no member (no Member line gives " +
                        ftnAddressText(address) + ")";
      return false;
    }
  // Keyed by the decoded bytes, not by the text, so one key written with padding and once more
  // without it still counts as the same.
  std::map<std::string, int> keyLineOf;
  for (LeagueSystemName& member : config.members) {
    auto key = reading.keys.find(member.address);
    if (key == reading.keys.end()) {
      reading.problem = lineText(reading.memberOn[member.address]) + "member " + ftnAddressText(member.address) +
                        " has no Key line (the key of its link with the hub)";
      return false;
    }
    const int line = reading.keyOn[member.address];
    // emplace leaves the first line in place when the bytes are there already, and `added` is
    // false then.
    auto [earlier, added] = keyLineOf.emplace(key->second, line);
    if (!added) {
      reading.problem = lineText(std::max(line, earlier->second)) + "the key of " + ftnAddressText(member.address) +
                        " is line " + std::to_string(std::min(line, earlier->second)) +
                        "'s too: each member needs a key of its own";
      return false;
    }
    member.key = key->second;
  }
  return true;
}

// What the settings mean together: a hub lists its members, a member lists none.
bool checkWhole(ConfigReading& reading) {
  // This has to come first: address and hub both start as 0:0/0, so without these lines isHub()
  // would compare equal and take the system for a hub.
  for (const auto& needed : leagueSettings) {
    if (needed.setting == Setting::member || needed.setting == Setting::key || reading.seenOn.count(needed.setting))
      continue;
    reading.problem = std::string(leagueConfigName) + " has no " + needed.name + " line";
    return false;
  }
  LeagueConfig& config = reading.config;
  // Both lines were given, or the loop above would have returned, so [] finds an entry and adds
  // none.
  config.outboundLine = reading.seenOn[Setting::outbound];
  config.inboundLine = reading.seenOn[Setting::inbound];
  if (!config.isHub()) {
    if (!config.members.empty()) {
      reading.problem = lineText(reading.memberOn.begin()->second) +
                        "Member lines belong in the hub's League.cfg (Address is not the Hub's)";
      return false;
    }
    return checkMembersKey(reading);
  }
  if (config.members.empty()) {
    reading.problem = std::string(leagueConfigName) + " is the hub's (Address is the Hub's) and has no Member line";
    return false;
  }
  std::map<std::string, int> nameOn;  // each short name in capitals, and its line
  for (const LeagueSystemName& member : config.members) {
    int line = reading.memberOn[member.address];
    // In capitals PEAKBBS and peakbbs are one name, as they are for the strcasecmp with System
    // below.
    auto [earlier, added] = nameOn.emplace(upperCopy(member.name), line);
    if (member.address == config.address) reading.problem = lineText(line) + "the hub itself is no member";
    else if (strcasecmp(member.name.c_str(), config.system.c_str()) == 0)
      reading.problem = lineText(line) + "the short name " + member.name + " is the hub's own";
    else if (!added)
      reading.problem = lineText(line) + "the short name " + member.name + " is line " + std::to_string(earlier->second) +
                        "'s already";
    // problem was empty when the loop began, so a text in it now comes from this member.
    if (!reading.problem.empty()) return false;
  }
  return checkMembersKeys(reading);
}

// Gives 0..63, or -1 for any other character. '=' is among those, so padding in a wrong place is
// refused as well.
int base64Value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

}  // namespace

bool readBase64(std::string_view text, std::string& bytes) {
  bytes.clear();
  // Padding counts only where it fills the text up to a multiple of four: "TWE=" loses one
  // character and "TQ==" two, but the '=' of "TW=" stays and is refused below.
  if (text.size() % 4 == 0 && !text.empty()) {
    size_t padding = text.substr(text.size() - 2) == "==" ? 2 : text.back() == '=' ? 1 : 0;
    text.remove_suffix(padding);
  }
  // One character over a multiple of four carries 6 bits, too few for a byte.
  if (text.empty() || text.size() % 4 == 1) return false;
  uint32_t bits = 0;
  int held = 0;
  for (char c : text) {
    int value = base64Value(c);
    if (value < 0) return false;
    // For "TWE" the values are 19, 22 and 4. After two, bits is 1238 with 12 held, and 1238 >> 4
    // is 77, 'M'; after the third, 10 are held, the low byte of 79236 >> 2 is 97, 'a', and 2 bits
    // are left over. Older bits shifted out at the top do no harm, because at most 12 are held.
    bits = bits << 6 | static_cast<uint32_t>(value);
    held += 6;
    if (held >= 8) {
      held -= 8;
      bytes += static_cast<char>(bits >> held & 0xFF);
    }
  }
  return true;
}

bool readLeagueNumber(std::string_view text, uint32_t most, uint32_t& number) {
  // Ten digits fit easily in the 64-bit sum, so it cannot overflow before it is compared with
  // `most`. "0" is good, "00" and "07" are not. `number` is set only on success.
  if (text.empty() || text.size() > 10 || (text.size() > 1 && text[0] == '0')) return false;
  uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<uint64_t>(c - '0');
  }
  if (value > most) return false;
  number = static_cast<uint32_t>(value);
  return true;
}

bool readFtnAddress(std::string_view text, FtnAddress& address) {
  size_t colon = text.find(':'), slash = text.find('/');
  // With the slash before the colon, the length slash - colon - 1 below would wrap round.
  if (colon == std::string_view::npos || slash == std::string_view::npos || slash < colon) return false;
  uint32_t zone = 0, net = 0, node = 0;
  // A second colon or slash, or a point as in "2:250/17.1", ends up in one of the parts and fails
  // there as no digit. Zone 0 is refused, while net and node may be 0.
  if (!readLeagueNumber(text.substr(0, colon), 4095, zone) || zone == 0 ||
      !readLeagueNumber(text.substr(colon + 1, slash - colon - 1), 65535, net) ||
      !readLeagueNumber(text.substr(slash + 1), 65535, node))
    return false;
  address = {static_cast<uint16_t>(zone), static_cast<uint16_t>(net), static_cast<uint16_t>(node)};
  return true;
}

std::string ftnAddressText(const FtnAddress& address) {
  return std::to_string(address.zone) + ":" + std::to_string(address.net) + "/" + std::to_string(address.node);
}

bool decodeLeagueConfig(std::string_view text, LeagueConfig& config, std::string& problem) {
  // Nothing of an earlier reading may stay, as a caller may pass the same config twice.
  config = LeagueConfig();
  ConfigReading reading{config, {}, {}, {}, {}, {}};
  std::vector<std::string> lines = textLines(text);
  bool good = true;
  // Lines count from 1, blank ones and comments included, so the numbers match what an editor
  // shows.
  for (size_t k = 0; good && k < lines.size(); ++k) good = readLine(reading, lines[k], static_cast<int>(k) + 1);
  good = good && checkWhole(reading);
  problem = reading.problem;
  return good;
}

LeagueConfigStatus loadLeagueConfig(LeagueConfig& config, std::string& problem) {
  std::string text;
  // A false from readGameFile counts as no league; config and problem are left untouched then.
  if (!readGameFile(leagueConfigName, text, 1 << 20)) return LeagueConfigStatus::none;
  return decodeLeagueConfig(text, config, problem) ? LeagueConfigStatus::ok : LeagueConfigStatus::bad;
}

std::string leagueDirectory(const std::string& configured) {
  // "mail/out" becomes a path below the game directory. An empty text gives the game directory
  // itself once the slash at its end is cut; "/" alone is kept.
  std::string path = !configured.empty() && configured[0] == '/' ? configured : gameDirectory() + "/" + configured;
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// The pointer leads into `config`, so it is good only while that lives and its members are not
// changed. On the hub its own address gives null, since checkWhole lets no hub be a member.
const std::string* leagueLinkKey(const LeagueConfig& config, const FtnAddress& peer) {
  if (!config.isHub()) return peer == config.hub ? &config.hubKey : nullptr;
  for (const LeagueSystemName& member : config.members)
    if (member.address == peer) return &member.key;
  return nullptr;
}

std::string systemNameOf(const LeagueConfig& config, const FtnAddress& address) {
  // A member's config has no list of members, so there every address but its own, the hub's too,
  // comes out as zone:net/node.
  if (address == config.address) return config.system;
  for (const LeagueSystemName& member : config.members)
    if (member.address == address) return member.name;
  return ftnAddressText(address);
}
