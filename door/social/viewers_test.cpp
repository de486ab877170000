// The opening menu's viewers: the rankings with the score bulletin they write, the climbing logs
// and the guide, reached through whole calls of the door or run alone in a game directory.
#include "door/social/viewers.h"

#include <gtest/gtest.h>

#include <array>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

#include "console/console.h"
#include "data/climber_table.h"
#include "data/door_config.h"
#include "data/score_bulletin.h"
#include "data/game_state.h"
#include "door/door_state.h"
#include "door/social/rankings.h"
#include "console/coded_text.h"
#include "testing/climbers.h"
#include "testing/game_files.h"
#include "testing/vterm_check.h"

namespace {

std::string spaces(size_t n) { return std::string(n, ' '); }

const std::string ruleCharacters = std::string(25, '\xC4') + std::string(28, '\xCD') + std::string(25, '\xC4');
const char* const moreRow = " More (Yes/No/Cont) :";  // as screenRowTrimmed shows it
const char* const pauseText = " \xAF>Paused<\xAE";

// A screen row built from texts at given columns, trailing blanks dropped (as screenRowTrimmed).
std::string rowOf(std::initializer_list<std::pair<int, std::string>> pieces) {
  std::string row;
  for (const auto& [column, text] : pieces) {
    row.resize(static_cast<size_t>(column - 1), ' ');
    row += text;
  }
  while (!row.empty() && row.back() == ' ') row.pop_back();
  return row;
}

std::vector<std::string> splitDosLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  if (start != text.size()) lines.push_back(text.substr(start) + "<no line end>");
  return lines;
}

// The aliases of the bulletin's climber lines, in their order.
std::vector<std::string> listedAliases(const std::string& bulletin) {
  std::vector<std::string> aliases;
  for (const std::string& line : splitDosLines(bulletin)) {
    if (line.rfind("\\mg", 0) != 0) continue;
    std::string alias = line.substr(11, line.find("\\lc") - 11);
    while (!alias.empty() && alias.back() == ' ') alias.pop_back();
    aliases.push_back(alias);
  }
  return aliases;
}

struct Listed {
  int slot;
  std::string alias;
  int32_t height;
  int32_t life;
  int32_t magic;
};

void placeClimbers(const GameDirectory& game, const std::vector<Listed>& list,
                   const std::array<std::string, 3>& disciples = {}) {
  changeTables(game, [&] {
    for (const Listed& c : list) seat(c.slot, {.alias = c.alias, .height = c.height, .magic = c.magic, .life = c.life});
    door->gameState.previousDisciples = disciples;
  });
}

// Slots 1..50 all used, "Climber 01" highest: rank k is Climber k in either mode.
std::vector<Listed> fullMountain() {
  std::vector<Listed> list;
  for (int slot = 1; slot <= climberSlots; ++slot) {
    char alias[16];
    std::snprintf(alias, sizeof alias, "Climber %02d", slot);
    list.push_back({slot, alias, (51 - slot) * 1000, 2 * (51 - slot) * 1000, 0});
  }
  return list;
}

// One call of the door: the title's pause, then `atMenu` from the opening menu, then Exit Game.
RunResult callDoor(const GameDirectory& game, const std::function<void(Script&)>& atMenu, int minutesLeft = 60) {
  ScriptedCall call;
  call.gameDirectory = game.path;
  call.caller.minutesLeft = minutesLeft;
  call.draws = {0};  // the overlord keeps his rumours to himself: the logs hold only what a test wrote
  call.script.keys(" ");
  atMenu(call.script);
  call.script.keys("E");
  return runScriptedCall(call);
}

// ---- the rankings ----

class Rankings : public ::testing::Test {
 protected:
  GameDirectory game;
  void SetUp() override { createDataFiles(game); }
  std::string bulletin() const { return game.read("VH-SCORE.TXT"); }
};

// Ann and Rocky, one alias of exactly 25 characters and one longer than the 26-column field.
const std::vector<Listed> smallTable = {
    {1, "Ann", 241000, 10, 5},                           // power 10
    {3, "Rocky", 12345, 2400000, 0},                     // power 1,200,000
    {5, "ABCDEFGHIJKLMNOPQRSTUVWXY", 0, 12001, 0},       // power 6,000
    {6, "Twenty-seven characters lon", 999, 0, -1},      // power -1
};

std::string bulletinHeader() {
  return "\r\n" + spaces(21) + "\\lc   Vekhold 1.10 Climbers Rankings\r\n\r\n" + spaces(24) +
         "\\lb        Previous  Disciples\r\n\r\n" + spaces(23) + "\\wh" + spaces(16) + "None!\r\n\r\n\r\n" +
         "\\wh Rank          Name                    Height         Power\r\n\\lm " + ruleCharacters + "\r\n";
}

TEST_F(Rankings, WriteTheBulletinInEitherMode) {
  placeClimbers(game, smallTable);
  const std::string ann = "\\wh  Ann" + spaces(23) + spaces(8) + "\\lc241,000" + spaces(8) + "\\lrNeophyte\r\n";
  const std::string rocky = "\\wh  Rocky" + spaces(21) + spaces(8) + "\\lc 12,345" + spaces(8) + "\\lrPowerful\r\n";
  const std::string letters =
      "\\wh  ABCDEFGHIJKLMNOPQRSTUVWXY " + spaces(8) + "\\lc      0" + spaces(8) + "\\lrWeakling\r\n";
  const std::string longer =
      "\\wh  Twenty-seven characters lon" + spaces(8) + "\\lc    999" + spaces(8) + "\\lrNeophyte\r\n";
  const struct {
    const char* mode;
    std::string lines;
  } cases[] = {
      {"H", "\\mg 1 " + ann + "\\mg 2 " + rocky + "\\mg 3 " + longer + "\\mg 4 " + letters},
      {"P", "\\mg 1 " + rocky + "\\mg 2 " + letters + "\\mg 3 " + ann + "\\mg 4 " + longer},
  };
  for (const auto& c : cases) {
    game.remove("VH-SCORE.TXT");
    RunResult result = callDoor(game, [&](Script& s) { s.keys("V").keys(c.mode).keys(" "); });
    EXPECT_EQ(result.exitCode, 0) << c.mode;
    EXPECT_EQ(bulletin(), bulletinHeader() + c.lines + "\r\n\\no\r\n") << "mode " << c.mode;
  }
}

