#include "console/renderer.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "console/colours.h"
#include "console/console.h"
#include "console/terminal.h"
#include "testing/caller_screens.h"
#include "testing/middle_men.h"
#include "testing/vterm_check.h"

// For the names of the parameterised cases; gtest finds it beside the enum.
static void PrintTo(Charset charset, std::ostream* out) { *out << (charset == Charset::cp437 ? "cp437" : "utf8"); }

namespace {

ConsoleState& model() { return terminal().console; }

const char* charsetName(Charset charset) { return charset == Charset::cp437 ? "Cp437" : "Utf8"; }

// Whether the bytes keep to what every BBS client understands and no middle man changes: SGR 0,
// 1, 5, 30-37 and 40-47, CUP, CUU/CUD/CUF/CUB, ED 2 and EL, CR, LF only after CR, and BS as cursor
// moves, and glyphs that no terminal takes for a control.
// Empty when they do, else the first offence.
std::string wireProblem(std::string_view bytes, Charset charset) {
  size_t i = 0;
  auto offence = [&](size_t at, const std::string& what) {
    size_t from = at < 12 ? 0 : at - 12;
    return what + " at byte " + std::to_string(at) + " (..." + printable(bytes.substr(from, 24)) + "...)";
  };
  while (i < bytes.size()) {
    auto byte = static_cast<uint8_t>(bytes[i]);
    if (byte == 27) {
      size_t start = i;
      if (i + 1 >= bytes.size() || bytes[i + 1] != '[') return offence(start, "an escape that is not a CSI");
      i += 2;
      std::vector<int> params;
      std::string number;
      bool any = false;
      while (i < bytes.size() && (std::isdigit(static_cast<uint8_t>(bytes[i])) || bytes[i] == ';')) {
        any = true;
        if (bytes[i] == ';') {
          params.push_back(number.empty() ? 0 : std::stoi(number));
          number.clear();
        } else {
          number += bytes[i];
        }
        ++i;
      }
      if (any) params.push_back(number.empty() ? 0 : std::stoi(number));
      if (i >= bytes.size()) return offence(start, "an unfinished sequence");
      char final = bytes[i++];
      switch (final) {
        case 'm':
          for (int p : params)
            if (!(p == 0 || p == 1 || p == 5 || (p >= 30 && p <= 37) || (p >= 40 && p <= 47)))
              return offence(start, "SGR " + std::to_string(p));
          break;
        case 'H':
          if (params.size() > 2 || (!params.empty() && params[0] > screenRows) ||
              (params.size() == 2 && params[1] > screenColumns))
            return offence(start, "a cursor position off the screen");
          break;
        case 'A':
        case 'B':
        case 'C':
        case 'D':
          if (params.size() > 1) return offence(start, "a cursor movement with two parameters");
          break;
        case 'J':
          if (params != std::vector<int>{2}) return offence(start, "an erase other than ED 2");
          break;
        case 'K':
          if (!params.empty() && params != std::vector<int>{0}) return offence(start, "an erase other than EL 0");
          break;
        default: return offence(start, std::string("a sequence ending in '") + final + "'");
      }
      continue;
    }
    if (byte == '\n' && (i == 0 || bytes[i - 1] != '\r')) return offence(i, "a line feed not after a carriage return");
    if (byte == '\r' || byte == '\n' || byte == '\b') {
      ++i;
      continue;
    }
    if (byte < 32 || byte == 127) return offence(i, "a control byte");
    if (charset == Charset::cp437) {
      if (byte == 255) return offence(i, "byte 255");
      ++i;
      continue;
    }
    // UTF-8 has no byte 254 or 255: a relay cannot take a character for telnet's IAC.
    if (byte >= 0xFE) return offence(i, "byte " + std::to_string(byte));
    // UTF-8: a C1 control arrives as a two-byte sequence starting with 0xC2.
    if (byte == 0xC2 && i + 1 < bytes.size() && static_cast<uint8_t>(bytes[i + 1]) < 0xA0)
      return offence(i, "a C1 control");
    ++i;
  }
  return {};
}

std::string renderCaller(TerminalShadow& shadow, Charset charset) {
  std::string out;
  renderGrid(model().callerScreen, model().cursorColumn, model().cursorRow, charset, shadow, out);
  return out;
}

// Rows of text in many colours on the console, every glyph value among them.
void drawBusyScreen() {
  for (int row = 1; row <= 24; ++row) {
    gotoXY(1, row);
    for (int column = 1; column <= 79; ++column) {
      int n = row * 80 + column;
      textColor(n / 7 % 16 + (n % 23 == 0 ? 128 : 0));
      textBackground(n / 31 % 8 == 3 ? 1 : 0);
      uint8_t glyph = static_cast<uint8_t>(n * 37);
      writeChar(glyph == '\r' || glyph == '\n' || glyph == '\b' || glyph == '\a' ? '#' : glyph);
    }
  }
  textColor(colour::lightGrey);
  textBackground(colour::black);
  gotoXY(30, 10);
}

void usePen(uint8_t attr) {
  textColor(attrForeground(attr) | (attrBlink(attr) ? 128 : 0));
  textBackground(attrBackground(attr));
}

class RendererTest : public ::testing::TestWithParam<Charset> {
 protected:
  Terminal fresh;
  Charset charset() const { return GetParam(); }
};

INSTANTIATE_TEST_SUITE_P(BothCharsets, RendererTest, ::testing::Values(Charset::cp437, Charset::utf8),
                         [](const ::testing::TestParamInfo<Charset>& param) { return charsetName(param.param); });

TEST_P(RendererTest, FirstRenderClearsAnUnknownTerminalAndDrawsTheGridExactly) {
  const struct {
    const char* name;
    std::function<void()> draw;
  } cases[] = {
      {"a blank screen", [] {}},
      {"a busy screen", drawBusyScreen},
      {"blue behind most of it", [] {
         textBackground(colour::blue);
         clearScreen();
         textColor(colour::yellow);
         writeText("yellow on blue");
         setWindow(1, 20, 80, 23);
         textBackground(colour::black);
         clearScreen();
         writeText("a black panel");
       }},
      {"blinking text left in the pen", [] {
         gotoXY(5, 5);
         textColor(colour::lightRed + colour::blink);
         writeText("blink");
       }},
  };
  for (const auto& c : cases) {
    Terminal forThisCase;
    c.draw();
    VirtualTerminal terminal(charset());
    // Whatever was on the terminal before the door started, in colours the door never set.
    terminal.feed("\x1b[1;5;33;44mleft over\r\n\x1b[7mfrom the BBS\x1b[12;40Hmenu\x1b[?25l");
    TerminalShadow shadow;
    std::string out = renderCaller(shadow, charset());
    EXPECT_NE(out.find("\x1b[2J"), std::string::npos) << c.name;
    EXPECT_NE(terminal.differencesFrom(model().callerScreen, model().cursorColumn, model().cursorRow), "")
        << c.name << ": before feeding";  // the left-overs must show up as differences
    terminal.feed(out);
    EXPECT_EQ(terminal.differencesFrom(model().callerScreen, model().cursorColumn, model().cursorRow), "") << c.name;
  }
}

// The random console operations, each remembered in a log for the failure message.
class ConsoleDriver {
 public:
  explicit ConsoleDriver(unsigned seed) : rng(seed) {}

