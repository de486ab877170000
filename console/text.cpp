#include "console/text.h"

std::string formatThousands(int32_t n) {
  int64_t magnitude = n < 0 ? -static_cast<int64_t>(n) : n;
  std::string digits = std::to_string(magnitude);
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return n < 0 ? "-" + out : out;
}

int upperKey(int key) { return key >= 'a' && key <= 'z' ? key - 'a' + 'A' : key; }

void upperCase(std::string& s) {
  for (char& c : s) c = static_cast<char>(upperKey(static_cast<unsigned char>(c)));
}

std::string upperCopy(std::string_view s) {
  std::string copy(s);
  upperCase(copy);
  return copy;
}