// A hand-edited Scores.Vek may give a name control bytes: the bulletin, which BBSes show their
// callers, holds their look-alikes, as the screen shows them, and no control byte but its line ends.
TEST_F(Rankings, TheBulletinHoldsNamesAsGlyphsOnly) {
  const std::string raw = std::string("Es\x1b[2Jc\x07") + "\r\n\x08\x7f";
  placeClimbers(game, {{1, raw, 5000, 10, 0}}, {raw, "", ""});
  ASSERT_EQ(callDoor(game, [](Script& s) { s.keys("V").keys("H").keys(" "); }).exitCode, 0);
  std::string text = bulletin();
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    bool lineEnd = (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') || (c == '\n' && i > 0 && text[i - 1] == '\r');
    EXPECT_TRUE((c >= 32 && c != 127) || lineEnd) << "byte " << int(c) << " at " << i;
  }
  const std::string glyphs = "Es<[2Jc\xF9" "d\xDB\xDB^";
  EXPECT_NE(text.find("\\wh  " + glyphs + spaces(26 - glyphs.size())), std::string::npos) << text;
  EXPECT_NE(text.find(spaces(23) + "\\wh" + spaces(11) + glyphs + "\r\n"), std::string::npos) << text;
  const std::string ansi = game.read("VH-SCORE.ANS");
  EXPECT_EQ(ansi.find("\x1b[2J"), std::string::npos) << "the ANSI copy takes the names as glyphs too";
  EXPECT_NE(ansi.find(glyphs), std::string::npos);
}

// The ANSI copy is the bulletin as the door would show its colour codes: fed to an independent
// terminal, it makes the screen the same lines make through writeCodedLine, cell by cell.
TEST_F(Rankings, TheAnsiCopyShowsTheBulletinAsTheColourCodesDo) {
  placeClimbers(game, smallTable, {"Ann", "", "Rocky"});
  EXPECT_EQ(callDoor(game, [](Script& s) { s.keys("V").keys("P").keys(" "); }).exitCode, 0);
  std::vector<std::string> lines = splitDosLines(bulletin());
  ASSERT_EQ(lines.back(), "\\no");
  lines.pop_back();
  ASSERT_LT(lines.size(), 24u) << "a bulletin that fits the screen";
  std::string ansi = game.read("VH-SCORE.ANS");
  EXPECT_EQ(ansi.substr(ansi.size() - 4), "\x1b[0m") << "the closing code as a reset";
  for (char c : ansi)
    EXPECT_TRUE(static_cast<uint8_t>(c) >= 32 || c == '\x1b' || c == '\r' || c == '\n') << int(c);
  runOnConsole(Script{}, [&] {
    for (const std::string& line : lines) writeCodedLine(line);
  });
  const ConsoleState& shown = consoleShown();
  VirtualTerminal client(Charset::cp437);
  client.feed(ansi);
  EXPECT_EQ(client.differencesFrom(shown.callerScreen, shown.cursorColumn, shown.cursorRow), "") << client.dump();
  EXPECT_TRUE(client.shows("Vekhold 1.10 Climbers Rankings"));
}

TEST_F(Rankings, ListTwoClimbersToARowInEitherMode) {
  placeClimbers(game, smallTable);
  const struct {
    const char* mode;
    const char* columnHeader;
    std::string row11, row12;
    int valueColour;
  } cases[] = {
      {"H", "  Climbers Name              Height      Climbers Name              Height",
       rowOf({{1, " 1 Ann"}, {30, "241,000"}, {40, " 2 Rocky"}, {69, " 12,345"}}),
       rowOf({{1, " 3 Twenty-seven characters lon"}, {31, "    999"}, {40, " 4 ABCDEFGHIJKLMNOPQRSTUVWXY"},
              {69, "      0"}}),
       11},
      {"P", "  Climbers Name              Power       Climbers Name              Power",
       rowOf({{1, " 1 Rocky"}, {30, "Powerful"}, {40, " 2 ABCDEFGHIJKLMNOPQRSTUVWXY"}, {69, "Weakling"}}),
       rowOf({{1, " 3 Ann"}, {30, "Neophyte"}, {40, " 4 Twenty-seven characters lon"}, {70, "Neophyte"}}), 12},
  };
  for (const auto& c : cases) {
    callDoor(game, [&](Script& s) {
      s.keys("V").check([] {
        EXPECT_EQ(screenRowTrimmed(14), "   Display with height or power?  Height  Power") << screenDump();
      });
      s.keys(c.mode).check([&] {
        EXPECT_EQ(screenRowTrimmed(2), spaces(25) + "Vekhold 1.10 Climbers Rankings") << c.mode;
        EXPECT_EQ(foregroundAt(26, 2), 11) << c.mode;
        EXPECT_EQ(screenRowTrimmed(4), spaces(31) + "Previous Disciples") << c.mode;
        EXPECT_EQ(foregroundAt(32, 4), 9) << c.mode;
        EXPECT_EQ(screenRowTrimmed(6), spaces(38) + "None!") << c.mode;
        EXPECT_EQ(foregroundAt(39, 6), 15) << c.mode;
        EXPECT_EQ(screenRowTrimmed(9), c.columnHeader) << c.mode;
        EXPECT_EQ(foregroundAt(3, 9), 15) << c.mode;
        EXPECT_EQ(screenRowTrimmed(10), " " + ruleCharacters) << c.mode;
        EXPECT_EQ(foregroundAt(2, 10), 13) << c.mode;
        EXPECT_EQ(screenRowTrimmed(11), c.row11) << c.mode << "\n" << screenDump();
        EXPECT_EQ(screenRowTrimmed(12), c.row12) << c.mode << "\n" << screenDump();
        EXPECT_EQ(foregroundAt(2, 11), 5) << c.mode << ": the rank";
        EXPECT_EQ(foregroundAt(4, 11), 15) << c.mode << ": the alias";
        EXPECT_EQ(foregroundAt(30, 11), c.valueColour) << c.mode << ": the height or the title";
        EXPECT_EQ(foregroundAt(69 + 1, 11), c.valueColour) << c.mode << ": the right-hand entry's value";
        EXPECT_EQ(screenText(1, 14, 11), pauseText) << c.mode << ": a line end after the list, then the pause";
      });
      s.keys(" ");
    });
  }
}