  // What the operations since the last check did that the terminal has to follow.
  struct Happened {
    bool lowerPanelScrolled = false, sentAsAScroll = false, clearedInsideAWindow = false, colourChanged = false,
         blinkWritten = false;
  } happened;
  std::vector<std::string> log;

  void step() {
    switch (pick(0, 12)) {
      case 0: randomWindow(); break;
      case 1: {
        int column = pick(1, windowWidth()), row = pick(1, windowHeight());
        gotoXY(column, row);
        note("gotoXY(" + std::to_string(column) + "," + std::to_string(row) + ")");
        break;
      }
      case 2:
      case 3:
      case 4: randomText(); break;
      case 5: {
        int colour = pick(0, 15) + (pick(0, 3) == 0 ? 128 : 0);
        textColor(colour);
        happened.colourChanged = true;
        note("textColor(" + std::to_string(colour) + ")");
        break;
      }
      case 6: {
        int colour = pick(0, 7);
        textBackground(colour);
        happened.colourChanged = true;
        note("textBackground(" + std::to_string(colour) + ")");
        break;
      }
      case 7:
        if (pick(0, 3) == 0) {
          clearScreen();
          note("clearScreen()");
        }
        break;
      case 8:
        clearToEndOfLine();
        if (model().window.left > 1 || model().window.right < screenColumns || model().window.top > 1)
          happened.clearedInsideAWindow = true;
        note("clearToEndOfLine()");
        break;
      case 9:
      case 10: {
        // Off the bottom of the window: every line end there scrolls it.
        int lines = pick(1, 4);
        gotoXY(1, windowHeight());
        for (int i = 0; i < lines; ++i) writeLine(std::string(pick(0, 20), static_cast<char>('a' + i)));
        if (model().window.top == 12 && model().window.bottom == 23) happened.lowerPanelScrolled = true;
        note("scrolled " + std::to_string(lines));
        break;
      }
      case 11:
        setWindow(1, 12, 80, 23);
        note("setWindow(lower panel)");
        break;
      case 12:
        setWindow(1, 1, 80, 24);
        note("setWindow(full window)");
        break;
    }
  }

