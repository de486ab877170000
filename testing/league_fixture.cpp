/*
 * Sets up a league as game directories on disk, runs the league code in them and moves the mail
 * between them. joinLeague comes first for each system: it makes the data files, the mail
 * directories and the League.cfg that a run and carryMail work with. Both ends of a link derive
 * its key from the member's address, so their configurations agree without sharing any state. A
 * round is then a leagueRunIn in one game, carryMail from its outbound to the others' inbound, and
 * a leagueRunIn where the mail arrived.
 */
#include "testing/league_fixture.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "base/text_lines.h"
#include "data/climber_table.h"
#include "data/game_state.h"
#include "data/league_mail.h"
#include "data/text_file.h"
#include "door/door_state.h"
#include "door/shell/league_run.h"
#include "testing/game_files.h"
#include "testing/session_harness.h"

namespace fs = std::filesystem;

std::string testLinkKey(const FtnAddress& member) {
  std::string key = "link key of " + ftnAddressText(member);
  // Every key is exactly 24 bytes. The words before the address take 12, so a shorter address is
  // padded with dots and the text of a longer one is cut after its 12th character.
  key.resize(24, '.');
  return key;
}

std::string base64Text(std::string_view bytes) {
  static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string text;
  for (size_t at = 0; at < bytes.size(); at += 3) {
    uint32_t group = 0;
    size_t taken = std::min<size_t>(3, bytes.size() - at);
    // Missing bytes count as zero, so a group is always 24 bits. The cast keeps a byte of 128 or
    // more from being sign-extended over the bytes before it.
    for (size_t k = 0; k < 3; ++k) group = group << 8 | (k < taken ? static_cast<uint8_t>(bytes[at + k]) : 0u);
    // One byte gives two digits, two give three, and "=" fills up to four: "A" (0x41) makes the
    // group 0x410000, whose first two sixes of bits are both 16, so the text is "QQ==".
    for (size_t k = 0; k < 4; ++k) text += k <= taken ? digits[group >> (18 - 6 * k) & 63] : '=';
  }
  return text;
}

std::string leagueConfigText(const std::string& name, const FtnAddress& address, const FtnAddress& hub,
                             const std::vector<LeagueSystemName>& members) {
  std::string text = "# " + name + "'s place in the league\r\nLeague   " + std::string(testLeagueName) +
                     "\r\nSystem   " + name + "\r\nAddress  " + ftnAddressText(address) + "\r\nHub      " +
                     ftnAddressText(hub) + "\r\nOutbound mail/out\r\nInbound  mail/in\r\n";
  // A member lists the key under the hub's address but derives it from its own, which is what the
  // hub's loop below does for that member. The hub has no link with itself.
  if (address != hub) text += "Key      " + ftnAddressText(hub) + " " + base64Text(testLinkKey(address)) + "\r\n";
  for (const LeagueSystemName& member : members) {
    const std::string key = member.key.empty() ? testLinkKey(member.address) : member.key;
    text += "Member   " + ftnAddressText(member.address) + " " + member.name + "\r\nKey      " +
            ftnAddressText(member.address) + " " + base64Text(key) + "\r\n";
  }
  return text;
}

void joinLeague(LeagueSystemGame& system, const FtnAddress& hub, const std::vector<const LeagueSystemGame*>& members,
                ClockReading day) {
  createDataFiles(system.game, day);
  fs::create_directories(system.inbound());
  fs::create_directories(system.outbound());
  std::vector<LeagueSystemName> names;
  // The empty key makes leagueConfigText fall back on testLinkKey.
  for (const LeagueSystemGame* member : members) names.push_back({member->address, member->name, {}});
  system.game.write("League.cfg", leagueConfigText(system.name, system.address, hub, names));
}

void setClimbers(const GameDirectory& game, const std::vector<TestClimber>& climbers) {
  changeTables(game, [&] {
    int slot = 0;
    for (const TestClimber& wanted : climbers) {
      // The slot is raised before use, so the first climber goes to slot 1. The wanted values are
      // set after this call so that they are the ones that stay.
      initNewClimber(door->climbers, ++slot, wanted.alias + " Real", door->gameState);
      ClimberRecord& c = door->climbers[slot];
      c.alias = wanted.alias;
      c.daysAway = 0;
      c.height = wanted.height;
      c.magic = wanted.magic;
      c.esteem = wanted.esteem;
      c.initiationPassed[3] = wanted.fourthPassed ? 'Y' : 'N';
    }
  });
}

int leagueRunIn(const GameDirectory& game, ClockReading when, std::string* lines, LeagueExchangeOptions options) {
  // Stays -1 when the session ends before runLeague has returned a code.
  int exitCode = -1;
  runOnConsole(Script(), [&] {
    LeagueRunSetup setup;
    setup.host.gameDirectory = game.path;
    setup.exchange = options;
    setup.ownConnection = false;
    std::string ignored;
    setup.lines = lines ? lines : &ignored;
    exitCode = runLeague(setup);
  }, when);
  return exitCode;
}

void carryMail(const LeagueSystemGame& from, const std::vector<LeagueSystemGame*>& to) {
  for (LeagueSystemGame* destination : to) {
    fs::path flow = flowFilePath(from.outbound(), from.address.zone, destination->address);
    if (!fs::exists(flow)) continue;
    for (const std::string& line : textLines(fileContents(flow))) {
      // For a line "^out/a.pkt" the file is out/a.pkt, and it is removed once copied; without the
      // "^" the whole line is the path and the file stays in the outbound.
      bool remove = !line.empty() && line[0] == '^';
      fs::path file = remove ? line.substr(1) : line;
      // Passes over a listed file that is gone, and an empty line too, since an empty path does
      // not exist.
      if (!fs::exists(file)) continue;
      fs::copy_file(file, fs::path(destination->inbound()) / file.filename(), fs::copy_options::overwrite_existing);
      if (remove) fs::remove(file);
    }
    // Without this the next carryMail would deliver the files that stayed in the outbound a second
    // time.
    fs::remove(flow);
  }
}

std::vector<std::string> leagueLogLines(const std::string& log) {
  std::vector<std::string> lines;
  for (const std::string& line : textLines(log))
    if (line.find(R"(\lmLeague, )") != std::string::npos) lines.push_back(line);
  return lines;
}
