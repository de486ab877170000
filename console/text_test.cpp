#include "console/text.h"

#include <gtest/gtest.h>

#include <climits>

TEST(FormatThousands, GroupsDigitsFromTheRight) {
  const struct {
    int32_t n;
    const char* text;
  } cases[] = {
      {0, "0"},           {999, "999"},           {1000, "1,000"},           {241000, "241,000"},
      {-1234, "-1,234"},  {-123, "-123"},         {-123456, "-123,456"},     {2147483647, "2,147,483,647"},
      {INT32_MIN, "-2,147,483,648"}, {100000, "100,000"}, {1000000, "1,000,000"},
  };
  for (const auto& c : cases) EXPECT_EQ(formatThousands(c.n), c.text) << c.n;
}
