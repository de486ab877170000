#include "data/league_crc32.h"

#include <array>

namespace {

// Eight tables, so that the loop takes eight bytes a step ("slicing by eight"): a hub reads every
// member's packet each night, and the plain byte-at-a-time loop cost as much as reading them.
using CrcTables = std::array<std::array<uint32_t, 256>, 8>;

constexpr CrcTables makeCrcTables() {
  CrcTables tables{};
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t c = n;
    for (int bit = 0; bit < 8; ++bit) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    tables[0][n] = c;
  }
  for (uint32_t n = 0; n < 256; ++n)
    for (size_t t = 1; t < 8; ++t) tables[t][n] = (tables[t - 1][n] >> 8) ^ tables[0][tables[t - 1][n] & 0xFF];
  return tables;
}

constexpr CrcTables crcTables = makeCrcTables();

uint32_t byteAt(std::string_view bytes, size_t at) { return static_cast<uint8_t>(bytes[at]); }

}  // namespace

uint32_t leagueCrc32More(uint32_t crc, std::string_view bytes) {
  uint32_t c = ~crc;
  size_t at = 0;
  for (; at + 8 <= bytes.size(); at += 8) {
    uint32_t low = c ^ (byteAt(bytes, at) | byteAt(bytes, at + 1) << 8 | byteAt(bytes, at + 2) << 16 |
                        byteAt(bytes, at + 3) << 24);
    uint32_t high = byteAt(bytes, at + 4) | byteAt(bytes, at + 5) << 8 | byteAt(bytes, at + 6) << 16 |
                    byteAt(bytes, at + 7) << 24;
    c = crcTables[7][low & 0xFF] ^ crcTables[6][(low >> 8) & 0xFF] ^ crcTables[5][(low >> 16) & 0xFF] ^
        crcTables[4][low >> 24] ^ crcTables[3][high & 0xFF] ^ crcTables[2][(high >> 8) & 0xFF] ^
        crcTables[1][(high >> 16) & 0xFF] ^ crcTables[0][high >> 24];
  }
  for (; at < bytes.size(); ++at) c = crcTables[0][(c ^ byteAt(bytes, at)) & 0xFF] ^ (c >> 8);
  return ~c;
}

uint32_t leagueCrc32(std::string_view bytes) { return leagueCrc32More(0, bytes); }

std::string crc32Text(uint32_t crc) {
  static const char digits[] = "0123456789ABCDEF";
  std::string text(8, '0');
  for (int k = 7; k >= 0; --k, crc >>= 4) text[static_cast<size_t>(k)] = digits[crc & 0xF];
  return text;
}

bool readCrc32Text(std::string_view text, uint32_t& crc) {
  if (text.size() != 8) return false;
  crc = 0;
  for (char c : text) {
    int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    if (digit < 0) return false;
    crc = crc << 4 | static_cast<uint32_t>(digit);
  }
  return true;
}
