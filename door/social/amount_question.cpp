#include "door/social/amount_question.h"

#include <algorithm>

#include "console/console.h"
#include "console/line_editor.h"
#include "console/text.h"

int64_t typedNumber(const std::string& digits) {
  int64_t value = 0;
  for (char c : digits)
    if (c >= '0' && c <= '9') value = value * 10 + (c - '0');
  return value;
}

int64_t askAmount(const AmountQuestion& question, int64_t limit) {
  limit = std::max<int64_t>(limit, 0);
  for (;;) {
    writeLine();
    gotoXY(1, whereY() - 1);
    clearToEndOfLine();
    if (question.colour >= 0) textColor(question.colour);
    writeText(question.text + formatThousands(static_cast<int32_t>(std::min<int64_t>(limit, INT32_MAX))) + "] ");
    int64_t amount = typedNumber(readLine(question.maxLen, 47, 58, false, true));
    writeLine();
    if (amount <= limit) return amount;
  }
}
