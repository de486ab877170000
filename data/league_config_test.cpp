// League.cfg as sysops write it: the settings in any letter case and order, comments and blank
// lines, and every wrong or missing line refused with a message that names it.
#include "data/league_config.h"

#include <gtest/gtest.h>

namespace {

// Keys as `head -c 24 /dev/urandom | base64` writes them (24 bytes), and one of 16 without its
// padding.
const std::string peakKey = "q3J2mB0xT7c9LwZ1fKp4YhN8sD5eRu6V", coastKey = "AAECAwQFBgcICQoLDA0ODw";

const std::string memberConfig =
    "# our league\r\n"
    "league   Northern Peaks\r\n"
    "SYSTEM   PEAKBBS\r\n"
    "\r\n"
    "Address  2:250/17\r\n"
    "Hub\t2:250/1\r\n"
    "; the mailer's\r\n"
    "Outbound /var/spool/ftn/outb\r\n"
    "Inbound  /var/spool/ftn/inb/\r\n"
    "key      2:250/1  " + peakKey + "\r\n";

// Also ten lines, but with bare LF ends: the members are on 7 and 10, their keys on 8 and 9. The
// second key comes before its Member line, and that member's name holds a space.
const std::string hubConfig =
    "League Northern Peaks\nSystem HUBBBS\nAddress 2:250/1\nHub 2:250/1\nOutbound mail/out\nInbound mail/in\n"
    "Member 2:250/17 PEAKBBS\nKey 2:250/17 " + peakKey + "\nKey 3:10/4 " + coastKey + "\nMember 3:10/4 Coast BBS\n";

TEST(LeagueConfig, AMembersAndAHubsSettingsRead) {
  LeagueConfig config;
  std::string problem;
  ASSERT_TRUE(decodeLeagueConfig(memberConfig, config, problem)) << problem;
  EXPECT_EQ(config.league, "Northern Peaks");
  EXPECT_EQ(config.system, "PEAKBBS");
  EXPECT_EQ(ftnAddressText(config.address), "2:250/17");
  EXPECT_EQ(ftnAddressText(config.hub), "2:250/1");
  EXPECT_EQ(config.outbound, "/var/spool/ftn/outb");
  // The comments and the blank line are counted too.
  EXPECT_EQ(config.inboundLine, 9);
  EXPECT_FALSE(config.isHub());
  // The slash at the end of the configured path is gone.
  EXPECT_EQ(leagueDirectory(config.inbound), "/var/spool/ftn/inb");
  std::string peakBytes;
  ASSERT_TRUE(readBase64(peakKey, peakBytes));
  // 32 characters of base64 carry 192 bits, which are 24 bytes.
  EXPECT_EQ(peakBytes.size(), 24u);
  EXPECT_EQ(config.hubKey, peakBytes);
  // Pointers are compared, not texts: the key must be the one inside config and no copy.
  EXPECT_EQ(leagueLinkKey(config, config.hub), &config.hubKey);
  EXPECT_EQ(leagueLinkKey(config, {3, 10, 4}), nullptr);

  // The same config is filled again, which works because decoding resets it first.
  ASSERT_TRUE(decodeLeagueConfig(hubConfig, config, problem)) << problem;
  EXPECT_TRUE(config.isHub());
  ASSERT_EQ(config.members.size(), 2u);
  EXPECT_EQ(ftnAddressText(config.members[1].address), "3:10/4");
  EXPECT_EQ(config.members[1].name, "Coast BBS");
  EXPECT_EQ(systemNameOf(config, {3, 10, 4}), "Coast BBS");
  // The hub's own address gives its System name, although it is not in the list of members.
  EXPECT_EQ(systemNameOf(config, {2, 250, 1}), "HUBBBS");
  // Each member's link with its own key, whichever line comes first.
  EXPECT_EQ(*leagueLinkKey(config, {2, 250, 17}), peakBytes);
  // coastKey has 22 characters and no padding and still gives all 16 bytes. The length is given
  // because the first byte is zero.
  EXPECT_EQ(*leagueLinkKey(config, {3, 10, 4}), std::string("\x00\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0d\x0e\x0f", 16));
  // The hub has no link with itself.
  EXPECT_EQ(leagueLinkKey(config, {2, 250, 1}), nullptr);
}

TEST(LeagueConfig, ReadsBase64AsTheStandardHasIt) {
  std::string bytes;
  // The good texts cover one, two and three bytes, with padding and without. The bad ones are too
  // short by a character, padded too far or in the middle, or hold a blank or a '-', which is
  // outside the alphabet.
  const struct {
    const char* text;
    bool good;
    const char* bytes;
  } cases[] = {
      {"TWFu", true, "Man"}, {"TWE=", true, "Ma"}, {"TWE", true, "Ma"}, {"TQ==", true, "M"}, {"TQ", true, "M"},
      {"+/+/", true, "\xfb\xff\xbf"}, {"", false, ""}, {"T", false, ""}, {"TWFu=", false, ""}, {"TW=u", false, ""},
      {"TW u", false, ""}, {"TWF-", false, ""}, {"TQ===", false, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(readBase64(c.text, bytes), c.good) << c.text;
    // On a refusal the output may hold the bytes decoded up to then, so it is compared for good
    // texts only.
    if (c.good) {
      // None of these expected texts holds a zero byte, so comparing with a C string sees all of
      // it.
      EXPECT_EQ(bytes, c.bytes) << c.text;
    }
  }
}

TEST(LeagueConfig, AWrongOrMissingLineIsNamed) {
  auto replaced = [](std::string text, const std::string& from, const std::string& to) {
    // Only the first match is replaced. If `from` is not in the text, find gives npos and replace
    // throws, so a case cannot pass by testing an unchanged file.
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  // Some cases turn on a limit or on the order of the checks. A hub without Member lines still has
  // two Key lines, yet the missing members are reported, because checkWhole looks at them before
  // the keys. The key one byte short has 20 characters, which are 15 bytes; 88 characters are 66
  // bytes, over the limit of 64.
  const struct {
    const char* name;
    std::string text;
    // The whole message, compared word for word. "Password" is short enough to be quoted;
    // coastKey, with 22 characters, is just long enough to be replaced by "(its first word)".
    const char* problem;
  } cases[] = {
      {"a setting unknown", memberConfig + "Password secret\r\n",
       "League.cfg line 11: \"Password\" is not a setting (League, System, Address, Hub, Outbound, Inbound, Member or Key)"},
      {"a setting twice", memberConfig + "System OTHER\r\n", "League.cfg line 11: System is given on line 3 already"},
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
       "League.cfg line 11: Member lines belong in the hub's League.cfg (Address is not the Hub's)"},
      {"a hub without members",
       replaced(replaced(hubConfig, "Member 2:250/17 PEAKBBS\n", ""), "Member 3:10/4 Coast BBS\n", ""),
       "League.cfg is the hub's (Address is the Hub's) and has no Member line"},
      {"a member twice", hubConfig + "Member 2:250/17 AGAIN\n", "League.cfg line 11: member 2:250/17 is given on line 7 already"},
      {"the hub as a member", hubConfig + "Member 2:250/1 SELF\n", "League.cfg line 11: the hub itself is no member"},
      {"a short name twice", hubConfig + "Member 2:250/18 peakbbs\n",
       "League.cfg line 11: the short name peakbbs is line 7's already"},
      {"a member without a name", hubConfig + "Member 2:250/18\n", "League.cfg line 11: the member's short name is empty"},
      // The keys: never quoted back, whatever is wrong with them.
      {"a member without its key", replaced(memberConfig, "key      2:250/1  " + peakKey + "\r\n", ""),
       "League.cfg has no Key line for the link with the hub, 2:250/1 (the hub's sysop and you agree on one)"},
      {"a member's key for another system", replaced(memberConfig, "2:250/1  " + peakKey, "2:250/5 " + peakKey),
       "League.cfg line 10: Key 2:250/5 is for no link of this system: a member's one key is for its link with the hub, "
       "2:250/1"},
      {"a key before its address", replaced(memberConfig, "2:250/1  " + peakKey, peakKey + " 2:250/1"),
       "League.cfg line 10: Key takes the address of the link's other end, then the key (Key zone:net/node key)"},
      {"a key alone", replaced(memberConfig, "2:250/1  " + peakKey, peakKey),
       "League.cfg line 10: Key takes the address of the link's other end, then the key (Key zone:net/node key)"},
      {"a key that is no base64", replaced(memberConfig, peakKey, "correct-horse-battery-staple"),
       "League.cfg line 10: the key is not base64 (letters, digits, + and /, as head -c 24 /dev/urandom | base64 writes one)"},
      {"a key in two words", replaced(memberConfig, peakKey, "q3J2mB0xT7c9 LwZ1fKp4YhN8sD5eRu6V"),
       "League.cfg line 10: the key is not base64 (letters, digits, + and /, as head -c 24 /dev/urandom | base64 writes one)"},
      {"a key too short", replaced(memberConfig, peakKey, "c2VjcmV0"),
       "League.cfg line 10: the key is too short: it holds 6 bytes, and a key needs at least 16 (head -c 24 "
       "/dev/urandom | base64 makes one of 24)"},
      {"a key one byte short", replaced(memberConfig, peakKey, "AAECAwQFBgcICQoLDA0O"),
       "League.cfg line 10: the key is too short: it holds 15 bytes, and a key needs at least 16 (head -c 24 "
       "/dev/urandom | base64 makes one of 24)"},
      {"a key too long", replaced(memberConfig, peakKey, std::string(88, 'A')),
       "League.cfg line 10: the key is longer than 64 bytes"},
      {"a key twice", memberConfig + "Key 2:250/1 " + coastKey + "\r\n",
       "League.cfg line 11: the key of 2:250/1 is given on line 10 already"},
      {"a member without its key on the hub", replaced(hubConfig, "Key 3:10/4 " + coastKey + "\n", ""),
       "League.cfg line 9: member 3:10/4 has no Key line (the key of its link with the hub)"},
      {"a key for no member", hubConfig + "Key 2:250/18 " + coastKey + "\n",
       "League.cfg line 11: Key 2:250/18 is for no member (no Member line gives 2:250/18)"},
      {"a key for the hub itself", hubConfig + "Key 2:250/1 " + coastKey + "\n",
       "League.cfg line 11: Key 2:250/1 is for no member (no Member line gives 2:250/1)"},
      {"one key for two members", replaced(hubConfig, coastKey, peakKey),
       "League.cfg line 9: the key of 3:10/4 is line 8's too: each member needs a key of its own"},
      // A key put on a line of another setting, or on one of its own, is not quoted back either.
      {"a key without its setting", memberConfig + peakKey + "\r\n",
       "League.cfg line 11: its first word is not a setting (League, System, Address, Hub, Outbound, Inbound, Member or "
       "Key)"},
      {"a key for an address", replaced(memberConfig, "Hub\t2:250/1", "Hub " + peakKey),
       "League.cfg line 6: Hub (what follows it) is not an address (zone:net/node)"},
      {"a key for a member's address", hubConfig + "Member " + coastKey + " OTHER\n",
       "League.cfg line 11: Member (its first word) is not an address (zone:net/node)"},
  };
  for (const auto& c : cases) {
    // New for each case, so no message of the case before can be taken for this one's.
    LeagueConfig config;
    std::string problem;
    EXPECT_FALSE(decodeLeagueConfig(c.text, config, problem)) << c.name;
    EXPECT_EQ(problem, c.problem) << c.name;
    // The third text is the first half of peakKey, the part that a message quoting only the first
    // word of the key in two words would show.
    for (const std::string& key : {peakKey, coastKey, std::string("q3J2mB0xT7c9")})
      EXPECT_EQ(problem.find(key), std::string::npos) << c.name << ": the message shows a key";
  }
}

}  // namespace