TEST_F(Rankings, ShowThePreviousDisciplesThatAreSet) {
  const struct {
    const char* name;
    std::array<std::string, 3> disciples;
    std::vector<std::string> fileLines;  // between the header's first five lines and the two empty ones
    std::vector<std::string> shown;      // centred from row 6
  } cases[] = {
      {"none", {}, {spaces(23) + "\\wh" + spaces(16) + "None!"}, {"None!"}},
      {"the first only", {"Alpha"}, {spaces(23) + "\\wh" + spaces(11) + "Alpha"}, {"Alpha"}},
      {"all three",
       {"Alpha", "Beta", "Gamma Ray"},
       {spaces(23) + "\\wh" + spaces(11) + "Alpha", spaces(19) + "\\wh" + spaces(11) + "Beta",
        spaces(19) + "\\wh" + spaces(11) + "Gamma Ray"},
       {"Alpha", "Beta", "Gamma Ray"}},
      {"the second empty",
       {"Alpha", "", "Gamma"},
       {spaces(23) + "\\wh" + spaces(11) + "Alpha", spaces(19) + "\\wh" + spaces(11) + "Gamma"},
       {"Alpha", "Gamma"}},
      {"the first empty", {"", "Beta", "Gamma"}, {spaces(23) + "\\wh" + spaces(16) + "None!"}, {"None!"}},
  };
  for (const auto& c : cases) {
    GameDirectory dir;
    createDataFiles(dir);
    placeClimbers(dir, {{1, "Ann", 10, 10, 10}}, c.disciples);
    callDoor(dir, [&](Script& s) {
      s.keys("V").keys("H").check([&] {
        int row = 6;
        for (const std::string& name : c.shown)
          EXPECT_EQ(screenRowTrimmed(row++), spaces(40 - name.size() / 2) + name) << c.name << "\n" << screenDump();
        EXPECT_EQ(screenRowTrimmed(row), "") << c.name;
        EXPECT_EQ(screenRowTrimmed(row + 2).substr(0, 15), "  Climbers Name") << c.name;
      });
      s.keys(" ");
    });
    std::vector<std::string> lines = splitDosLines(dir.read("VH-SCORE.TXT"));
    ASSERT_GE(lines.size(), 5 + c.fileLines.size() + 3) << c.name;
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 5, lines.begin() + 5 + c.fileLines.size()), c.fileLines)
        << c.name;
    EXPECT_EQ(lines[5 + c.fileLines.size()], "") << c.name;
    EXPECT_EQ(lines[6 + c.fileLines.size()], "") << c.name;
    EXPECT_EQ(lines[7 + c.fileLines.size()].substr(0, 8), "\\wh Rank") << c.name;
  }
}

TEST_F(Rankings, OrderClimbersByTheChosenKey) {
  const struct {
    const char* name;
    const char* mode;
    std::vector<Listed> climbers;
    std::vector<std::string> order;
  } cases[] = {
      {"the highest first, equal heights in slot order",
       "H",
       {{2, "Low", 100, 0, 0}, {4, "Tie slot 4", 500, 0, 0}, {7, "High", 900, 0, 0}, {9, "Tie slot 9", 500, 0, 0}},
       {"High", "Tie slot 4", "Tie slot 9", "Low"}},
      {"height mode ignores power",
       "H",
       {{1, "Strong", 10, 9000000, 9000000}, {2, "Tall", 20, 0, 0}},
       {"Tall", "Strong"}},
      {"power mode ignores height",
       "P",
       {{1, "Tall", 241000, 2, 0}, {2, "Strong", 0, 0, 3}},
       {"Strong", "Tall"}},
      {"a negative power ranks below zero",
       "P",
       {{1, "Negative", 0, -10, 0}, {2, "Zero", 0, 0, 0}, {3, "One", 0, 2, 0}, {4, "Drained", 0, 0, -100000}},
       {"One", "Zero", "Negative", "Drained"}},
      {"power is life div 2 plus magic, equal powers in slot order",
       "P",
       {{1, "Odd life", 0, 1001, 0}, {2, "Life", 0, 1003, 0}, {3, "Magic", 0, 0, 501}},
       {"Life", "Magic", "Odd life"}},
      {"free slots are not listed", "H", {{50, "Last slot", 0, 0, 0}}, {"Last slot"}},
      {"nobody on the mountain", "P", {}, {}},
  };
  for (const auto& c : cases) {
    GameDirectory dir;
    createDataFiles(dir);
    placeClimbers(dir, c.climbers);
    callDoor(dir, [&](Script& s) { s.keys("V").keys(c.mode).keys(" "); });
    std::string file = dir.read("VH-SCORE.TXT");
    EXPECT_EQ(listedAliases(file), c.order) << c.name;
    EXPECT_EQ(file.substr(file.size() - 7), "\r\n\\no\r\n") << c.name;
  }
}