  int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); }

 private:
  std::mt19937 rng;

  void note(std::string what) {
    log.push_back(std::move(what));
    if (log.size() > 12) log.erase(log.begin());
  }

  static int windowWidth() { return model().window.right - model().window.left + 1; }

  void randomWindow() {
    int left = pick(1, 80), right = pick(left, 80), top = pick(1, 25), bottom = pick(top, 25);
    // Row 25's last cell is one the renderer may not draw; a window reaching it would put there
    // what no terminal can be made to show (that cell is tested on its own).
    if (bottom == screenRows && right == screenColumns) --right;
    if (right < left) left = right;
    setWindow(left, top, right, bottom);
    note("setWindow(" + std::to_string(left) + "," + std::to_string(top) + "," + std::to_string(right) + "," +
         std::to_string(bottom) + ")");
  }

  void randomText() {
    std::string text;
    int length = pick(0, 3) == 0 ? pick(40, 200) : pick(1, 12);
    for (int i = 0; i < length; ++i) {
      switch (pick(0, 9)) {
        case 0: text += static_cast<char>(pick(1, 31)); break;  // CR, LF and BS among them act
        case 1: text += static_cast<char>(pick(0, 2) == 0 ? 127 : 255); break;
        case 2:
        case 3: text += static_cast<char>(pick(128, 254)); break;
        default: text += static_cast<char>(pick(32, 126));
      }
    }
    if (attrBlink(model().attr)) happened.blinkWritten = true;
    writeText(text);
    note("writeText(\"" + printable(text) + "\")");
  }
};

// Sends the bytes to the screens; whether they scrolled the terminal (a line feed in row 25).
bool sendsAScroll(CallerScreens& screens, std::string_view bytes, const std::function<size_t()>& pieceSize = {}) {
  const int before = screens.scrollsSent();
  screens.send(bytes, pieceSize);
  return screens.scrollsSent() > before;
}

// Every render goes through each middle man to a terminal that wraps late and one that wraps at
// once, fed in pieces as a connection delivers them, so that a sequence may be split anywhere.
TEST_P(RendererTest, EveryRenderOfRandomConsoleWorkShowsTheModelThroughEveryMiddleMan) {
  for (unsigned seed = 1; seed <= 30; ++seed) {
    Terminal forThisCase;
    ConsoleDriver driver(seed);
    CallerScreens screens(charset());
    TerminalShadow shadow;
    ConsoleDriver::Happened checkedAfter;
    for (int step = 0; step < 600; ++step) {
      driver.step();
      if (driver.pick(0, 2) != 0) continue;
      std::string out = renderCaller(shadow, charset());
      std::string context = std::string("seed ") + std::to_string(seed) + ", step " + std::to_string(step) +
                            ", after:\n";
      for (const std::string& what : driver.log) context += "  " + what + "\n";
      ASSERT_EQ(wireProblem(out, charset()), "") << context;
      driver.happened.sentAsAScroll =
          sendsAScroll(screens, out, [&] { return static_cast<size_t>(driver.pick(1, 64)); });
      ASSERT_EQ(screens.differencesFrom(model().callerScreen, model().cursorColumn, model().cursorRow), "")
          << context << "sent: " << printable(out);
      ASSERT_EQ(printable(renderCaller(shadow, charset())), "") << "nothing changed since: " << context;
      checkedAfter.lowerPanelScrolled |= driver.happened.lowerPanelScrolled;
      checkedAfter.sentAsAScroll |= driver.happened.sentAsAScroll;
      checkedAfter.clearedInsideAWindow |= driver.happened.clearedInsideAWindow;
      checkedAfter.colourChanged |= driver.happened.colourChanged;
      checkedAfter.blinkWritten |= driver.happened.blinkWritten;
      driver.happened = {};
    }
    // The seeds must have led through the situations the renderer is known to find hard.
    EXPECT_TRUE(checkedAfter.lowerPanelScrolled) << "seed " << seed;
    EXPECT_TRUE(checkedAfter.sentAsAScroll) << "seed " << seed;
    EXPECT_TRUE(checkedAfter.clearedInsideAWindow) << "seed " << seed;
    EXPECT_TRUE(checkedAfter.colourChanged) << "seed " << seed;
    EXPECT_TRUE(checkedAfter.blinkWritten) << "seed " << seed;
  }
}

