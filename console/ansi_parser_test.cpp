#include "console/ansi_parser.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "console/colours.h"
#include "console/console.h"
#include "console/terminal.h"
#include "testing/session_harness.h"
#include "testing/vterm_check.h"

namespace {

ConsoleState& consoleModel() { return terminal().console; }

// A fixed-seed stream of a few hundred thousand bytes of art-file debris (sequences whole and cut
// off, long parameter lists, 0xFF floods, NULs, line ends) written through writeAnsi into a
// series of windows. Whatever arrives, the cursor stays in the window, nothing outside the window
// changes, the window itself survives the erases that borrow it, and a colour sequence still
// means what it says afterwards.
TEST(AnsiParserRobustness, RandomBytesKeepTheConsoleSound) {
  std::mt19937 random(19930714);
  auto below = [&](uint32_t n) { return static_cast<uint32_t>(random() % n); };
  const char finals[] = "ABCDEFGHJKdfmsuhlnrZ@`~";
  const int sgrCodes[] = {0, 1, 5, 6, 7, 22, 25, 27, 30, 33, 37, 38, 39, 40, 44, 47, 48, 49, 90, 97, 100, 107};
  const ConsoleWindow windows[] = {{1, 1, 80, 25}, {1, 1, 80, 24}, {40, 12, 40, 12}, {1, 25, 80, 25},
                                   {80, 1, 80, 25}, {11, 3, 20, 5}};

  auto randomSequence = [&] {
    std::string s = "\x1b[";
    if (below(8) == 0) s += "?=<>"[below(4)];
    for (uint32_t n = below(below(10) == 0 ? 40 : 5); n > 0; --n) {
      if (n > 1 || below(2)) s += std::to_string(below(3) ? sgrCodes[below(std::size(sgrCodes))] : below(100000));
      if (n > 1) s += ';';
    }
    if (below(20) == 0) s += static_cast<char>(0x20 + below(16));  // an intermediate byte
    s += below(4) == 0 ? 'm' : finals[below(std::size(finals) - 1)];
    return s;
  };

  const struct {
    const char* bytes;
    bool (*holds)();
    const char* what;
  } probes[] = {
      {"\x1b[1m", [] { return attrForeground(consoleModel().attr) >= 8; }, "ESC[1m makes the text bright"},
      {"\x1b[22m", [] { return attrForeground(consoleModel().attr) < 8; }, "ESC[22m makes the text normal"},
      {"\x1b[5m", [] { return attrBlink(consoleModel().attr); }, "ESC[5m makes the text blink"},
      {"\x1b[25m", [] { return !attrBlink(consoleModel().attr); }, "ESC[25m stops the blink"},
      {"\x1b[0m", [] { return consoleModel().attr == 0x07; }, "ESC[0m restores grey on black"},
      {"\x1b[0;1;7m", [] { return consoleModel().attr == 0x78; }, "ESC[0;1;7m is bright reverse"},
      {"\x1b[H", [] { return whereX() == 1 && whereY() == 1; }, "ESC[H homes the cursor"},
  };

  size_t written = 0;
  int round = 0;
  while (written < 300000) {
    Terminal forThisCase;
    ConsoleWindow w;
    if (round < static_cast<int>(std::size(windows))) {
      w = windows[round];
    } else {
      w.left = 1 + below(80), w.top = 1 + below(25);
      w.right = w.left + below(81 - w.left), w.bottom = w.top + below(26 - w.top);
    }
    ++round;
    // Something to lose outside the window: a pattern a stray write would break.
    for (int row = 1; row <= screenRows; ++row)
      for (int column = 1; column <= screenColumns; ++column)
        cellAt(consoleModel().callerScreen, column, row) = cellAt(consoleModel().localScreen, column, row) =
            Cell{static_cast<uint8_t>('a' + (row * 7 + column) % 26), static_cast<uint8_t>(row + column)};
    setWindow(w.left, w.top, w.right, w.bottom);
    ASSERT_EQ(consoleModel().window.left, w.left);
    const ScreenGrid before = consoleModel().callerScreen;
    const std::string where = "window " + std::to_string(w.left) + "," + std::to_string(w.top) + "-" +
                              std::to_string(w.right) + "," + std::to_string(w.bottom);

    for (int chunks = 0; chunks < 400; ++chunks) {
      std::string chunk;
      for (uint32_t pieces = 1 + below(6); pieces > 0; --pieces) {
        switch (below(6)) {
          case 0: chunk += randomSequence(); break;
          case 1: {
            std::string s = randomSequence();
            chunk += s.substr(0, 1 + below(static_cast<uint32_t>(s.size())));  // cut off
            break;
          }
          case 2: chunk.append(below(80), '\xff'); break;
          case 3: chunk.append(below(8), '\0'); break;
          case 4: chunk += "\r\n\b\t\x1b\x18\x1a\a"[below(8)]; break;
          default:
            for (uint32_t n = below(24); n > 0; --n) chunk += static_cast<char>(below(256));
        }
      }
      writeAnsi(chunk);
      written += chunk.size();

      ASSERT_TRUE(consoleModel().cursorColumn >= w.left && consoleModel().cursorColumn <= w.right &&
                  consoleModel().cursorRow >= w.top && consoleModel().cursorRow <= w.bottom)
          << where << ": cursor at " << consoleModel().cursorColumn << "," << consoleModel().cursorRow;
      ASSERT_TRUE(consoleModel().window.left == w.left && consoleModel().window.top == w.top &&
                  consoleModel().window.right == w.right && consoleModel().window.bottom == w.bottom)
          << where << ": the window changed";
      if (below(4) == 0) {
        const auto& probe = probes[below(std::size(probes))];
        writeAnsi(probe.bytes);
        ASSERT_TRUE(probe.holds()) << where << ": " << probe.what << ", attribute " << int(consoleModel().attr);
      }
    }
    ASSERT_EQ(std::memcmp(&consoleModel().callerScreen, &consoleModel().localScreen, sizeof(ScreenGrid)), 0)
        << where << ": the caller's screen and the local view differ";
    for (int row = 1; row <= screenRows; ++row)
      for (int column = 1; column <= screenColumns; ++column) {
        if (column >= w.left && column <= w.right && row >= w.top && row <= w.bottom) continue;
        ASSERT_EQ(cellAt(consoleModel().callerScreen, column, row), cellAt(before, column, row))
            << where << ": cell " << column << "," << row << " outside the window changed";
      }
  }
}

}  // namespace

