// The league run of a hub and two members, played in this process on real game directories: the
// mailer's part done by the tests' own carrier (the real mailer has its test beside this one).
// What one member's callers see of the other's climbers and news, what is refused and kept aside,
// and that an import is whole or not there at all whenever the run is killed.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "base/text_lines.h"
#include "data/climber_table.h"
#include "data/game_state.h"
#include "data/league_crc32.h"
#include "door/world/league_exchange.h"
#include "data/league_mail.h"
#include "data/league_news.h"
#include "data/league_packet.h"
#include "data/league_state.h"
#include "data/text_file.h"
#include "door/door_state.h"
#include "door/shell/league_run.h"
#include "testing/game_files.h"
#include "testing/kill_sweep.h"
#include "testing/league_fixture.h"

namespace fs = std::filesystem;

namespace {

const FtnAddress hubAddress{1, 100, 1}, peakAddress{1, 100, 2}, coastAddress{1, 100, 3};

ClockReading nightOf(int day) {
  ClockReading when = leagueDay;
  when.day = day;
  return when;
}

// A hub and its two members, each with climbers of its own.
struct ThreeSystems {
  LeagueSystemGame hub{"HUBBBS", hubAddress};
  LeagueSystemGame peak{"PEAKBBS", peakAddress};
  LeagueSystemGame coast{"COASTBBS", coastAddress};

  ThreeSystems() {
    joinLeague(hub, hubAddress, {&peak, &coast});
    joinLeague(peak, hubAddress);
    joinLeague(coast, hubAddress);
    setClimbers(hub.game, {{.alias = "Hubert", .height = 50000}});
    setClimbers(peak.game, {{.alias = "Ann", .height = 120000, .magic = 700000}, {.alias = "Bob", .height = 2000}});
    setClimbers(coast.game, {{.alias = "Cora", .height = 90000, .esteem = 96}});
  }