TEST_P(RendererTest, OneChangedCellCostsOnlyAFewBytes) {
  // "The same colour" is the one the terminal's pen already holds, so no SGR is due.
  const struct {
    const char* name;
    std::function<void(const TerminalPen&)> change;
    size_t mostBytes;
  } cases[] = {
      // A cursor position (up to 8 bytes) and the glyph (up to 3 in UTF-8).
      {"a glyph in the same colour, away from the cursor", [](const TerminalPen& pen) {
         gotoXY(61, 17);
         usePen(pen.attr);
         writeChar(cellAt(model().callerScreen, 61, 17).glyph == 0xDB ? 0xB2 : 0xDB);
       }, 12},
      {"a glyph in the same colour where the cursor already is", [](const TerminalPen& pen) {
         usePen(pen.attr);
         writeChar(cellAt(model().callerScreen, model().cursorColumn, model().cursorRow).glyph == 0xDB ? 0xB2 : 0xDB);
       }, 3},
      {"a glyph rubbed out with a space", [](const TerminalPen& pen) {
         gotoXY(8, 3);
         usePen(pen.attr);
         writeChar(' ');
       }, 12},
      // The colour may take a reset and both colours: up to 14 bytes more.
      {"a glyph in another colour", [](const TerminalPen& pen) {
         gotoXY(44, 20);
         usePen(pen.attr);
         textColor((attrForeground(pen.attr) + 9) % 16 + 128);
         textBackground((attrBackground(pen.attr) + 5) % 8);
         writeChar('Q');
       }, 26},
  };
  for (const auto& c : cases) {
    Terminal forThisCase;
    drawBusyScreen();
    VirtualTerminal terminal(charset());
    TerminalShadow shadow;
    terminal.feed(renderCaller(shadow, charset()));
    ASSERT_FALSE(glyphIsBlank(cellAt(model().callerScreen, 8, 3).glyph)) << "a glyph to rub out";
    c.change(shadow.pen);
    std::string out = renderCaller(shadow, charset());
    EXPECT_LE(out.size(), c.mostBytes) << c.name << ": sent " << printable(out);
    EXPECT_GT(out.size(), 0u) << c.name << ": the change must be sent";
    terminal.feed(out);
    EXPECT_EQ(terminal.differencesFrom(model().callerScreen, model().cursorColumn, model().cursorRow), "") << c.name;
  }
}