namespace {

// PC colour numbers of the ANSI colours 30..37 and 40..47: black, red, green, brown, blue,
// magenta, cyan, light grey.
constexpr int pcColourOfAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

std::string printableBytes(std::string_view bytes) {
  std::string shown;
  for (char c : bytes) shown += c == '\x1b' ? std::string("ESC") : std::string(1, c);
  return shown;
}

class AnsiParserTest : public ::testing::Test {
 protected:
  Terminal fresh;
};

TEST_F(AnsiParserTest, ColourSequencesSetThePcAttribute) {
  const struct {
    const char* name;
    void (*before)();
    const char* bytes;
    uint8_t attr;
  } cases[] = {
      {"0 resets to light grey on black",
       [] { textColor(colour::yellow + colour::blink), textBackground(colour::red); }, "\x1b[0m", 0x07},
      {"no parameter is 0", [] { textColor(colour::yellow + colour::blink), textBackground(colour::red); }, "\x1b[m",
       0x07},
      {"1 makes the text bright", [] {}, "\x1b[1m", 0x0F},
      {"5 makes it blink", [] {}, "\x1b[5m", 0x87},
      {"6 blinks as 5 does", [] {}, "\x1b[6m", 0x87},
      {"7 swaps text and background", [] {}, "\x1b[31;44m\x1b[7m", makeAttr(1, 4)},
      {"7 keeps the brightness on the text", [] {}, "\x1b[1;31;44m\x1b[7m", makeAttr(9, 4)},
      {"22 ends the brightness", [] {}, "\x1b[1;33m\x1b[22m", makeAttr(6, 0)},
      {"25 ends the blink", [] {}, "\x1b[5;32m\x1b[25m", makeAttr(2, 0)},
      {"27 ends the swap", [] {}, "\x1b[31;44;7m\x1b[27m", makeAttr(4, 1)},
      {"a colour under the swap changes the pen", [] {}, "\x1b[7m\x1b[32m", makeAttr(0, 2)},
      {"90-97 are the bright colours", [] {}, "\x1b[94m", makeAttr(9, 0)},
      {"39 and 49 are the default colours", [] {}, "\x1b[1;35;46m\x1b[39;49m", makeAttr(15, 0)},
      {"parameters apply in order", [] {}, "\x1b[0;1;5;36;41m", makeAttr(11, 4, true)},
      {"an extended colour is dropped with the rest", [] {}, "\x1b[32;38;5;196;44m", makeAttr(2, 0)},
      {"bright picks up a colour set by textColor", [] { textColor(colour::red); }, "\x1b[1m", makeAttr(12, 0)},
      {"blink picks up both colours set by the program",
       [] { textColor(colour::cyan), textBackground(colour::green); }, "\x1b[5m",
       makeAttr(3, 2, true)},
      {"a text colour set by the program ends an earlier swap", [] {
         writeAnsi("\x1b[31;44;7m");
         textColor(colour::cyan);
       }, "\x1b[1m", makeAttr(11, 4)},
  };
  for (const auto& c : cases) {
    Terminal forThisCase;
    c.before();
    writeAnsi(c.bytes);
    EXPECT_EQ(int(consoleModel().attr), int(c.attr)) << c.name;
    writeAnsi("*");
    EXPECT_EQ(int(cellAt(consoleModel().callerScreen, 1, 1).attr), int(c.attr)) << c.name << ": the glyph after it";
  }
  for (int code = 0; code < 8; ++code) {
    Terminal forThisCase;
    writeAnsi("\x1b[" + std::to_string(30 + code) + ";" + std::to_string(47 - code) + "m");
    EXPECT_EQ(int(consoleModel().attr), int(makeAttr(pcColourOfAnsi[code], pcColourOfAnsi[7 - code])))
        << "ESC[" << 30 + code << ";" << 47 - code << "m";
  }
}

// Inside a window of 20 columns by 10 rows at (11, 3), the cursor starting at (10, 5).
TEST_F(AnsiParserTest, CursorSequencesMoveWithinTheWindow) {
  const struct {
    const char* name;
    const char* bytes;
    int column, row;  // window-relative afterwards
  } cases[] = {
      {"CUP without parameters homes", "\x1b[H", 1, 1},
      {"CUP to a row and column", "\x1b[4;7H", 7, 4},
      {"CUP with the column left out", "\x1b[4H", 1, 4},
      {"CUP with the row left out", "\x1b[;7H", 7, 1},
      {"CUP zeros count as ones", "\x1b[0;0H", 1, 1},
      {"CUP beyond the window stops at its edges", "\x1b[99;99H", 20, 10},
      {"HVP as CUP", "\x1b[4;7f", 7, 4},
      {"HVP beyond the right edge", "\x1b[3;21f", 20, 3},
      {"CUU by one", "\x1b[A", 10, 4},
      {"CUU by three", "\x1b[3A", 10, 2},
      {"CUU by zero is by one", "\x1b[0A", 10, 4},
      {"CUU stops at the top", "\x1b[9A", 10, 1},
      {"CUD by one", "\x1b[B", 10, 6},
      {"CUD stops at the bottom", "\x1b[20B", 10, 10},
      {"CUF by four", "\x1b[4C", 14, 5},
      {"CUF stops at the right edge", "\x1b[50C", 20, 5},
      {"CUB by one", "\x1b[D", 9, 5},
      {"CUB stops at the left edge", "\x1b[50D", 1, 5},
      {"restore returns to the saved place", "\x1b[s\x1b[H\x1b[2B\x1b[u", 10, 5},
      {"restore without a save goes home", "\x1b[u", 1, 1},
      {"a tab goes to the next stop", "\t", 17, 5},
      {"a tab from a stop goes to the next one", "\x1b[9G\t", 17, 5},
      {"a tab past the last stop stops at the right edge", "\x1b[18G\t", 20, 5},
  };
  for (const auto& c : cases) {
    Terminal forThisCase;
    setWindow(11, 3, 30, 12);
    gotoXY(10, 5);
    writeAnsi(c.bytes);
    EXPECT_EQ(whereX(), c.column) << c.name;
    EXPECT_EQ(whereY(), c.row) << c.name;
  }
}

TEST_F(AnsiParserTest, TabsMoveOverTheTextWithoutErasingIt) {
  writeText("0123456789ABCDEF");
  writeAnsi("\r\t*");
  EXPECT_EQ(screenRowTrimmed(1), "01234567*9ABCDEF");
}

// The screen is full of 'x', the window 20 by 10 at (11, 3), the cursor at (10, 5) and the
// background blue: each erase blanks its part of the window in blue and nothing else.
TEST_F(AnsiParserTest, ErasesClearTheirPartOfTheWindow) {
  const struct {
    const char* name;
    const char* bytes;
    bool (*erased)(int column, int row);  // window-relative
    int column, row;                      // the cursor afterwards
  } cases[] = {
      {"ED with no parameter is ED 0", "\x1b[J", [](int x, int y) { return y > 5 || (y == 5 && x >= 10); }, 10, 5},
      {"ED 0 from the cursor to the end", "\x1b[0J", [](int x, int y) { return y > 5 || (y == 5 && x >= 10); }, 10, 5},
      {"ED 1 from the start to the cursor", "\x1b[1J", [](int x, int y) { return y < 5 || (y == 5 && x <= 10); }, 10, 5},
      {"ED 2 the whole window, homing", "\x1b[2J", [](int, int) { return true; }, 1, 1},
      {"EL with no parameter is EL 0", "\x1b[K", [](int x, int y) { return y == 5 && x >= 10; }, 10, 5},
      {"EL 0 from the cursor to the end of the line", "\x1b[0K", [](int x, int y) { return y == 5 && x >= 10; }, 10, 5},
      {"EL 1 from the start of the line to the cursor", "\x1b[1K", [](int x, int y) { return y == 5 && x <= 10; }, 10, 5},
      {"EL 2 the whole line", "\x1b[2K", [](int, int y) { return y == 5; }, 10, 5},
  };
  for (const auto& c : cases) {
    Terminal forThisCase;
    setWindow(1, 1, 80, 25);
    for (int row = 1; row <= 25; ++row) {
      gotoXY(1, row);
      writeText(std::string(row == 25 ? 79 : 80, 'x'));
    }
    setWindow(11, 3, 30, 12);
    gotoXY(10, 5);
    textBackground(colour::blue);
    writeAnsi(c.bytes);
    EXPECT_EQ(whereX(), c.column) << c.name;
    EXPECT_EQ(whereY(), c.row) << c.name;
    int wrong = 0;
    for (int row = 1; row <= 24; ++row)
      for (int column = 1; column <= 80; ++column) {
        bool inside = column >= 11 && column <= 30 && row >= 3 && row <= 12;
        Cell want = inside && c.erased(column - 10, row - 2) ? Cell{' ', makeAttr(7, 1)} : Cell{'x', 0x07};
        if (cellAt(consoleModel().callerScreen, column, row) != want && wrong++ < 3)
          ADD_FAILURE() << c.name << ": cell (" << column << "," << row << ") is '"
                        << char(cellAt(consoleModel().callerScreen, column, row).glyph) << "'";
      }
    EXPECT_EQ(consoleModel().window.left, 11) << c.name << ": the window is kept";
    EXPECT_EQ(consoleModel().window.bottom, 12) << c.name << ": the window is kept";
  }
}

TEST_F(AnsiParserTest, SequencesItDoesNotKnowAreSwallowedWhole) {
  // Private modes, reports, scroll regions, an intermediate byte, a parameter of 79 digits, an
  // SGR with more parameters than are kept, and two-byte escapes.
  const std::string sequences[] = {
      "\x1b[?25l", "\x1b[?7h", "\x1b[=3h",  "\x1b[>c", "\x1b[5n", "\x1b[6n", "\x1b[1;2;3z", "\x1b[2 q",
      "\x1b[?1;5m", "\x1b[?2J", "\x1b[r",    "\x1b[" + std::string(79, '1') + "q",
      "\x1b[" + [] {
        std::string many;
        for (int i = 0; i < 20; ++i) many += "255;";
        return many;
      }() + "1m",
      "\x1b" "7", "\x1b" "c", "\x1b(B", "\x1b)0", "\x1b#8", "\x1b%G",  // charsets and the like
  };
  for (const std::string& sequence : sequences) {
    Terminal forThisCase;
    textColor(colour::lightGreen);
    writeAnsi("a" + sequence + "b");
    EXPECT_EQ(screenRowTrimmed(1), "ab") << printableBytes(sequence);
    EXPECT_EQ(whereX(), 3) << printableBytes(sequence);
    EXPECT_EQ(int(consoleModel().attr), 10) << printableBytes(sequence);
  }
}

TEST_F(AnsiParserTest, AControlByteCutsASequenceOff) {
  const struct {
    const char* name;
    const char* bytes;
    const char* row2;  // row 2 afterwards, trimmed
    int column, row;
    uint8_t attr;
  } cases[] = {
      {"CR ends it and returns", "\x1b[12\rX", "X", 2, 2, 0x07},
      {"LF ends it and moves down", "\x1b[1;\nX", "", 6, 3, 0x07},
      {"BS ends it and moves back", "\x1b[31\bm", "   m", 5, 2, 0x07},
      {"CAN ends it and is not shown", "\x1b[31\x18m", "    m", 6, 2, 0x07},
      {"SUB ends it and is not shown", "\x1b[31\x1am", "    m", 6, 2, 0x07},
      {"ESC starts a new one", "\x1b[31\x1b[32mX", "    X", 6, 2, makeAttr(2, 0)},
  };
  for (const auto& c : cases) {
    Terminal forThisCase;
    gotoXY(5, 2);
    writeAnsi(c.bytes);
    EXPECT_EQ(screenRowTrimmed(2), c.row2) << c.name;
    EXPECT_EQ(whereX(), c.column) << c.name;
    EXPECT_EQ(whereY(), c.row) << c.name;
    EXPECT_EQ(int(consoleModel().attr), int(c.attr)) << c.name;
  }
}

// A PC console wraps the moment a glyph fills the last column (a VT100 would wait for the next
// glyph): 80 glyphs and a line end leave an empty line, and at the window's bottom the 80th
// glyph scrolls.
TEST_F(AnsiParserTest, AGlyphInTheLastColumnWrapsAtOnce) {
  writeAnsi(std::string(80, '-'));
  EXPECT_EQ(whereX(), 1);
  EXPECT_EQ(whereY(), 2);
  writeAnsi("\r\nnext");
  EXPECT_EQ(screenRowTrimmed(2), "");
  EXPECT_EQ(screenRowTrimmed(3), "next");
  writeAnsi("\x1b[24;1H" + std::string(79, '.') + "!");
  EXPECT_EQ(screenRowTrimmed(23), std::string(79, '.') + "!") << "the window scrolled up";
  EXPECT_EQ(screenRowTrimmed(2), "next");
  EXPECT_EQ(whereX(), 1);
  EXPECT_EQ(whereY(), 24);
}

// The title art read by this interpreter against libvterm reading the raw file: two terminals
// written apart agree on every cell the art draws. The known differences between them do not
// arise in this art: libvterm defers the wrap after column 80 where the PC wraps at once (the art
// keeps its lines to 79 columns), libvterm scrolls the whole screen where the console scrolls its
// window of rows 1..24 (the art has 21 rows), and libvterm's ED 2 leaves the cursor where the
// PC's homes it (the art homes it itself).
TEST_F(AnsiParserTest, TheTitleArtLooksAsAnotherTerminalShowsIt) {
  std::ifstream file(std::string(VEKHOLD_SOURCE_DIR) + "/game/VekHold.Ans", std::ios::binary);
  std::string art((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  ASSERT_GT(art.size(), 1000u);
  writeAnsi(art);
  VirtualTerminal terminal(Charset::cp437);
  terminal.feed(art);
  EXPECT_EQ(terminal.differencesFrom(consoleModel().callerScreen, consoleModel().cursorColumn, consoleModel().cursorRow), "")
      << terminal.dump();
  EXPECT_EQ(whereY(), 22) << "the art ends at the start of row 22";
  EXPECT_NE(screenRow(3).find("\xDB   \xDB"), std::string::npos) << "the name in block letters";
  EXPECT_EQ(foregroundAt(23, 9), 11) << "light cyan, as the art's tool wrote it";
}

}  // namespace