TEST(PowerTitles, FollowThePowerAtEveryEdgeOfTheirRange) {
  const struct {
    int64_t power;
    const char* title;
  } cases[] = {
      {2147483647, "Full God"}, {12000000, "Full God"}, {11999999, "Demi God"}, {6500000, "Demi God"},
      {6499999, "Almighty"},    {3400000, "Almighty"},  {3399999, "Mighty"},    {2000000, "Mighty"},
      {1999999, "Powerful"},    {1200000, "Powerful"},  {1199999, "Evil"},      {600000, "Evil"},
      {599999, "Dangerous"},    {340000, "Dangerous"},  {339999, "Nasty"},      {215000, "Nasty"},
      {214999, "Harmful"},      {145000, "Harmful"},    {144999, "Petty"},      {90000, "Petty"},
      {89999, "Gentle"},        {50000, "Gentle"},      {49999, "Harmless"},    {20000, "Harmless"},
      {19999, "Weakling"},      {6000, "Weakling"},     {5999, "Neophyte"},     {0, "Neophyte"},
      {-1, "Neophyte"},         {-2147483648LL, "Neophyte"},
  };
  for (const auto& c : cases) EXPECT_EQ(powerTitle(c.power), c.title) << "power " << c.power;
}

TEST(PowerTitles, PowerIsHalfTheLifeTruncatedPlusTheMagic) {
  const struct {
    int32_t life, magic;
    int64_t power;
  } cases[] = {
      {2400000, 0, 1200000}, {2399999, 0, 1199999}, {0, 5999, 5999}, {11999, 1, 6000}, {-3, 0, -1}, {-10, 3, -2},
  };
  for (const auto& c : cases)
    EXPECT_EQ(climberPower(c.life, c.magic), c.power) << "life " << c.life << ", magic " << c.magic;
}

TEST_F(Rankings, NameTheBulletinAfterTheConfigurationsLastLine) {
  const std::string fourLines = "Sysop\r\nTest BBS\r\n\r\n\r\n";
  const struct {
    const char* name;
    std::string config;
    std::string bulletin, ansiCopy;
  } cases[] = {
      {"five lines", fourLines + "SCORES.TXT\r\n", "SCORES.TXT", "SCORES.ANS"},
      {"five lines, the last without a line end", fourLines + "SCORES.TXT", "SCORES.TXT", "SCORES.ANS"},
      {"four lines, the fourth a valid name", "Sysop\r\nTest BBS\r\n\r\nSCORES.TXT\r\n", "VH-Score.Txt", "VH-Score.ANS"},
      {"more than five lines: the last", fourLines + "FIFTH.TXT\r\nSIXTH.TXT\r\nSEVENTH.TXT\r\n", "SEVENTH.TXT", "SEVENTH.ANS"},
      {"more than five lines, the last not a name", fourLines + "FIFTH.TXT\r\nNO NAME\r\n", "VH-Score.Txt", "VH-Score.ANS"},
      {"an empty fifth line", fourLines + "\r\n", "VH-Score.Txt", "VH-Score.ANS"},
      {"no dot, any length", fourLines + "BULLETIN\r\n", "BULLETIN", "BULLETIN.ANS"},
      {"no dot, longer than twelve", fourLines + "THE-SCORE-BULLETIN\r\n", "THE-SCORE-BULLETIN", "THE-SCORE-BULLETIN.ANS"},
      {"an extension of eight", fourLines + "SCORES.BULLETIN\r\n", "VH-Score.Txt", "VH-Score.ANS"},
      {"eight and three", fourLines + "ABCDEFGH.TXT\r\n", "ABCDEFGH.TXT", "ABCDEFGH.ANS"},
      {"nine before the dot", fourLines + "ABCDEFGHI.TX\r\n", "VH-Score.Txt", "VH-Score.ANS"},
      {"an extension of four", fourLines + "SCORE.TEXT\r\n", "VH-Score.Txt", "VH-Score.ANS"},
      {"a later dot counts as a character of the extension", fourLines + "A.B.C\r\n", "A.B.C", "A.ANS"},
      {"a later dot making the extension four", fourLines + "A.B.CD\r\n", "VH-Score.Txt", "VH-Score.ANS"},
      {"a name in lower case", fourLines + "scores.txt\r\n", "scores.txt", "scores.ans"},
      {"a line ending in LF alone", "Sysop\nTest BBS\n\n\nLF.TXT\n", "LF.TXT", "LF.ANS"},
  };
  for (const auto& c : cases) {
    GameDirectory dir;
    dir.write("VEKHOLD.CFG", c.config);
    callDoor(dir, [](Script& s) { s.keys("V").keys("H").keys(" "); });
    std::vector<std::string> written;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path))
      if (dir.read(entry.path().filename().string()).find("Climbers Rankings") != std::string::npos)
        written.push_back(entry.path().filename().string());
    std::vector<std::string> expected = {c.bulletin, c.ansiCopy};  // the ANSI copy beside the bulletin
    std::sort(written.begin(), written.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(written, expected) << c.name;
  }
}