// The cheapest steps: a cursor movement, CR LF to column 1 or a backspace where a longer sequence
// would cost more (never a line feed alone, whose column a BBS may change), and after a reset a
// CP437 client needs no colour that the reset already gave it (grey on black); today's terminals,
// whose colours after a reset differ, are given both.
TEST_P(RendererTest, TakesTheCheapestStepToEachChange) {
  const bool cp437 = charset() == Charset::cp437;
  const struct {
    const char* name;
    std::function<void()> change;
    std::string sent;
  } cases[] = {
      {"a glyph one row down", [] { gotoXY(10, 6); writeChar('Y'); }, "\x1b[B\bY"},
      {"a glyph two rows down", [] { gotoXY(10, 7); writeChar('Y'); }, "\x1b[2B\bY"},
      {"a glyph in column 1 of the next row", [] { gotoXY(1, 6); writeChar('Y'); }, "\r\nY"},
      {"a glyph just behind the cursor, and back", [] { gotoXY(8, 5); writeChar('Y'); gotoXY(14, 5); }, "\b\b\bY\x1b[5C"},
      // The cursor is put back by writing again what the two cells show, in the pen's colours.
      {"a glyph just behind the cursor, and back over it", [] { gotoXY(8, 5); writeChar('Y'); gotoXY(11, 5); },
       "\b\b\bY X"},
      {"grey on black after bright red", [] {
         gotoXY(10, 5);
         textColor(colour::lightGrey);
         writeChar('Y');
       }, cp437 ? "\b\x1b[0mY" : "\b\x1b[0;37;40mY"},
      {"bright white on black after bright red", [] {
         gotoXY(10, 5);
         textColor(colour::white);
         writeChar('Y');
       }, "\b\x1b[37mY"},
      {"blinking red on blue after bright red", [] {
         gotoXY(10, 5);
         textColor(colour::red + colour::blink);
         textBackground(colour::blue);
         writeChar('Y');
       }, "\b\x1b[0;5;31;44mY"},
  };
  for (const auto& c : cases) {
    Terminal forThisCase;
    gotoXY(10, 5);
    textColor(colour::lightRed);
    writeText("X");
    CallerScreens screens(charset());
    TerminalShadow shadow;
    screens.send(renderCaller(shadow, charset()));
    ASSERT_EQ(shadow.column, 11) << c.name;
    c.change();
    std::string out = renderCaller(shadow, charset());
    EXPECT_EQ(printable(out), printable(c.sent)) << c.name;
    screens.send(out);
    EXPECT_EQ(screens.differencesFrom(model().callerScreen, model().cursorColumn, model().cursorRow), "") << c.name;
  }
}

// Text written on a screen full of lines, the way a long log and the messages at a newcomer's entry
// run off the bottom of the full window.
void fullWindowOfLines(int top) {
  setWindow(1, top, 80, 24);
  textColor(colour::lightCyan);
  for (int row = 1; row <= 25 - top; ++row) {
    gotoXY(1, row);
    writeText(" The wind howls across ledge " + std::to_string(row) + " as you climb toward the summit.");
  }
}

void writeLinesAtTheBottom(int lines) {
  gotoXY(1, windowHeight());
  textColor(colour::yellow);
  for (int line = 1; line <= lines; ++line) {
    writeLine();
    writeText(" A new line, number " + std::to_string(line) + ".");
  }
}

// When the window's content moved up, line feeds in row 25 move it on the terminal as well, and
// only the new rows and what moved that should not have are drawn: the scroll costs a few bytes a
// line instead of the window's cells.
TEST_P(RendererTest, ContentThatMovedUpIsSentAsAScroll) {
  const struct {
    const char* name;
    std::function<void()> before, change;
    bool scrolls;
    size_t mostBytes;
  } cases[] = {
      // A move to row 25, CR LF each, each new line's text (22 bytes) with its colour and a move.
      {"one line in the full window", [] { fullWindowOfLines(1); }, [] { writeLinesAtTheBottom(1); }, true, 40},
      {"three lines in the full window", [] { fullWindowOfLines(1); }, [] { writeLinesAtTheBottom(3); }, true, 100},
      // The title row above the window moves up with it and is drawn again.
      {"two lines under a title that stays", [] {
         gotoXY(1, 1);
         textColor(colour::white);
         writeText("  Vekhold - a title row above the window");
         fullWindowOfLines(2);
       }, [] { writeLinesAtTheBottom(2); }, true, 130},
      // Row 25 below the window moves up too: it is drawn again in its place, without its last cell.
      {"a line over a filled row 25", [] {
         setWindow(1, 25, 80, 25);
         textBackground(colour::blue);
         clearScreen();
         textColor(colour::white);
         writeText(" Climbing Carl \xB3 Time Left: 60");
         textBackground(colour::black);
         fullWindowOfLines(1);
       }, [] { writeLinesAtTheBottom(1); }, true, 100},
      // A scroll of the lower panel would move the busy upper one: the cells are cheaper.
      {"a line in the lower panel under a busy upper one", [] {
         drawBusyScreen();
         setWindow(1, 12, 80, 23);
         clearScreen();
         for (int row = 1; row <= 12; ++row) {
           gotoXY(1, row);
           writeText(" Line " + std::to_string(row) + " of the lower panel");
         }
       }, [] { writeLinesAtTheBottom(1); }, false, 400},
  };
  for (const auto& c : cases) {
    Terminal forThisCase;
    c.before();
    CallerScreens screens(charset());
    TerminalShadow shadow;
    screens.send(renderCaller(shadow, charset()));
    c.change();
    std::string out = renderCaller(shadow, charset());
    EXPECT_EQ(sendsAScroll(screens, out), c.scrolls) << c.name << ": sent " << printable(out);
    EXPECT_LE(out.size(), c.mostBytes) << c.name << ": sent " << printable(out);
    EXPECT_EQ(screens.differencesFrom(model().callerScreen, model().cursorColumn, model().cursorRow), "")
        << c.name << ": sent " << printable(out);
  }
}

