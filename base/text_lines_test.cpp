#include "base/text_lines.h"

#include <gtest/gtest.h>

TEST(TextLines, SplitAtEitherLineEnd) {
  const struct {
    const char* text;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {}},
      {"one", {"one"}},
      {"one\r\ntwo\r\n", {"one", "two"}},
      {"one\ntwo", {"one", "two"}},  // a sysop's editor left LF alone, and no end to the last line
      {"one\r\n\r\n\nfour\r\n", {"one", "", "", "four"}},
      {"\r\n", {""}},
      {"a\rb\r\r\n", {"a\rb\r"}},  // only the CR before the LF is the line end's
  };
  for (const auto& c : cases) EXPECT_EQ(textLines(c.text), c.lines) << testing::PrintToString(std::string(c.text));
}

TEST(TextLines, DosLinesEndEveryLineInCrLf) {
  EXPECT_EQ(dosLines({}), "");
  EXPECT_EQ(dosLines({"one", "", "three"}), "one\r\n\r\nthree\r\n");
  EXPECT_EQ(textLines(dosLines({"one", "", "three"})), (std::vector<std::string>{"one", "", "three"}));
}