TEST(BulletinName, RefusesEveryCharacterADosFileNameCannotHold) {
  for (char c : std::string(":/\\|^{}[]'\"`<>,~ *?")) {
    std::string name = std::string("SC") + c + "RE.TXT";
    EXPECT_FALSE(validDosFileName(name)) << "'" << c << "'";
    GameDirectory dir;
    dir.write("VEKHOLD.CFG", "Sysop\r\nTest BBS\r\n\r\n\r\n" + name + "\r\n");
    std::string chosen;
    inGame(dir, [&] { chosen = scoreBulletinName().value(); });
    EXPECT_EQ(chosen, "VH-Score.Txt") << "'" << c << "'";
  }
  EXPECT_TRUE(validDosFileName("SC-RE_1!.T#T")) << "other punctuation is allowed";
}

std::string readWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every file under `root` (sub-directories included) with its bytes and mode.
std::map<std::string, std::string> filesUnder(const std::string& root) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    std::string name = std::filesystem::relative(entry.path(), root).string();
    auto mode = static_cast<unsigned>(std::filesystem::status(entry.path()).permissions());
    files[name] = std::to_string(mode) + (entry.is_directory() ? "/" : ":" + readWhole(entry.path().string()));
  }
  return files;
}

// What is at `path`: its bytes, or that nothing is there.
std::string whatIsAt(const std::string& path) {
  if (!std::filesystem::exists(path)) return "<nothing>";
  return std::filesystem::is_directory(path) ? "<directory>" : readWhole(path);
}

TEST(BulletinName, WritesOnlyAPlainFileThatIsNoneOfTheGamesOwn) {
  const std::string fourLines = "Sysop\r\nTest BBS\r\n\r\n\r\n";
  const std::string earlier = "\r\n" + std::string(bulletinTitleLine) + "\r\nwhat an earlier ranking wrote\r\n";
  const struct {
    std::string name;
    std::string written;   // where the bulletin goes
    const char* ansiCopy;  // where its ANSI copy goes, or none
    bool logged;           // a line in Error.log says a name was refused
  } cases[] = {
      {"vekhold", "VH-Score.Txt", "VH-Score.ANS", true},
      {"VHEDIT", "VH-Score.Txt", "VH-Score.ANS", true},
      {"nodes", "VH-Score.Txt", "VH-Score.ANS", true},
      {".", "VH-Score.Txt", "VH-Score.ANS", true},
      {"..", "VH-Score.Txt", "VH-Score.ANS", true},
      {std::string(300, 'A'), "VH-Score.Txt", "VH-Score.ANS", true},
      {"../x", "VH-Score.Txt", "VH-Score.ANS", true},
      {"/tmp/x", "VH-Score.Txt", "VH-Score.ANS", true},
      {"menus.txt", "VH-Score.Txt", "VH-Score.ANS", true},
      {"NOTES", "VH-Score.Txt", "VH-Score.ANS", true},       // the sysop's own file
      {"RUNME", "VH-Score.Txt", "VH-Score.ANS", true},       // a program of the sysop's
      {"FOLDER", "VH-Score.Txt", "VH-Score.ANS", true},      // a directory
      {"EARLIER.TXT", "EARLIER.TXT", "EARLIER.ANS", false}, // an earlier bulletin is replaced
      {"EMPTY.TXT", "EMPTY.TXT", "EMPTY.ANS", false},
      {"NEW.TXT", "NEW.TXT", "NEW.ANS", false},
      {"ART.TXT", "ART.TXT", nullptr, true},  // ART.ANS is the sysop's own art
  };
  for (const auto& c : cases) {
    GameDirectory dir;
    createDataFiles(dir);
    dir.write("vekhold", "\x7F" "ELF the installed door");
    dir.write("vhedit", "\x7F" "ELF the installed editor");
    dir.write("NOTES", "the sysop's notes\r\n");
    dir.write("RUNME", "#!/bin/sh\n");
    for (const char* program : {"vekhold", "vhedit", "RUNME"})
      std::filesystem::permissions(dir.pathOf(program), std::filesystem::perms::owner_exec, std::filesystem::perm_options::add);
    std::filesystem::create_directory(dir.pathOf("FOLDER"));
    dir.write("EARLIER.TXT", earlier);
    dir.write("EMPTY.TXT", "");
    dir.write("ART.ANS", "\x1b[1;33mthe sysop's own art");
    dir.write("VEKHOLD.CFG", fourLines + c.name + "\r\n");
    std::map<std::string, std::string> before = filesUnder(dir.path);
    std::string outsideBefore = whatIsAt(dir.path + "/../x"), absoluteBefore = whatIsAt("/tmp/x");
    std::string logBefore = dir.read("Error.log");

    RunResult result = callDoor(dir, [](Script& s) {
      s.keys("V").keys("H").check([] { EXPECT_TRUE(screenShows("Vekhold 1.10 Climbers Rankings")) << screenDump(); });
      s.keys(" ");
    });
    std::string label = c.name.substr(0, 20);
    EXPECT_EQ(result.exitCode, 0) << label;
    std::map<std::string, std::string> after = filesUnder(dir.path);
    EXPECT_NE(after[c.written].find("Climbers Rankings"), std::string::npos) << label;
    if (c.ansiCopy) {
      EXPECT_NE(after[c.ansiCopy].find("m" + spaces(3) + "Vekhold 1.10 Climbers Rankings"), std::string::npos) << label;
    }
    for (const std::string& expected :
         {c.written, std::string(c.ansiCopy ? c.ansiCopy : ""), std::string("Error.log"), std::string("nodes/node1.txt")}) {
      before.erase(expected);
      after.erase(expected);
    }
    std::vector<std::string> changed;
    for (const auto& [name, contents] : before)
      if (after[name] != contents) changed.push_back(name);
    for (const auto& [name, contents] : after)
      if (!before.contains(name)) changed.push_back(name);
    EXPECT_EQ(changed, std::vector<std::string>{}) << label;
    EXPECT_EQ(whatIsAt(dir.path + "/../x"), outsideBefore) << label;
    EXPECT_EQ(whatIsAt("/tmp/x"), absoluteBefore) << label;
    std::string logged = dir.read("Error.log").substr(logBefore.size());
    EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), c.logged ? 1 : 0) << label << ": " << logged;
    if (c.logged) {
      EXPECT_NE(logged.find("Score bulletin"), std::string::npos) << label << ": " << logged;
    }
  }
}

