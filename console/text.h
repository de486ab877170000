// Text helpers shared by every screen.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// n in decimal with a comma between each group of three digits from the right: 1234567 is
// "1,234,567", -1234 is "-1,234". No padding.
std::string formatThousands(int32_t n);

// Only the letters a..z change.
std::string upperCopy(std::string_view s);
void upperCase(std::string& s);
int upperKey(int key);
