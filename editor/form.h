// The form every editing screen of the editor is built from: the field labels as a field menu at
// column 4 from row 4, the values beside them at column 32, the help line on row 12. Choosing a
// label edits its value in place at column 31; Esc leaves the form, and the screen then writes
// its file. Values are text of codes 32..127 or decimal numbers typed with the digits only.
#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "data/clamped.h"

struct FormField {
  std::string label;  // "1. Sysop Name ......... :"
  char hotKey;
  int maxLen;
  bool digitsOnly;
  std::function<std::string()> value;             // as shown, and as the edit starts
  std::function<void(const std::string&)> store;  // the text as edited
};

// Runs until Esc. The menu cursor ends as 0, and is the chosen field's number while it is edited.
void runForm(const std::vector<FormField>& fields);

// A number as the form converts what was typed: leading spaces skipped, an optional sign, then
// decimal digits to the end of the text. Any other text, an empty one included, is 0.
int64_t typedNumber(std::string_view text);

// A text field over `target`, stored through `adjust` when there is one.
FormField textField(std::string label, char hotKey, int maxLen, std::string& target,
                    std::string (*adjust)(const std::string&) = nullptr);

// A number field of up to `digits` digits over `target`; what was typed is limited to `limit`
// and to the field's range.
template <class Field>
FormField numberField(std::string label, char hotKey, int digits, Field& target,
                      int64_t limit = std::numeric_limits<int64_t>::max()) {
  return {.label = std::move(label),
          .hotKey = hotKey,
          .maxLen = digits,
          .digitsOnly = true,
          .value = [&target] { return std::to_string(target); },
          .store = [&target, limit](const std::string& text) {
            target = clampTo<Field>(std::min(typedNumber(text), limit));
          }};
}
