// Text helpers shared by every screen.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// n in decimal with a comma between each group of three digits from the right: 1234567 is
// "1,234,567", -1234 is "-1,234". No padding.
std::string formatThousands(int32_t n);

// Padded with spaces to `width` columns, before the text or after it; a longer text is kept
// whole.
std::string rightAligned(std::string_view text, size_t width);
std::string leftAligned(std::string_view text, size_t width);
