#include "host/drop_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "testing/game_directory.h"

// Found by argument-dependent lookup, so that a failure names the status.
void PrintTo(DropFileStatus status, std::ostream* out) {
  *out << (status == DropFileStatus::ok ? "ok" : status == DropFileStatus::missing ? "missing" : "unsupported");
}

namespace {

using Lines = std::vector<std::string>;

std::string joined(const Lines& lines, const char* end = "\r\n") {
  std::string text;
  for (const std::string& line : lines) text += line + end;
  return text;
}

// Line n of a drop file is lines[n - 1].
Lines door32Lines() {
  return {"2",     "7",   "38400", "Mystic BBS 1.12", "42", "Real Person", "Alias One",
          "100",   "45",  "1",     "3"};
}

// The 20-line form ends with the graphics mode; the 52-line form carries the alias in line 36.
Lines doorSysShortLines() {
  return {"COM1:", "38400", "8",  "2",         "Y",        "Y",   "Y",     "Y",  "Y",  "Real Person",
          "Town",  "555",   "555", "Sesame99", "100",      "12",  "01-01-24", "2700", "45", "GR"};
}

Lines doorSysLongLines() {
  Lines lines = doorSysShortLines();
  const char* rest[] = {"23",  "N",   "1,2", "1",  "12/31/99", "42",  "Z",   "0",     "0",
                        "0",   "999", "01/01/80", "C:\\BBS", "C:\\BBS\\GEN", "Sysop", "Alias One",
                        "00:00", "Y", "Y",  "Y",  "7",   "0",   "01/01/24", "12:00", "11:00",
                        "99",  "0",   "0",   "0",  "",    "0",   "0"};
  lines.insert(lines.end(), std::begin(rest), std::end(rest));
  return lines;
}

Lines dorinfoLines() {
  return {"Test BBS", "Sys", "Op", "COM1", "38400 BAUD,N,8,1", "0", "Real", "Person", "City", "1", "100",
          "45",       "-1"};
}

struct Parsed {
  DropFileStatus status;
  DropFileInfo info;
};

Parsed door32(const Lines& lines, const char* end = "\r\n") {
  Parsed p;
  p.status = parseDoor32Sys(joined(lines, end), p.info);
  return p;
}
Parsed doorSys(const Lines& lines, const char* end = "\r\n") {
  Parsed p;
  p.status = parseDoorSys(joined(lines, end), p.info);
  return p;
}
Parsed dorinfo(const Lines& lines, int node = 1, const char* end = "\r\n") {
  Parsed p;
  p.status = parseDorinfo(joined(lines, end), node, p.info);
  return p;
}

Lines with(Lines lines, int lineNumber, const std::string& text) {
  lines.at(lineNumber - 1) = text;
  return lines;
}

Lines firstLines(const Lines& lines, size_t count) { return Lines(lines.begin(), lines.begin() + count); }

TEST(Door32Sys, ReadsTheFieldsTheDoorNeeds) {
  for (const char* end : {"\r\n", "\n"}) {
    SCOPED_TRACE(end[0] == '\r' ? "CR LF" : "LF");
    Parsed p = door32(door32Lines(), end);
    ASSERT_EQ(p.status, DropFileStatus::ok);
    EXPECT_EQ(p.info.userName, "Alias One");
    EXPECT_TRUE(p.info.ansi);
    EXPECT_EQ(p.info.minutesLeft, 45);
    EXPECT_EQ(p.info.node, 3);
    EXPECT_EQ(p.info.commType, 2);
    EXPECT_EQ(p.info.commHandle, 7);
    EXPECT_EQ(p.info.bbsName, "");
  }
}

TEST(Door32Sys, RealNameStandsInForAnEmptyAlias) {
  EXPECT_EQ(door32(with(door32Lines(), 7, "")).info.userName, "Real Person");
  EXPECT_EQ(door32(with(door32Lines(), 7, "   ")).info.userName, "Real Person");
}

TEST(Door32Sys, EmulationZeroIsTheOnlyOneWithoutAnsi) {
  const struct {
    const char* emulation;
    bool ansi;
  } cases[] = {{"0", false}, {"1", true}, {"2", true}, {"3", true}, {"4", true}};
  for (const auto& c : cases) {
    Parsed p = door32(with(door32Lines(), 10, c.emulation));
    ASSERT_EQ(p.status, DropFileStatus::ok) << c.emulation;
    EXPECT_EQ(p.info.ansi, c.ansi) << "emulation " << c.emulation;
  }
}

TEST(Door32Sys, NumbersWithSpacesAndTrailingText) {
  Lines lines = with(with(with(door32Lines(), 9, " 60 "), 11, "4 (node)"), 2, "  -1");
  Parsed p = door32(lines);
  ASSERT_EQ(p.status, DropFileStatus::ok);
  EXPECT_EQ(p.info.minutesLeft, 60);
  EXPECT_EQ(p.info.node, 4);
  EXPECT_EQ(p.info.commHandle, -1);
}

TEST(DoorSys, LongFormPrefersTheAliasOfLine36) {
  for (const char* end : {"\r\n", "\n"}) {
    SCOPED_TRACE(end[0] == '\r' ? "CR LF" : "LF");
    Parsed p = doorSys(doorSysLongLines(), end);
    ASSERT_EQ(p.status, DropFileStatus::ok);
    EXPECT_EQ(p.info.userName, "Alias One");
    EXPECT_TRUE(p.info.ansi);
    EXPECT_EQ(p.info.minutesLeft, 45);
    EXPECT_EQ(p.info.node, 2);
    EXPECT_EQ(p.info.commType, -1);
    EXPECT_EQ(p.info.commHandle, -1);
  }
  EXPECT_EQ(doorSys(with(doorSysLongLines(), 36, "")).info.userName, "Real Person");
}

TEST(DoorSys, ShortFormUsesTheRealName) {
  Parsed p = doorSys(doorSysShortLines(), "\n");
  ASSERT_EQ(p.status, DropFileStatus::ok);
  EXPECT_EQ(p.info.userName, "Real Person");
  EXPECT_EQ(p.info.minutesLeft, 45);
  EXPECT_EQ(p.info.node, 2);
}

TEST(DoorSys, GraphicsModeDecidesAnsi) {
  const struct {
    const char* mode;
    bool ansi;
  } cases[] = {{"GR", true}, {"gr", true}, {"RIP", true}, {" GR ", true},
               {"NG", false}, {"7E", false}, {"", false}};
  for (const auto& c : cases) {
    Parsed p = doorSys(with(doorSysLongLines(), 20, c.mode));
    ASSERT_EQ(p.status, DropFileStatus::ok) << "'" << c.mode << "'";
    EXPECT_EQ(p.info.ansi, c.ansi) << "'" << c.mode << "'";
  }
}

TEST(DoorSys, ThePasswordGoesNowhere) {
  const struct {
    const char* name;
    Lines lines;
  } cases[] = {
      {"long form", doorSysLongLines()},
      {"long form without alias", with(doorSysLongLines(), 36, "")},
      {"short form", doorSysShortLines()},
  };
  for (const auto& c : cases) {
    Parsed p = doorSys(c.lines);
    ASSERT_EQ(p.status, DropFileStatus::ok) << c.name;
    for (const std::string* text : {&p.info.userName, &p.info.bbsName})
      EXPECT_EQ(text->find("Sesame"), std::string::npos) << c.name << ": " << *text;
  }
}

TEST(Dorinfo, ReadsNamesGraphicsMinutesAndTheFilesNode) {
  for (const char* end : {"\r\n", "\n"}) {
    SCOPED_TRACE(end[0] == '\r' ? "CR LF" : "LF");
    Parsed p = dorinfo(dorinfoLines(), 5, end);
    ASSERT_EQ(p.status, DropFileStatus::ok);
    EXPECT_EQ(p.info.userName, "Real Person");
    EXPECT_EQ(p.info.bbsName, "Test BBS");
    EXPECT_TRUE(p.info.ansi);
    EXPECT_EQ(p.info.minutesLeft, 45);
    EXPECT_EQ(p.info.node, 5);
    EXPECT_EQ(p.info.commType, -1);
  }
  EXPECT_EQ(dorinfo(with(dorinfoLines(), 8, "")).info.userName, "Real") << "no last name";
  EXPECT_EQ(dorinfo(firstLines(dorinfoLines(), 12)).status, DropFileStatus::ok) << "without line 13";
}

TEST(Dorinfo, GraphicsZeroIsTheOnlyOneWithoutAnsi) {
  const struct {
    const char* graphics;
    bool ansi;
  } cases[] = {{"0", false}, {"1", true}, {"2", true}, {" 2 ", true}};
  for (const auto& c : cases) {
    Parsed p = dorinfo(with(dorinfoLines(), 10, c.graphics));
    ASSERT_EQ(p.status, DropFileStatus::ok) << c.graphics;
    EXPECT_EQ(p.info.ansi, c.ansi) << "graphics " << c.graphics;
  }
}

TEST(DropFileParsers, DamagedFilesAreUnsupported) {
  const struct {
    const char* name;
    Parsed parsed;
  } cases[] = {
      {"empty DOOR32.SYS", door32({})},
      {"DOOR32.SYS without its node line", door32(firstLines(door32Lines(), 10))},
      {"DOOR32.SYS comm type not a number", door32(with(door32Lines(), 1, "telnet"))},
      {"DOOR32.SYS handle not a number", door32(with(door32Lines(), 2, ""))},
      {"DOOR32.SYS minutes not a number", door32(with(door32Lines(), 9, "lots"))},
      {"DOOR32.SYS emulation not a number", door32(with(door32Lines(), 10, "ANSI"))},
      {"DOOR32.SYS node not a number", door32(with(door32Lines(), 11, "-"))},
      {"empty DOOR.SYS", doorSys({})},
      {"DOOR.SYS without its graphics line", doorSys(firstLines(doorSysShortLines(), 19))},
      {"DOOR.SYS node not a number", doorSys(with(doorSysLongLines(), 4, "two"))},
      {"DOOR.SYS minutes not a number", doorSys(with(doorSysLongLines(), 19, " "))},
      {"empty DORINFO", dorinfo({})},
      {"DORINFO without its minutes line", dorinfo(firstLines(dorinfoLines(), 11))},
      {"DORINFO graphics not a number", dorinfo(with(dorinfoLines(), 10, "ANSI"))},
      {"DORINFO minutes not a number", dorinfo(with(dorinfoLines(), 12, "x45"))},
  };
  for (const auto& c : cases) EXPECT_EQ(c.parsed.status, DropFileStatus::unsupported) << c.name;
}

// The door must not take on a caller it cannot name: a drop file without a name is damaged.
TEST(DropFileParsers, NamelessCallerIsUnsupported) {
  const struct {
    const char* name;
    Parsed parsed;
  } cases[] = {
      {"DOOR32.SYS", door32(with(with(door32Lines(), 6, ""), 7, ""))},
      {"DOOR32.SYS, spaces only", door32(with(with(door32Lines(), 6, "  "), 7, " "))},
      {"DOOR.SYS long form", doorSys(with(with(doorSysLongLines(), 10, ""), 36, ""))},
      {"DOOR.SYS short form", doorSys(with(doorSysShortLines(), 10, ""))},
      {"DOOR.SYS, control bytes only", doorSys(with(doorSysShortLines(), 10, "\x01\x02\x7f"))},
      {"DORINFO", dorinfo(with(with(dorinfoLines(), 7, ""), 8, ""))},
      {"DORINFO, spaces only", dorinfo(with(with(dorinfoLines(), 7, " "), 8, "\t"))},
  };
  for (const auto& c : cases) EXPECT_EQ(c.parsed.status, DropFileStatus::unsupported) << c.name;
}

TEST(DropFileParsers, UserNamesAreCutToTwentyFivePrintableCharacters) {
  const struct {
    const char* raw;
    const char* name;
  } cases[] = {
      {"Abcdefghijklmnopqrstuvwxyz0123", "Abcdefghijklmnopqrstuvwxy"},
      {"Bo\x01" "b\x7f", "Bob"},
      {"\x1b" "Bob\x07", "Bob"},
      {"Bob\tSmith", "BobSmith"},
      {"  Spaced Out  ", "Spaced Out"},
      {"\x01\x02\x03\x04\x05\x06\x07\x08\x0b\x0c\x0e\x0f" "Abcdefghijklmnopqrstuvwxy!", "Abcdefghijklmnopqrstuvwxy"},
      {"Twenty Four Characters x Tail", "Twenty Four Characters x"},
      {"Jos\x82", "Jos\x82"},  // CP437 letters are printable
      {"\x01 Bob", "Bob"},      // what is left after the control bytes is trimmed too
  };
  for (const auto& c : cases) {
    EXPECT_EQ(door32(with(door32Lines(), 7, c.raw)).info.userName, c.name) << "DOOR32.SYS: " << c.raw;
    EXPECT_EQ(doorSys(with(doorSysShortLines(), 10, c.raw)).info.userName, c.name) << "DOOR.SYS: " << c.raw;
    EXPECT_EQ(dorinfo(with(with(dorinfoLines(), 7, c.raw), 8, "")).info.userName, c.name)
        << "DORINFO: " << c.raw;
  }
}

TEST(DropFileParsers, AnAliasWithoutAPrintableCharacterGivesWayToTheRealName) {
  Parsed parsed = door32(with(with(door32Lines(), 6, "Real Person"), 7, "\x01\x02"));
  EXPECT_EQ(parsed.status, DropFileStatus::ok);
  EXPECT_EQ(parsed.info.userName, "Real Person");
  parsed = doorSys(with(with(doorSysLongLines(), 10, "Long Form"), 36, "\x7f"));
  EXPECT_EQ(parsed.info.userName, "Long Form");
}

TEST(LeadingNumber, ReadsTheNumberAtTheStartOfAField) {
  const struct {
    const char* field;
    bool ok;
    int value;
  } cases[] = {
      {"38400 BAUD,N,8,1", true, 38400}, {" 60 ", true, 60},    {"\t7", true, 7},
      {"-1", true, -1},                  {"+5", true, 5},       {"12abc", true, 12},
      {"0", true, 0},                    {"99999999999999", true, INT_MAX},
      {"", false, 0},                    {"  ", false, 0},      {"abc", false, 0},
      {"-", false, 0},                   {"- 5", false, 0},     {"x1", false, 0},
  };
  for (const auto& c : cases) {
    int value = -12345;
    EXPECT_EQ(leadingNumber(c.field, value), c.ok) << "'" << c.field << "'";
    if (c.ok) {
      EXPECT_EQ(value, c.value) << "'" << c.field << "'";
    }
  }
}

class ReadDropFile : public ::testing::Test {
 protected:
  NodeDirectory directory;
  DropFileInfo info;
  DropFileStatus read() { return readDropFile(directory.path, info); }
};

TEST_F(ReadDropFile, FindsNamesInLowerCase) {
  const struct {
    const char* file;
    std::string text;
  } cases[] = {
      {"door32.sys", joined(door32Lines())},
      {"Door.Sys", joined(doorSysLongLines())},
      {"dorinfo1.def", joined(dorinfoLines())},
  };
  for (const auto& c : cases) {
    NodeDirectory own;
    own.write(c.file, c.text);
    DropFileInfo found;
    EXPECT_EQ(readDropFile(own.path, found), DropFileStatus::ok) << c.file;
    EXPECT_NE(found.userName, "") << c.file;
  }
}

TEST_F(ReadDropFile, TakesDoor32SysThenDoorSysThenDorinfo) {
  directory.write("DORINFO1.DEF", joined(with(dorinfoLines(), 7, "Dorinfo")));
  ASSERT_EQ(read(), DropFileStatus::ok);
  EXPECT_EQ(info.userName, "Dorinfo Person");
  directory.write("DOOR.SYS", joined(with(doorSysLongLines(), 36, "Door Sys")));
  ASSERT_EQ(read(), DropFileStatus::ok);
  EXPECT_EQ(info.userName, "Door Sys");
  directory.write("DOOR32.SYS", door32Sys("Door Thirty Two", 1, 30, 4));
  ASSERT_EQ(read(), DropFileStatus::ok);
  EXPECT_EQ(info.userName, "Door Thirty Two");
  EXPECT_EQ(info.node, 4);
}

TEST_F(ReadDropFile, DorinfoNodeComesFromTheFileName) {
  directory.write("DORINFO3.DEF", joined(dorinfoLines()));
  ASSERT_EQ(read(), DropFileStatus::ok);
  EXPECT_EQ(info.node, 3);
  EXPECT_EQ(info.bbsName, "Test BBS");
}

// A drop file is something a BBS wrote and closed: anything else in its place is never waited on
// or read without end.
TEST_F(ReadDropFile, OnlyARegularFileOfAFewKilobytesIsRead) {
  const struct {
    const char* name;
    std::function<void(const std::string& path)> make;
    DropFileStatus status;
  } cases[] = {
      {"a FIFO, which would block its reader", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); },
       DropFileStatus::unsupported},
      {"a link to an endless device",
       [](const std::string& path) { ASSERT_EQ(symlink("/dev/zero", path.c_str()), 0); }, DropFileStatus::unsupported},
      {"a directory", [](const std::string& path) { ASSERT_EQ(mkdir(path.c_str(), 0700), 0); },
       DropFileStatus::unsupported},
      {"a file larger than 64 KB",
       [](const std::string& path) {
         std::ofstream(path) << joined(door32Lines()) << std::string(largestDropFile, ' ');
       },
       DropFileStatus::unsupported},
      {"a file of exactly 64 KB",
       [](const std::string& path) {
         std::string text = joined(door32Lines());
         std::ofstream(path) << text << std::string(largestDropFile - text.size(), ' ');
       },
       DropFileStatus::ok},
      {"a dangling link", [](const std::string& path) { ASSERT_EQ(symlink("nowhere", path.c_str()), 0); },
       DropFileStatus::missing},
  };
  for (const auto& c : cases) {
    NodeDirectory own;
    c.make(own.path + "/DOOR32.SYS");
    DropFileInfo found;
    EXPECT_EQ(readDropFile(own.path, found), c.status) << c.name;
  }
}

TEST_F(ReadDropFile, NothingThereIsMissing) {
  EXPECT_EQ(read(), DropFileStatus::missing) << "empty directory";
  directory.write("DORINFO.DEF", joined(dorinfoLines()));
  directory.write("DOOR32.TXT", joined(door32Lines()));
  EXPECT_EQ(read(), DropFileStatus::missing) << "near misses";
  EXPECT_EQ(readDropFile(directory.path + "/no-such-directory", info), DropFileStatus::missing);
}

}  // namespace
