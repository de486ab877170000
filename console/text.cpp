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

std::string rightAligned(std::string_view text, size_t width) {
  std::string out(text.size() < width ? width - text.size() : 0, ' ');
  return out.append(text);
}

std::string leftAligned(std::string_view text, size_t width) {
  std::string out(text);
  if (out.size() < width) out.append(width - out.size(), ' ');
  return out;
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
