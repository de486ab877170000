/*
 * Works byte by byte through upperKey, where a byte outside a..z comes back as it was.
 */
#include "base/letter_case.h"

int upperKey(int key) { return key >= 'a' && key <= 'z' ? key - 'a' + 'A' : key; }

void upperCase(std::string& s) {
  for (char& c : s) c = static_cast<char>(upperKey(static_cast<unsigned char>(c)));
}

std::string upperCopy(std::string_view s) {
  std::string copy(s);
  upperCase(copy);
  return copy;
}
