#include "console/pager.h"

#include <gtest/gtest.h>

namespace {

// The lines after which a listing of `lines` lines asks, counting one line at a time.
std::vector<int> turnsOver(int lines, Pager pager, int stopAskingAfter = 0) {
  std::vector<int> turns;
  for (int line = 1; line <= lines; ++line) {
    ++pager.lines;
    if (turnPage(pager)) turns.push_back(line);
    if (line == stopAskingAfter) pager.asking = false;
  }
  return turns;
}

TEST(Pager, AsksAfterEveryFullPageAndNeverOnceToldToGoOn) {
  const struct {
    const char* name;
    int lines;
    Pager pager;
    int stopAskingAfter;
    std::vector<int> turns;
  } cases[] = {
      {"less than a page", 22, {}, 0, {}},
      {"exactly a page", 23, {}, 0, {23}},
      {"every page, each counted from 0", 70, {}, 0, {23, 46, 69}},
      {"a count that starts at the rows already shown", 30, {.lines = 4}, 0, {19}},
      {"no more asking after Continue", 70, {}, 30, {23}},
      {"a pager told to go on from the start", 70, {.asking = false}, 0, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(turnsOver(c.lines, c.pager, c.stopAskingAfter), c.turns) << c.name;
}

}  // namespace
