#include "console/coded_text.h"

#include <gtest/gtest.h>

#include "console/colours.h"
#include "console/console.h"
#include "console/input.h"
#include "testing/session_harness.h"

namespace {

struct Printed {
  bool stopped;
  int column, row;
};

Printed print(const char* text, Script script = {}) {
  Printed p{};
  runOnConsole(script, [&] {
    textColor(colour::lightGrey);
    p.stopped = writeCodedLine(text);
    p.column = whereX();
    p.row = whereY();
  });
  return p;
}

TEST(WriteCodedLine, CodesSetTheColourOfWhatFollows) {
  Printed p = print(R"(ab\LGcd\wh ef)");
  EXPECT_FALSE(p.stopped);
  EXPECT_EQ(screenRowTrimmed(1), "abcd ef");
  EXPECT_EQ(foregroundAt(1, 1), 7);
  EXPECT_EQ(foregroundAt(3, 1), 10);
  EXPECT_EQ(foregroundAt(5, 1), 15);
  EXPECT_EQ(foregroundAt(7, 1), 15);
  EXPECT_EQ(p.row, 2) << "the line end came with the last character";
  EXPECT_EQ(p.column, 1);
}

TEST(CodedColour, EveryCodeNamesItsColourInEitherCase) {
  const struct {
    const char* code;
    int colour;
  } cases[] = {
      {"bl", 1},  {"gr", 2},  {"cy", 3},  {"rd", 4},  {"mg", 5},  {"br", 6},  {"gy", 7},  {"dg", 8},
      {"lb", 9},  {"lg", 10}, {"lc", 11}, {"lr", 12}, {"lm", 13}, {"ye", 14}, {"wh", 15},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(codedColour(c.code[0], c.code[1]), c.colour) << c.code;
    EXPECT_EQ(codedColour(c.code[0] - 32, c.code[1] - 32), c.colour) << c.code << " upper-cased";
    EXPECT_EQ(codedColour(c.code[0], c.code[1] - 32), c.colour) << c.code << " mixed";
  }
  for (const char* other : {"ly", "bb", "gg", "cc", "rr", "mm", "dd", "yy", "ww", "no", "\\l"})
    EXPECT_EQ(codedColour(other[0], other[1]), -1) << other;
}

TEST(WriteCodedLine, UnknownAndCutOffCodes) {
  const struct {
    const char* text;
    const char* shown;
    bool lineEnd;
  } cases[] = {
      {R"(a\bib)", "ab", true},   // a pair of a known family that is no colour prints nothing
      {R"(a\nob)", "aob", true},  // an unknown family drops only the backslash and its letter
      {R"(a\q)", "a", false},
      {R"(a\)", "a", false},
      {R"(a\l)", "a", false},
      {R"(ab\lc)", "ab", false},  // ends in a code: the cursor stays on the row
      {"", "", true},
  };
  for (const auto& c : cases) {
    Printed p = print(c.text);
    EXPECT_EQ(screenRowTrimmed(1), c.shown) << c.text;
    EXPECT_EQ(p.row == 2, c.lineEnd) << c.text;
    EXPECT_FALSE(p.stopped) << c.text;
  }
  print(R"(a\bib)");
  EXPECT_EQ(foregroundAt(2, 1), 7) << "the colour is unchanged";
}

TEST(WriteCodedLine, AKeyStopsItAndIsTaken) {
  int next = 0;
  Script script;
  script.typeAhead("x").keys("y");
  runOnConsole(script, [&] {
    EXPECT_TRUE(writeCodedLine("a long line that the caller cuts short"));
    EXPECT_EQ(whereY(), 2);
    next = readKey();
  });
  EXPECT_EQ(screenRowTrimmed(1), "a");
  EXPECT_EQ(next, 'y') << "the key that stopped it is not seen by the next prompt";
}

}  // namespace