  // The members' runs, the mail to the hub, the hub's run, the mail to the members, their runs.
  void playRound(ClockReading when = leagueDay) {
    EXPECT_EQ(leagueRunIn(peak.game, when), 0);
    EXPECT_EQ(leagueRunIn(coast.game, when), 0);
    carryMail(peak, {&hub});
    carryMail(coast, {&hub});
    EXPECT_EQ(leagueRunIn(hub.game, when), 0);
    carryMail(hub, {&peak, &coast});
    EXPECT_EQ(leagueRunIn(peak.game, when), 0);
    EXPECT_EQ(leagueRunIn(coast.game, when), 0);
  }
};

std::vector<std::string> filesIn(const std::string& directory) {
  std::vector<std::string> names;
  if (fs::is_directory(directory))
    for (const auto& entry : fs::directory_iterator(directory)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// Every run of these tests comes at one moment of the virtual clock: a system's first packet has
// the sequence of that moment, each after it one more.
uint32_t firstSequence(ClockReading when = leagueDay) { return nextLeagueSequence(0, when); }
std::string packetName(const FtnAddress& sender, int nth, ClockReading when = leagueDay) {
  return outboundPacketName(sender, firstSequence(when) + static_cast<uint32_t>(nth - 1));
}

// The bulletin's line holding `text`, or empty.
std::string bulletinLineOf(const std::string& bulletin, const std::string& text) {
  for (const std::string& line : textLines(bulletin))
    if (line.find(text) != std::string::npos) return line;
  return "";
}

LeagueState stateOf(const GameDirectory& game) {
  LeagueState state;
  std::string problem;
  EXPECT_TRUE(decodeLeagueState(game.read("League.Vek"), state, problem)) << problem;
  return state;
}

TEST(LeagueRun, EachMembersBulletinListsTheOtherMembersClimbersAndItsLogTheirNews) {
  ThreeSystems league;
  league.playRound();
  // Between the nights Ann reaches the peak and Cora passes the fourth initiation.
  setClimbers(league.peak.game, {{.alias = "Ann", .height = peakHeight, .magic = 700000}, {.alias = "Bob", .height = 2000}});
  setClimbers(league.coast.game, {{.alias = "Cora", .height = 90000, .esteem = 96, .fourthPassed = true}});
  league.playRound();

  // A climber's line of the bulletin names its system; the systems' lines their best climber.
  std::string peakBulletin = league.peak.game.read("VH-LEAGUE.TXT");
  EXPECT_EQ(bulletinLineOf(peakBulletin, R"(\whCora )"),
            R"(\mg 2  \whCora                      \yeCOASTBBS      \lc 90,000  \lg   96%  \lrHarmless)");
  EXPECT_EQ(bulletinLineOf(peakBulletin, R"(\yeCOASTBBS )"), std::string(R"(\mg 2  \yeCOASTBBS      \wh       1  \lb)") +
                                                                 "Cora                      \\lc 90,000  \\gy12-22-26");
  EXPECT_NE(bulletinLineOf(peakBulletin, R"(\whHubert )"), "");
  std::string coastBulletin = league.coast.game.read("VH-LEAGUE.TXT");
  EXPECT_EQ(bulletinLineOf(coastBulletin, R"(\whAnn )"),
            R"(\mg 1  \whAnn                       \yePEAKBBS       \lc241,000  \lg  100%  \lrEvil)");
  EXPECT_NE(bulletinLineOf(coastBulletin, R"(\whBob )"), "");
  // The ANSI copy beside it, for the BBS to show.
  EXPECT_NE(league.coast.game.read("VH-LEAGUE.ANS").find("Ann"), std::string::npos);

  using Lines = std::vector<std::string>;
  EXPECT_EQ(leagueLogLines(league.coast.game.read("TodayNew.Vek")),
            Lines{R"(   \lmLeague, \yePEAKBBS\lm: \lbAnn\lc reached the peak!)"});
  EXPECT_EQ(leagueLogLines(league.peak.game.read("TodayNew.Vek")),
            Lines{R"(   \lmLeague, \yeCOASTBBS\lm: \lbCora\lc passed the final initiation.)"});
  EXPECT_EQ(leagueLogLines(league.hub.game.read("TodayNew.Vek")),
            (Lines{R"(   \lmLeague, \yePEAKBBS\lm: \lbAnn\lc reached the peak!)",
                   R"(   \lmLeague, \yeCOASTBBS\lm: \lbCora\lc passed the final initiation.)"}));

  // Another night: the hub's table tells the same news again, which nobody shows twice.
  league.playRound();
  EXPECT_EQ(leagueLogLines(league.coast.game.read("TodayNew.Vek")).size(), 1u);
  EXPECT_EQ(leagueLogLines(league.peak.game.read("TodayNew.Vek")).size(), 1u);
}

TEST(LeagueRun, ADialsResetIsTheLeaguesNewsAndNothingIsNewsOnTheFirstNight) {
  ThreeSystems league;
  // Already at the peak before the league's first night: no news of it.
  setClimbers(league.peak.game, {{.alias = "Ann", .height = peakHeight}});
  league.playRound();
  EXPECT_TRUE(leagueLogLines(league.coast.game.read("TodayNew.Vek")).empty());

  inGame(league.peak.game, [] { noteLeagueDialReset(); }, {}, leagueDay);
  league.playRound();
  EXPECT_EQ(leagueLogLines(league.coast.game.read("TodayNew.Vek")),
            std::vector<std::string>{R"(   \lmLeague, \yePEAKBBS\lm: \lcthe Mystic Dial reached 100% and reset the mountain.)"});
  // The note is taken by the run that told it.
  EXPECT_EQ(league.peak.game.read("LeagNews.Vek"), "");
}

TEST(LeagueRun, TheDaysMaintenanceRunsFirstWhenItIsDue) {
  ThreeSystems league;
  std::string lines;
  ASSERT_EQ(leagueRunIn(league.peak.game, nightOf(23), &lines), 0);
  EXPECT_NE(lines.find("the day's maintenance is done."), std::string::npos) << lines;
  std::string state;
  inGame(league.peak.game, [&] { EXPECT_EQ(loadGameState().lastMaintenanceDay, 23); });
  // Its packet is dated the new day.
  std::string packet = fileContents(league.peak.outbound() + "/" + packetName(peakAddress, 1, nightOf(23)));
  EXPECT_NE(packet.find("Date: 2026-12-23\r\n"), std::string::npos) << packet;
}

// A packet from outside, as a test writes it: signed for its readers and sealed over whatever it
// holds.
std::string sealedPacket(const std::string& body, const std::vector<LeagueReader>& readers) {
  std::string text = "Vekhold League 2\r\n" + body;
  const Sha256Digest digest = sha256(text);
  for (const LeagueReader& reader : readers)
    text += "Tag: " + ftnAddressText(reader.address) + " " + digestText(leagueTag(reader.key, digest)) + "\r\n";
  return text + "CRC-32: " + crc32Text(leagueCrc32(text)) + "\r\n";
}

// The text with `from` replaced by `to` and the CRC made again: what one who has no key can do.
std::string changedAndResealed(std::string bytes, const std::string& from, const std::string& to) {
  bytes.replace(bytes.find(from), from.size(), to);
  std::string body = bytes.substr(0, bytes.rfind("CRC-32: "));
  return body + "CRC-32: " + crc32Text(leagueCrc32(body)) + "\r\n";
}

FtnAddress addressOf(const std::string& text) {
  FtnAddress address;
  EXPECT_TRUE(readFtnAddress(text, address)) << text;
  return address;
}

// Standings as `from` writes them for the hub, under the key of its link with the hub unless the
// test gives another.
std::string standingsFrom(const std::string& from, int sequence, const std::string& league = testLeagueName,
                          const std::string& key = "", FtnAddress reader = hubAddress) {
  std::string seq = std::to_string(sequence);
  return sealedPacket("League: " + league + "\r\nFrom: " + from + "\r\nSystem: X\r\nKind: standings\r\nDate: 2026-12-22\r\n" +
                          "Sequence: " + seq + "\r\nClimber: " + from + " 200000 100 Mighty|Intruder\r\nNews: " + from + " " +
                          seq + " 2026-12-22 summit|Intruder\r\n",
                      {{reader, key.empty() ? testLinkKey(addressOf(from)) : key}});
}

TEST(LeagueRun, APacketNotToBeTrustedIsMovedAsideAndNothingOfItImported) {
  ThreeSystems league;
  league.playRound();
  std::string sound = standingsFrom("1:100/2", 5);
  std::string wrongCrc = sound;
  wrongCrc.replace(wrongCrc.find("200000"), 6, "241000");
  const std::string peaksKey = testLinkKey(peakAddress), coastsKey = testLinkKey(coastAddress);
  const std::string notOurs = "its tag for 1:100/1 does not hold under the key of the link with 1:100/2: 1:100/2 did not "
                              "write it, or it was changed after";
  const struct {
    const char* name;
    std::string bytes;
    std::string why;  // in the line of Error.log
  } cases[] = {
      {"wrong CRC", wrongCrc, "its CRC-32 does not hold"},
      // Coast writing as Peak: the key of its own link makes no tag the hub takes as Peak's.
      {"a forged member address", standingsFrom("1:100/2", 5, testLeagueName, coastsKey), notOurs},
      {"a changed body sealed again", changedAndResealed(sound, "200000", "241000"), notOurs},
      {"no tag for the hub", sealedPacket(sound.substr(18, sound.find("Tag: ") - 18), {{coastAddress, peaksKey}}),
       "it bears no tag for this system (1:100/1)"},
      {"no tag at all", sealedPacket(sound.substr(18, sound.find("Tag: ") - 18), {}), "it bears no tag (no Tag line)"},
      {"unknown address", standingsFrom("1:100/9", 5), "it is from 1:100/9, which is no member of the league"},
      {"replayed", standingsFrom("1:100/2", 1),
       "its sequence number 1 is not newer than " + std::to_string(firstSequence()) + ", the last imported from 1:100/2"},
      {"another league", standingsFrom("1:100/2", 5, "Southern Lows"), "it is for another league (\"Southern Lows\")"},
      {"not a packet", "PK\x03\x04 an archive\r\n", "it is not a league packet"},
      {"too large", std::string(40000, 'x'), "it holds 40000 bytes, more than a packet may"},
      {"a table from a member",
       sealedPacket("League: Northern Peaks\r\nFrom: 1:100/2\r\nSystem: X\r\nKind: table\r\nDate: 2026-12-22\r\n"
                    "Sequence: 9\r\nMember: 1:100/2 - 0 X\r\n",
                    {{hubAddress, peaksKey}}),
       "it is a table, which only the hub sends"},
      {"a bad line",
       sealedPacket("League: Northern Peaks\r\nFrom: 1:100/2\r\nSystem: X\r\nKind: standings\r\nDate: 2026-12-22\r\n"
                    "Sequence: 9\r\nClimber: 1:100/2 999999 100 Mighty|Giant\r\n",
                    {{hubAddress, peaksKey}}),
       "line 8: not a climber"},
  };
  for (const auto& c : cases) {
    const std::string before = league.hub.game.read("League.Vek"), log = league.hub.game.read("TodayNew.Vek");
    const uint32_t sentBefore = stateOf(league.hub.game).sent;
    league.hub.game.write("mail/in/incoming.vkl", c.bytes);
    std::string lines;
    ASSERT_EQ(leagueRunIn(league.hub.game, leagueDay, &lines), 0) << c.name;
    // Kept aside whole, under a name of the door's own, and told of.
    // A file too large to read is named by its name and size instead of its bytes.
    uint32_t tag = leagueCrc32(std::string(c.name) == "too large" ? "incoming.vkl/40000" : c.bytes);
    EXPECT_EQ(filesIn(league.hub.inbound()), std::vector<std::string>{}) << c.name;
    EXPECT_EQ(league.hub.game.read("league-aside/20261222-" + crc32Text(tag) + ".vkl"), c.bytes) << c.name;
    std::string errors = league.hub.game.read("Error.log");
    EXPECT_NE(errors.find("League packet \"incoming.vkl\" moved aside to "), std::string::npos) << c.name << errors;
    EXPECT_NE(errors.find(c.why), std::string::npos) << c.name << ": " << errors;
    // Nothing imported: the state is the one before but for the hub's own next table.
    LeagueState state = stateOf(league.hub.game), was;
    std::string problem;
    ASSERT_TRUE(decodeLeagueState(before, was, problem));
    EXPECT_EQ(state.sent, sentBefore + 1) << c.name;
    EXPECT_EQ(state.imported.at(peakAddress).sequence, firstSequence()) << c.name;
    EXPECT_FALSE(state.imported.count({1, 100, 9})) << c.name;
    EXPECT_EQ(state.systems.at(peakAddress).climbers.size(), 2u) << c.name;
    EXPECT_EQ(state.systems.at(peakAddress).climbers.front().alias, "Ann") << c.name;
    EXPECT_EQ(league.hub.game.read("TodayNew.Vek"), log) << c.name;
  }
}

TEST(LeagueRun, AMemberTakesTablesFromTheHubAloneAndAPacketImportedOnceIsAReplayAfter) {
  ThreeSystems league;
  league.playRound();
  // The hub's table passed to Coast by Peak's sysop: not from the hub as far as Coast knows, were
  // it not the hub's; here it is the hub's own table, imported before, so a replay.
  std::vector<std::string> kept = filesIn(league.hub.outbound());
  std::string table;
  for (const std::string& name : kept)
    if (name.rfind("vekhold-1-100-1-", 0) == 0) table = fileContents(league.hub.outbound() + "/" + name);
  ASSERT_FALSE(table.empty());
  const std::string before(stateOf(league.coast.game).systems.at(peakAddress).climbers.front().alias.view());
  league.coast.game.write("mail/in/again.vkl", table);
  // Signed for Coast under its link's key, as only the hub could: still no table.
  league.coast.game.write("mail/in/forged.vkl",
                          standingsFrom("1:100/1", 7, testLeagueName, testLinkKey(coastAddress), coastAddress));
  ASSERT_EQ(leagueRunIn(league.coast.game), 0);
  std::string errors = league.coast.game.read("Error.log");
  EXPECT_NE(errors.find("\"again.vkl\" moved aside"), std::string::npos) << errors;
  EXPECT_NE(errors.find("(a packet sent again)"), std::string::npos) << errors;
  EXPECT_NE(errors.find("\"forged.vkl\" moved aside"), std::string::npos) << errors;
  EXPECT_NE(errors.find("it is a system's standings, which only the hub takes"), std::string::npos) << errors;
  EXPECT_EQ(stateOf(league.coast.game).systems.at(peakAddress).climbers.front().alias, before);
  EXPECT_EQ(filesIn(league.coast.game.pathOf("league-aside")).size(), 2u);
}

// The hub's newest table in its outbound.
std::string newestTable(const LeagueSystemGame& hub) {
  std::string newest;
  for (const std::string& name : filesIn(hub.outbound()))
    if (name.rfind("vekhold-1-100-1-", 0) == 0 && name > newest) newest = name;
  return fileContents(hub.outbound() + "/" + newest);
}

std::string tagLineFor(const std::string& packet, const std::string& reader) {
  size_t at = packet.find("Tag: " + reader + " ");
  return at == std::string::npos ? "" : packet.substr(at, packet.find("\r\n", at) + 2 - at);
}

TEST(LeagueRun, AMemberTakesTheHubsTableByItsOwnTagAlone) {
  ThreeSystems league;
  league.playRound();
  setClimbers(league.hub.game, {{.alias = "Hubert", .height = 60000}});
  EXPECT_EQ(leagueRunIn(league.hub.game), 0);
  const std::string table = newestTable(league.hub);
  const std::string peaksTag = tagLineFor(table, "1:100/2"), coastsTag = tagLineFor(table, "1:100/3");
  ASSERT_NE(peaksTag, "");
  ASSERT_NE(coastsTag, "");
  const struct {
    const char* name;
    std::string bytes;
    std::string why;
  } cases[] = {
      {"a tag for another member only", changedAndResealed(table, peaksTag, ""),
       "it bears no tag for this system (1:100/2)"},
      {"another member's tag as Peak's", changedAndResealed(changedAndResealed(table, peaksTag, ""), "Tag: 1:100/3 ", "Tag: 1:100/2 "),
       "its tag for 1:100/2 does not hold under the key of the link with 1:100/1"},
  };
  const std::string before = league.peak.game.read("League.Vek");
  for (const auto& c : cases) {
    league.peak.game.write("mail/in/table.vkl", c.bytes);
    ASSERT_EQ(leagueRunIn(league.peak.game), 0) << c.name;
    std::string errors = league.peak.game.read("Error.log");
    EXPECT_NE(errors.find("League packet \"table.vkl\" moved aside to league-aside/20261222-" +
                          crc32Text(leagueCrc32(c.bytes)) + ".vkl: " + c.why),
              std::string::npos)
        << c.name << ": " << errors;
    EXPECT_EQ(stateOf(league.peak.game).imported.at(hubAddress).sequence, firstSequence()) << c.name;
  }
  // The table as the hub wrote it: Peak's tag holds.
  league.peak.game.write("mail/in/table.vkl", table);
  ASSERT_EQ(leagueRunIn(league.peak.game), 0);
  EXPECT_EQ(stateOf(league.peak.game).imported.at(hubAddress).sequence, firstSequence() + 1);
  EXPECT_NE(before, league.peak.game.read("League.Vek"));
}

// The whole League.Vek but for the hub's table it writes next: what an import took in.
LeagueState importedPart(LeagueState state) {
  state.sent = 0;
  state.removals.clear();
  return state;
}

TEST(LeagueRun, RunningAgainOnTheSamePacketsChangesNothing) {
  ThreeSystems league;
  EXPECT_EQ(leagueRunIn(league.peak.game), 0);
  carryMail(league.peak, {&league.hub});
  // The packet arrives twice, once under the mailer's name for a second file of one name.
  const std::string name = packetName(peakAddress, 1);
  std::string packet = fileContents(league.hub.inbound() + "/" + name);
  league.hub.game.write("mail/in/" + name + ".1", packet);
  ASSERT_EQ(leagueRunIn(league.hub.game), 0);
  LeagueState once = stateOf(league.hub.game);
  std::string log = league.hub.game.read("TodayNew.Vek");
  EXPECT_EQ(once.imported.at(peakAddress).sequence, firstSequence());
  EXPECT_EQ(filesIn(league.hub.game.pathOf("league-aside")).size(), 1u);
  league.hub.game.write("mail/in/" + name, packet);
  ASSERT_EQ(leagueRunIn(league.hub.game), 0);
  LeagueState twice = stateOf(league.hub.game);
  EXPECT_EQ(encodeLeagueState(importedPart(twice)), encodeLeagueState(importedPart(once)));
  EXPECT_EQ(league.hub.game.read("TodayNew.Vek"), log);
  // The same bytes set aside again are kept once.
  EXPECT_EQ(filesIn(league.hub.game.pathOf("league-aside")).size(), 1u);
}

TEST(LeagueRun, TheHubsOlderTablesGoOnceTheNewestIsListedForEveryMember) {
  ThreeSystems league;
  EXPECT_EQ(leagueRunIn(league.hub.game), 0);
  EXPECT_EQ(leagueRunIn(league.hub.game), 0);
  // Nobody polled in between: each flow file lists both tables, the newest of which stays for the
  // hub to remove (it goes to every member); the older is gone, and the mailer skips its line.
  EXPECT_EQ(filesIn(league.hub.outbound()),
            (std::vector<std::string>{"00640002.flo", "00640003.flo", packetName(hubAddress, 2)}));
  std::string out = fs::canonical(league.hub.outbound()).string();
  EXPECT_EQ(league.hub.game.read("mail/out/00640002.flo"),
            out + "/" + packetName(hubAddress, 1) + "\r\n" + out + "/" + packetName(hubAddress, 2) + "\r\n");
  // A member's standings go with "^", for the mailer to remove once sent; they stay listed until
  // then, however many nights pass.
  EXPECT_EQ(leagueRunIn(league.peak.game), 0);
  EXPECT_EQ(leagueRunIn(league.peak.game), 0);
  out = fs::canonical(league.peak.outbound()).string();
  EXPECT_EQ(league.peak.game.read("mail/out/00640001.flo"),
            "^" + out + "/" + packetName(peakAddress, 1) + "\r\n^" + out + "/" + packetName(peakAddress, 2) + "\r\n");
}

TEST(LeagueRun, ABusyMailerSessionLeavesThePacketForTheNextRun) {
  ThreeSystems league;
  // The mailer in a session with the hub holds its busy flag (this test's own process stands in).
  league.peak.game.write("mail/out/00640001.bsy", std::to_string(getpid()) + "\n");
  std::string lines;
  ASSERT_EQ(leagueRunIn(league.peak.game, leagueDay, &lines, {0.3}), 0);
  EXPECT_NE(lines.find("did not end: " + packetName(peakAddress, 1) + " is left for the next league run"), std::string::npos)
      << lines;
  EXPECT_FALSE(league.peak.game.exists("mail/out/00640001.flo"));
  // A flag whose process is gone is no session.
  league.peak.game.write("mail/out/00640001.bsy", "999999999\n");
  ASSERT_EQ(leagueRunIn(league.peak.game), 0);
  std::string flow = league.peak.game.read("mail/out/00640001.flo");
  EXPECT_NE(flow.find(packetName(peakAddress, 1)), std::string::npos) << flow;
  EXPECT_NE(flow.find(packetName(peakAddress, 2)), std::string::npos) << flow;
  EXPECT_FALSE(league.peak.game.exists("mail/out/00640001.bsy"));
}

TEST(LeagueRun, WithoutALeagueOrWithAWrongLeagueCfgNothingIsTouched) {
  const std::string aKey = "Key 1:100/1 " + base64Text(testLinkKey(peakAddress)) + "\r\n";
  const struct {
    const char* name;
    std::string config;  // empty: none
    int exitCode;
    const char* says;
  } cases[] = {
      {"no League.cfg", "", 7, "this game is in no league"},
      {"a bad address", "League L\r\nSystem S\r\nAddress 1:100\r\nHub 1:100/1\r\nOutbound mail/out\r\nInbound mail/in\r\n", 7,
       "League.cfg line 3: Address \"1:100\" is not an address (zone:net/node)"},
      {"a missing directory",
       "League L\r\nSystem S\r\nAddress 1:100/2\r\nHub 1:100/1\r\nOutbound mail/nowhere\r\nInbound mail/in\r\n" + aKey, 7,
       "League.cfg line 5: Outbound "},
      {"one directory for both",
       "League L\r\nSystem S\r\nAddress 1:100/2\r\nHub 1:100/1\r\nOutbound mail/in\r\nInbound mail/in/\r\n" + aKey, 7,
       "League.cfg lines 5 and 6: Outbound and Inbound are one directory"},
  };
  for (const auto& c : cases) {
    LeagueSystemGame system{"PEAKBBS", peakAddress};
    joinLeague(system, hubAddress);
    if (c.config.empty()) system.game.remove("League.cfg");
    else system.game.write("League.cfg", c.config);
    GameFiles before = gameFiles(system.game);
    std::string lines;
    EXPECT_EQ(leagueRunIn(system.game, nightOf(23), &lines), c.exitCode) << c.name;
    EXPECT_NE(lines.find(c.says), std::string::npos) << c.name << ": " << lines;
    GameFiles after = gameFiles(system.game);
    if (!c.config.empty()) {
      EXPECT_NE(after["Error.log"].find(c.says), std::string::npos) << c.name;
      after["Error.log"] = before["Error.log"];
    }
    EXPECT_EQ(after, before) << c.name;
  }
}

TEST(LeagueRun, AGameInUseIsLeftAlone) {
  ThreeSystems league;
  league.peak.game.write("InUse.Vek", "Somebody\r\n");
  GameFiles before = gameFiles(league.peak.game);
  std::string lines;
  EXPECT_EQ(leagueRunIn(league.peak.game, leagueDay, &lines), 1);
  EXPECT_NE(lines.find("the game is in use"), std::string::npos) << lines;
  EXPECT_EQ(gameFiles(league.peak.game), before);
}

// The flow files hold absolute paths, which differ from one copy of a game to the next; and a line
// of a file that is gone is none to the mailer, which skips it (a table the hub wrote and removed
// before it could list it, killed in between, and the next table listed in its place).
void runAndMakePathsRelative(const GameDirectory& game) {
  EXPECT_EQ(leagueRunIn(game), 0);
  const std::string prefix = fs::canonical(game.path).string();
  for (const auto& entry : fs::directory_iterator(game.path + "/mail/out")) {
    if (entry.path().extension() != ".flo") continue;
    std::string kept;
    for (std::string line : textLines(fileContents(entry.path()))) {
      if (!fs::exists(line.substr(line[0] == '^' ? 1 : 0))) continue;
      if (size_t at = line.find(prefix); at != std::string::npos) line.replace(at, prefix.size(), "GAME");
      kept += line + "\r\n";
    }
    game.write("mail/out/" + entry.path().filename().string(), kept);
  }
}

// The sample `make test` takes; `make soak` runs every change.
constexpr int sampledChanges = 12;

TEST(KillSweep, TheHubsLeagueImport) {
  ThreeSystems league;
  EXPECT_EQ(leagueRunIn(league.hub.game), 0);
  EXPECT_EQ(leagueRunIn(league.peak.game), 0);
  EXPECT_EQ(leagueRunIn(league.coast.game), 0);
  setClimbers(league.peak.game, {{.alias = "Ann", .height = peakHeight}});
  EXPECT_EQ(leagueRunIn(league.peak.game), 0);
  carryMail(league.peak, {&league.hub});
  carryMail(league.coast, {&league.hub});
  KillSweep sweep;
  sweep.prepare = [&](const GameDirectory& game) { copyGameDirectory(league.hub.game, game); };
  sweep.piece = [](const GameDirectory& game) { leagueRunIn(game); };
  sweep.afterwards = runAndMakePathsRelative;
  int changes = runKillSweep(sweep, sampledChanges);
  EXPECT_GT(changes, 10);
}

TEST(KillSweep, AMembersLeagueImport) {
  ThreeSystems league;
  league.playRound();
  setClimbers(league.coast.game, {{.alias = "Cora", .height = peakHeight}});
  EXPECT_EQ(leagueRunIn(league.coast.game), 0);
  carryMail(league.coast, {&league.hub});
  EXPECT_EQ(leagueRunIn(league.hub.game), 0);
  carryMail(league.hub, {&league.peak, &league.coast});
  KillSweep sweep;
  sweep.prepare = [&](const GameDirectory& game) { copyGameDirectory(league.peak.game, game); };
  sweep.piece = [](const GameDirectory& game) { leagueRunIn(game); };
  sweep.afterwards = runAndMakePathsRelative;
  int changes = runKillSweep(sweep, sampledChanges);
  EXPECT_GT(changes, 10);
}

}  // namespace