// Fifty climbers: the rows run out after the 23rd, a left-hand entry, and the More prompt is due.
class RankingsOfAFullMountain : public Rankings {
 protected:
  void SetUp() override {
    Rankings::SetUp();
    placeClimbers(game, fullMountain());
  }
};

std::string entryText(int rank) {
  char text[32];
  std::snprintf(text, sizeof text, "%2d Climber %02d", rank, rank);
  return text;
}

TEST_F(RankingsOfAFullMountain, AskForMoreOnTheRowBelowTheLastLeftEntry) {
  const struct {
    const char* name;
    const char* mode;
    const char* answer;
    int lastListed;
    const char* lastValue;  // the last entry's height or title
  } cases[] = {
      {"No ends the list with the climber just shown", "H", "N", 23, " 28,000 "},
      {"lower-case no", "P", "n", 23, "Harmless"},
      {"Cont lists the rest", "H", "C", 50, "  1,000 "},
      {"Yes keeps the height column", "H", "Y", 50, "  1,000 "},
      {"Enter is Yes, and the titles stay", "P", "\r", 50, "Neophyte"},
      {"other keys are ignored, F9 too (its scan code is a C)", "H", "x\x1b[20~N", 23, " 28,000 "},
  };
  for (const auto& c : cases) {
    game.remove("VH-SCORE.TXT");
    RunResult result = callDoor(game, [&](Script& s) {
      s.keys("V").keys(c.mode).check([&] {
        EXPECT_EQ(screenText(1, 22, 13), entryText(23)) << c.name << "\n" << screenDump();
        EXPECT_EQ(screenText(38, 22, 43), spaces(43)) << c.name << ": the right-hand place still empty";
        EXPECT_EQ(screenRowTrimmed(23), moreRow) << c.name << "\n" << screenDump();
        EXPECT_EQ(foregroundAt(2, 23), 9) << c.name;
        EXPECT_EQ(screenText(40, 21, 13), entryText(22)) << c.name;
      });
      s.keys(c.answer).check([&] {
        // The prompt's row was cleared, and the entry above it stayed.
        EXPECT_FALSE(screenShows("More (")) << c.name << "\n" << screenDump();
        int row = rowShowing(entryText(23));
        ASSERT_NE(row, 0) << c.name << "\n" << screenDump();
        EXPECT_EQ(screenText(1, row, 13), entryText(23)) << c.name;
        if (c.lastListed > 23) {
          EXPECT_EQ(screenText(40, row, 13), entryText(24)) << c.name << ": beside it\n" << screenDump();
        }
        EXPECT_NE(rowShowing(entryText(c.lastListed)), 0) << c.name;
        EXPECT_EQ(rowShowing(entryText(c.lastListed + 1)), 0) << c.name << "\n" << screenDump();
        EXPECT_EQ(screenText(1, 24, 11), pauseText) << c.name << "\n" << screenDump();
        int last = rowShowing(entryText(c.lastListed));
        EXPECT_EQ(screenText(c.lastListed % 2 == 0 ? 69 : 30, last, 8), c.lastValue) << c.name << "\n"
                                                                                       << screenDump();
      });
      s.keys(" ");
    });
    EXPECT_EQ(result.exitCode, 0) << c.name;
    std::vector<std::string> listed = listedAliases(bulletin());
    ASSERT_EQ(listed.size(), static_cast<size_t>(c.lastListed)) << c.name;
    EXPECT_EQ(listed.back(), entryText(c.lastListed).substr(3)) << c.name;
    std::string file = bulletin();
    EXPECT_EQ(file.substr(file.size() - 7), "\r\n\\no\r\n") << c.name;
  }
}

// ---- the climbing logs ----

std::string numberedLines(const char* prefix, int count) {
  std::string text;
  for (int n = 1; n <= count; ++n) {
    char line[32];
    std::snprintf(line, sizeof line, "%s %02d\r\n", prefix, n);
    text += line;
  }
  return text;
}

std::string numbered(const char* prefix, int n) {
  char line[32];
  std::snprintf(line, sizeof line, "%s %02d", prefix, n);
  return line;
}

class Logs : public ::testing::Test {
 protected:
  GameDirectory game;
  void SetUp() override { createDataFiles(game); }
};

