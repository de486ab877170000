// The Trading Post's questions for an amount: asked until the answer is within its limit, each
// new asking one row further down, the question ending in "[0-" + limit + "] ". Answers are
// digits only, so never negative; the limit can be (a climber whose magic is below zero), and
// is then offered as 0, which the first answer of 0 or Enter takes, instead of a question that
// no answer could ever end.
#pragma once
#include <cstdint>
#include <string>

// The value of a field of digits; 0 for an empty one.
int64_t typedNumber(const std::string& digits);

struct AmountQuestion {
  std::string text;  // up to and including "[0-"
  int colour;        // of the question; -1 keeps the colour there is
  int maxLen;        // digits the field takes
};

int64_t askAmount(const AmountQuestion& question, int64_t limit);
