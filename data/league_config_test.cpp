// League.cfg as sysops write it: the settings in any letter case and order, comments and blank
// lines, and every wrong or missing line refused with a message that names it.
#include "data/league_config.h"

#include <gtest/gtest.h>

namespace {

const std::string memberConfig =
    "# our league\r\n"
    "league   Northern Peaks\r\n"
    "SYSTEM   PEAKBBS\r\n"
    "\r\n"
    "Address  2:250/17\r\n"
    "Hub\t2:250/1\r\n"
    "; the mailer's\r\n"
    "Outbound /var/spool/ftn/outb\r\n"
    "Inbound  /var/spool/ftn/inb/\r\n";

const std::string hubConfig =
    "League Northern Peaks\nSystem HUBBBS\nAddress 2:250/1\nHub 2:250/1\nOutbound mail/out\nInbound mail/in\n"
    "Member 2:250/17 PEAKBBS\nMember 3:10/4 Coast BBS\n";

TEST(LeagueConfig, AMembersAndAHubsSettingsRead) {
  LeagueConfig config;
  std::string problem;
  ASSERT_TRUE(decodeLeagueConfig(memberConfig, config, problem)) << problem;
  EXPECT_EQ(config.league, "Northern Peaks");
  EXPECT_EQ(config.system, "PEAKBBS");
  EXPECT_EQ(ftnAddressText(config.address), "2:250/17");
  EXPECT_EQ(ftnAddressText(config.hub), "2:250/1");
  EXPECT_EQ(config.outbound, "/var/spool/ftn/outb");
  EXPECT_EQ(config.inboundLine, 9);
  EXPECT_FALSE(config.isHub());
  EXPECT_EQ(leagueDirectory(config.inbound), "/var/spool/ftn/inb");

  ASSERT_TRUE(decodeLeagueConfig(hubConfig, config, problem)) << problem;
  EXPECT_TRUE(config.isHub());
  ASSERT_EQ(config.members.size(), 2u);
  EXPECT_EQ(ftnAddressText(config.members[1].address), "3:10/4");
  EXPECT_EQ(config.members[1].name, "Coast BBS");
  EXPECT_EQ(systemNameOf(config, {3, 10, 4}), "Coast BBS");
  EXPECT_EQ(systemNameOf(config, {2, 250, 1}), "HUBBBS");
}

TEST(LeagueConfig, AWrongOrMissingLineIsNamed) {
  auto replaced = [](std::string text, const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  const struct {
    const char* name;
    std::string text;
    const char* problem;
  } cases[] = {
      {"a setting unknown", memberConfig + "Password secret\r\n",
       "League.cfg line 10: \"Password\" is not a setting (League, System, Address, Hub, Outbound, Inbound or Member)"},
      {"a setting twice", memberConfig + "System OTHER\r\n", "League.cfg line 10: System is given on line 3 already"},
      {"no address", replaced(memberConfig, "Address  2:250/17\r\n", ""), "League.cfg has no Address line"},
      {"a point address", replaced(memberConfig, "2:250/17", "2:250/17.1"),
       "League.cfg line 5: Address \"2:250/17.1\" is not an address (zone:net/node)"},
      {"zone 0", replaced(memberConfig, "Hub\t2:250/1", "Hub 0:250/1"),
       "League.cfg line 6: Hub \"0:250/1\" is not an address (zone:net/node)"},
      {"a node beyond 65535", replaced(memberConfig, "2:250/17", "2:250/65536"),
       "League.cfg line 5: Address \"2:250/65536\" is not an address (zone:net/node)"},
      {"a long short name", replaced(memberConfig, "PEAKBBS", "PEAKS-OF-THE-NORTH"),
       "League.cfg line 3: System is longer than 12 characters"},
      {"a control character", replaced(memberConfig, "Northern Peaks", "North\x1b[2J"),
       "League.cfg line 2: League holds a character other than letters, digits, spaces and punctuation"},
      {"no value", replaced(memberConfig, "Outbound /var/spool/ftn/outb", "Outbound"),
       "League.cfg line 8: Outbound names no directory"},
      {"members on a member", memberConfig + "Member 2:250/18 OTHER\r\n",
       "League.cfg line 10: Member lines belong in the hub's League.cfg (Address is not the Hub's)"},
      {"a hub without members", replaced(hubConfig, "Member 2:250/17 PEAKBBS\nMember 3:10/4 Coast BBS\n", ""),
       "League.cfg is the hub's (Address is the Hub's) and has no Member line"},
      {"a member twice", hubConfig + "Member 2:250/17 AGAIN\n", "League.cfg line 9: member 2:250/17 is given on line 7 already"},
      {"the hub as a member", hubConfig + "Member 2:250/1 SELF\n", "League.cfg line 9: the hub itself is no member"},
      {"a short name twice", hubConfig + "Member 2:250/18 peakbbs\n",
       "League.cfg line 9: the short name peakbbs is line 7's already"},
      {"a member without a name", hubConfig + "Member 2:250/18\n", "League.cfg line 9: the member's short name is empty"},
  };
  for (const auto& c : cases) {
    LeagueConfig config;
    std::string problem;
    EXPECT_FALSE(decodeLeagueConfig(c.text, config, problem)) << c.name;
    EXPECT_EQ(problem, c.problem) << c.name;
  }
}

}  // namespace