TEST_F(Logs, ShowTheChosenLogFromTheMenu) {
  game.write("TodayNew.Vek", "today's news\r\n");
  game.write("YestNew.Vek", "yesterday's news\r\n");
  const struct {
    const char* key;
    const char* shown;
  } cases[] = {{"T", "today's news"}, {"Y", "yesterday's news"}};
  for (const auto& c : cases) {
    callDoor(game, [&](Script& s) {
      s.keys(c.key).check([&] {
        EXPECT_EQ(screenRowTrimmed(1), c.shown) << c.key << "\n" << screenDump();
        EXPECT_EQ(screenRowTrimmed(2), "") << c.key << ": a line end after the log";
        EXPECT_EQ(screenText(1, 3, 11), pauseText) << c.key << "\n" << screenDump();
      });
      s.keys(" ");
    });
  }
}

TEST_F(Logs, ShowAnAtLineAsTheSeparator) {
  game.write("TodayNew.Vek", "\\lbfirst\r\n@\r\nsecond\r\n");
  callDoor(game, [](Script& s) {
    s.keys("T").check([] {
      EXPECT_EQ(screenRowTrimmed(1), "first");
      EXPECT_EQ(screenRowTrimmed(2),
                spaces(30) + std::string(7, '\xC4') + std::string(7, '\xCD') + std::string(7, '\xC4'))
          << screenDump();
      EXPECT_EQ(foregroundAt(31, 2), 1);
      EXPECT_EQ(foregroundAt(51, 2), 1);
      EXPECT_EQ(screenRowTrimmed(3), "second");
      EXPECT_EQ(foregroundAt(1, 3), 11) << "light cyan after the separator";
    });
    s.keys(" ");
  });
}

// A log line wider than 78 visible characters takes two rows. The break space is written in
// yellow where the case can, which tells it from the blank cells around it.
TEST_F(Logs, BreakAWideLineAtItsLastSpaceWithinTheWidth) {
  const std::string x70(70, 'x'), y29(29, 'y');
  const struct {
    const char* name;
    std::string line;
    std::string row1, row2;
    int yellowAt;  // column of row 1 where the break space shows in yellow, or 0
  } cases[] = {
      {"a hundred characters with spaces",
       "The Vek-Lord looked down upon the climbers and laughed, for none of them had reached the summit yet.",
       "The Vek-Lord looked down upon the climbers and laughed, for none of them had",
       " reached the summit yet.", 0},
      {"the break space ends the first row and starts the second", "\\lc" + x70 + "\\ye \\lg" + y29,
       x70, " " + y29, 71},
      {"every code widens the limit by three",
       "\\lcab\\lr \\lg" + std::string(73, 'c') + "\\ye \\wh" + std::string(22, 'd'),
       "ab " + std::string(73, 'c'), " " + std::string(22, 'd'), 77},
      {"no space within the width: the break falls after the 78th character", std::string(78, 'e') + " " + std::string(21, 'f'),
       std::string(78, 'e'), " " + std::string(21, 'f'), 0},
      {"exactly 78 visible characters stay on one row", "\\wh" + std::string(77, 'g') + " ", std::string(77, 'g'),
       "", 0},
  };
  for (const auto& c : cases) {
    game.write("TodayNew.Vek", c.line + "\r\nnext line\r\n");
    callDoor(game, [&](Script& s) {
      s.keys("T").check([&] {
        EXPECT_EQ(screenRowTrimmed(1), c.row1) << c.name << "\n" << screenDump();
        if (c.row2.empty()) {
          EXPECT_EQ(screenRowTrimmed(2), "next line") << c.name << "\n" << screenDump();
        } else {
          EXPECT_EQ(screenRowTrimmed(2), c.row2) << c.name << "\n" << screenDump();
          EXPECT_EQ(screenRowTrimmed(3), "next line") << c.name;
        }
        if (c.yellowAt) {
          EXPECT_EQ(foregroundAt(c.yellowAt, 1), 14) << c.name << ": the space ends the first row";
          EXPECT_EQ(foregroundAt(1, 2), 14) << c.name << ": and starts the second";
        }
      });
      s.keys(" ");
    });
  }
}

TEST_F(Logs, CountAWideLinesTwoRowsInThePage) {
  // Line 23 takes rows 23 and 24: its second part comes after a More prompt.
  std::string wide = std::string(60, 'w') + " " + std::string(39, 'v');
  game.write("TodayNew.Vek", numberedLines("line", 22) + wide + "\r\nlast line\r\n");
  callDoor(game, [&](Script& s) {
    s.keys("T").check([&] {
      EXPECT_EQ(screenRowTrimmed(22), "line 22") << screenDump();
      EXPECT_EQ(screenRowTrimmed(23), std::string(60, 'w')) << screenDump();
      EXPECT_EQ(screenRowTrimmed(24), moreRow) << screenDump();
    });
    s.keys("N").check([&] {
      EXPECT_EQ(screenRowTrimmed(21), std::string(60, 'w')) << screenDump();
      EXPECT_EQ(screenRowTrimmed(22), " " + std::string(39, 'v')) << "the line is finished";
      EXPECT_FALSE(screenShows("last line")) << "and nothing after it";
    });
    s.keys(" ");
  });
}

