// Code page 437, the character set of the game's screen, and how its glyphs travel: as Unicode
// for today's terminals, or as CP437 bytes for BBS clients. Either way a glyph never leaves as a
// control byte: the control-range glyphs (1..31, 127) go to a CP437 client as look-alikes.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// Glyphs a PC shows as an empty cell: only their background is visible.
inline bool glyphIsBlank(uint8_t glyph) { return glyph == ' ' || glyph == 0 || glyph == 255; }

char32_t cp437ToUnicode(uint8_t glyph);

// The byte a CP437 client is sent for the glyph: never below 32, never 127 or 255.
uint8_t cp437WireByte(uint8_t glyph);

// The text as a CP437 client is shown it: every byte a terminal would take as a control (a name
// from a hand-edited file may hold one) replaced by its look-alike.
std::string cp437Glyphs(std::string_view text);

// Appends the glyph as UTF-8 (blank glyphs as a space, control-range glyphs as their pictures).
void appendUtf8Glyph(std::string& out, uint8_t glyph);
void appendUtf8(std::string& out, char32_t codepoint);