TEST_P(RendererTest, TheLastCellOfRow25IsNeverWritten) {
  auto filled = [](bool lastCellToo) {
    ScreenGrid grid;
    for (int row = 1; row <= screenRows; ++row)
      for (int column = 1; column <= screenColumns; ++column)
        cellAt(grid, column, row) = Cell{static_cast<uint8_t>('A' + (row + column) % 26), makeAttr(row % 16, 0)};
    if (!lastCellToo) cellAt(grid, screenColumns, screenRows) = Cell{};
    return grid;
  };
  const struct {
    const char* name;
    ScreenGrid before;  // what the terminal was brought to first
    bool renderBefore;
    ScreenGrid grid;
    int cursorColumn, cursorRow;
  } cases[] = {
      {"first render of a full screen", {}, false, filled(true), 1, 1},
      {"first render, the cursor wanted in that cell", {}, false, filled(true), 80, 25},
      {"only the last cell changed", filled(false), true, filled(true), 80, 25},
      // A clear in the colour behind most of the screen reaches the last cell too; only an
      // erase can put its own background back.
      {"a blue clear under a full row 25", {}, false, [&] {
         ScreenGrid g = filled(false);
         fillRect(g, 1, 2, 80, 24, Cell{' ', makeAttr(7, 1)});
         return g;
       }(), 1, 1},
      {"the last two rows changed", [&] {
         ScreenGrid g = filled(false);
         fillRect(g, 1, 24, 80, 25, Cell{});
         return g;
       }(), true, filled(true), 79, 25},
  };
  for (const auto& c : cases) {
    CallerScreens screens(charset());
    TerminalShadow shadow;
    std::string out;
    if (c.renderBefore) renderGrid(c.before, 1, 1, charset(), shadow, out);
    renderGrid(c.grid, c.cursorColumn, c.cursorRow, charset(), shadow, out);
    screens.send(out);
    ScreenGrid expected = c.grid;
    cellAt(expected, screenColumns, screenRows) = Cell{};
    EXPECT_EQ(screens.differencesFrom(expected, c.cursorColumn, c.cursorRow), "")
        << c.name << ": the last cell must stay blank and nothing may scroll";
    EXPECT_EQ(screens.lines[0].lateWrap->rowText(1).substr(0, 4), "CDEF") << c.name << ": row 1 kept";
  }
}

TEST_P(RendererTest, NoGlyphReachesTheWireAsAControl) {
  // Every glyph value in every blink and bright combination, first on an unknown terminal and
  // then as changes over a screen of other glyphs.
  ScreenGrid everyGlyph;
  for (int i = 0; i < 24 * 80; ++i) {
    int glyph = i % 256, variant = i / 256;
    everyGlyph.cells[i / 80][i % 80] = Cell{static_cast<uint8_t>(glyph), makeAttr(variant * 5 % 16, variant % 8,
                                                                                  variant % 2 == 1)};
  }
  ScreenGrid shifted;
  for (int i = 0; i < 24 * 80; ++i) shifted.cells[i / 80][i % 80] = everyGlyph.cells[(i + 1) / 80 % 24][(i + 1) % 80];
  const struct {
    const char* name;
    const ScreenGrid* first;
    const ScreenGrid* then;
  } cases[] = {
      {"every glyph on a fresh terminal", &everyGlyph, nullptr},
      {"every glyph as a change", &shifted, &everyGlyph},
  };
  for (const auto& c : cases) {
    TerminalShadow shadow;
    VirtualTerminal terminal(charset());
    std::string out;
    renderGrid(*c.first, 5, 5, charset(), shadow, out);
    if (c.then) {
      terminal.feed(out);
      out.clear();
      renderGrid(*c.then, 5, 5, charset(), shadow, out);
    }
    EXPECT_EQ(wireProblem(out, charset()), "") << c.name;
    terminal.feed(out);
    EXPECT_EQ(terminal.differencesFrom(c.then ? *c.then : *c.first, 5, 5), "") << c.name;
  }
}

}  // namespace
