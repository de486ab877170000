#include "data/climber_titles.h"

#include <limits>

namespace {

const struct {
  int64_t from;
  const char* title;
} powerTitles[climberTitleCount] = {
    {12000000, "Full God"}, {6500000, "Demi God"}, {3400000, "Almighty"}, {2000000, "Mighty"},
    {1200000, "Powerful"},  {600000, "Evil"},      {340000, "Dangerous"}, {215000, "Nasty"},
    {145000, "Harmful"},    {90000, "Petty"},      {50000, "Gentle"},     {20000, "Harmless"},
    {6000, "Weakling"},     {std::numeric_limits<int64_t>::min(), "Neophyte"},
};

}  // namespace

int64_t climberPower(int32_t life, int32_t magic) { return static_cast<int64_t>(life / 2) + magic; }

std::string powerTitle(int64_t power) {
  for (const auto& t : powerTitles)
    if (power >= t.from) return t.title;
  return "Neophyte";
}

int titleRank(std::string_view title) {
  for (int rank = 0; rank < climberTitleCount; ++rank)
    if (title == powerTitles[rank].title) return rank;
  return -1;
}

const char* titleOfRank(int rank) {
  return rank >= 0 && rank < climberTitleCount ? powerTitles[rank].title : "Neophyte";
}
