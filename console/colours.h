// The 16 colours of the PC text palette, numbered as textColor and textBackground take them.
// A text colour plus `blink` blinks; a background is one of the first eight.
#pragma once

namespace colour {

constexpr int black = 0;
constexpr int blue = 1;
constexpr int green = 2;
constexpr int cyan = 3;
constexpr int red = 4;
constexpr int magenta = 5;
constexpr int brown = 6;
constexpr int lightGrey = 7;
constexpr int darkGrey = 8;
constexpr int lightBlue = 9;
constexpr int lightGreen = 10;
constexpr int lightCyan = 11;
constexpr int lightRed = 12;
constexpr int lightMagenta = 13;
constexpr int yellow = 14;
constexpr int white = 15;

constexpr int blink = 128;

}  // namespace colour