// A log of 50 numbered lines, the first five of them separators ("@" lines count as lines too).
TEST_F(Logs, PageEveryTwentyThreeLinesWithMore) {
  std::string log;
  for (int n = 1; n <= 5; ++n) log += "@\r\n";
  for (int n = 6; n <= 50; ++n) log += numbered("line", n) + "\r\n";
  game.write("TodayNew.Vek", log);
  const struct {
    const char* name;
    std::vector<std::string> answers;  // one per prompt, in order
    int lastShown;
  } cases[] = {
      {"Yes at each prompt", {"Y", "Y"}, 50},
      {"Enter is Yes", {"\r", "\r"}, 50},
      {"Cont asks no more", {"C"}, 50},
      {"No shows one more line", {"N"}, 24},
      {"lower-case no", {"n"}, 24},
      {"other keys are ignored, F9 too (its scan code is a C)", {"xq\x1b[20~5N"}, 24},
      {"Yes, then No", {"Y", "N"}, 47},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RunResult result = callDoor(game, [&](Script& s) {
      s.keys("T");
      for (size_t k = 0; k < c.answers.size(); ++k) {
        int above = 23 * static_cast<int>(k + 1);
        s.check([&c, k, above] {
          EXPECT_EQ(screenRowTrimmed(24), moreRow) << c.name << ", prompt " << k + 1 << "\n"
                                                                    << screenDump();
          EXPECT_EQ(foregroundAt(2, 24), 9) << c.name;
          EXPECT_EQ(screenRowTrimmed(23), numbered("line", above)) << c.name << ", prompt " << k + 1;
          if (k == 0) {
            EXPECT_EQ(screenRowTrimmed(6), "line 06") << c.name << "\n" << screenDump();
          }
        });
        s.keys(c.answers[k]);
      }
      s.check([&c] {
        EXPECT_EQ(screenText(1, 24, 11), pauseText) << c.name << ": no further prompt\n" << screenDump();
        EXPECT_EQ(screenRowTrimmed(23), "") << c.name << ": the line end after the log";
        EXPECT_EQ(screenRowTrimmed(22), numbered("line", c.lastShown)) << c.name << "\n" << screenDump();
      });
      s.keys(" ");
    });
    EXPECT_EQ(result.exitCode, 0) << c.name;
  }
}

// The More prompt's own limit is 120 seconds without a key; the 8-second time checks go on.
TEST_F(Logs, TheMorePromptEndsTheCallAfterTwoMinutesWithoutAKey) {
  game.write("TodayNew.Vek", numberedLines("line", 30));
  const struct {
    const char* name;
    int minutesLeft;
    double waitSeconds;
    bool endsInTheWait;
    int exitCode;
    const char* shown;
  } cases[] = {
      {"a key after 119 seconds", 60, 119, false, 0, "                   Come again, you have"},
      {"no key for 121 seconds", 60, 121, true, 1,
       " \"No input for 2 minutes - Guess your more than mentally slow... bye!\""},
      {"the caller's time runs out meanwhile", 1, 100, true, 0,
       " \"I've grown tired of you... come again tomorrow.\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RunResult result = callDoor(
        game,
        [&](Script& s) {
          s.keys("T").check([] { EXPECT_EQ(screenRowTrimmed(24), moreRow) << screenDump(); });
          s.wait(c.waitSeconds);
          if (c.endsInTheWait) s.mayEndHere();  // and the Exit Game after it is never used
          else s.keys("N").keys(" ");
        },
        c.minutesLeft);
    EXPECT_EQ(result.exitCode, c.exitCode) << c.name;
    EXPECT_TRUE(screenShows(c.shown)) << c.name << "\n" << screenDump();
    EXPECT_FALSE(game.exists("InUse.Vek")) << c.name;
  }
}

// ---- the guide ----

TEST_F(Logs, TheGuidePagesVekDocAndClearsRow24AfterMore) {
  const struct {
    const char* name;
    std::string doc;
    const char* answer;
    std::vector<std::pair<int, std::string>> atPrompt, atPause;  // rows expected
  } cases[] = {
      {"Yes goes on in light cyan", numberedLines("guide", 30), "Y",
       {{1, "guide 01"}, {23, "guide 23"}, {24, moreRow}},
       {{23, "guide 30"}, {24, pauseText}}},
      {"No stops at once", numberedLines("guide", 30), "N", {{24, moreRow}},
       {{23, "guide 23"}, {24, pauseText}}},
      // Line 2 ends in a code and so leaves no line end: the prompt comes on row 23, and row 24
      // is the one cleared.
      {"a prompt above row 24 stays", "guide 01\r\nguide 02\\lc\r\n" + numberedLines("guide", 30).substr(20), "Y",
       {{22, "guide 23"}, {23, moreRow}},
       {{16, " More (Yes/No/Cont) : Y"}, {17, "guide 24"}, {23, "guide 30"}, {24, pauseText}}},
  };
  for (const auto& c : cases) {
    game.write("Vek.doc", c.doc);
    callDoor(game, [&](Script& s) {
      s.keys("C").check([&] {
        for (const auto& [row, text] : c.atPrompt)
          EXPECT_EQ(screenRowTrimmed(row), text) << c.name << ", row " << row << "\n" << screenDump();
      });
      s.keys(c.answer).check([&] {
        for (const auto& [row, text] : c.atPause) {
          EXPECT_EQ(screenRowTrimmed(row).substr(0, text.size()), text) << c.name << ", row " << row << "\n"
                                                                        << screenDump();
          if (text.rfind("guide", 0) == 0) {
            EXPECT_EQ(foregroundAt(1, row), 11) << c.name << ", row " << row;
          }
        }
      });
      s.keys(" ");
    });
  }
}

TEST(Viewers, AMissingFileIsAnIoError) {
  const struct {
    const char* name;
    const char* file;
    void (*show)();
  } cases[] = {
      {"the guide", "Vek.doc", showGuide},
      {"today's log", "TodayNew.Vek", [] { showLog(WhichLog::today); }},
      {"yesterday's log", "YestNew.Vek", [] { showLog(WhichLog::yesterday); }},
  };
  for (const auto& c : cases) {
    GameDirectory game;
    createDataFiles(game);
    game.remove(c.file);
    EXPECT_EQ(inGameToItsEnd(game, c.show, Script()), 3) << c.name << ": no pause before the error";
  }
}

}  // namespace
