#include "data/league_crc32.h"

#include <array>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <cpuid.h>
#include <immintrin.h>
#define VEKHOLD_CARRYLESS_CRC 1
#endif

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

#ifdef VEKHOLD_CARRYLESS_CRC

// The CRC folded 64 bytes a step by carry-less multiplication (PCLMULQDQ), as zlib and the Linux
// kernel compute it where the processor can: the same CRC, several times faster than the tables.
// The constants are x^n mod P for the distances folded over (64 and 16 bytes, then 128 bits to
// 64, and the Barrett reduction to 32), bit-reflected as the CRC is. Takes the running register
// (not inverted) and whole 16-byte blocks, at least four; gives the register.
#define VEKHOLD_CARRYLESS __attribute__((target("pclmul,sse4.1")))

VEKHOLD_CARRYLESS inline __m128i load(const uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }

// x folded over the distance k stands for, onto the block `next` there.
VEKHOLD_CARRYLESS inline __m128i fold(__m128i x, __m128i k, __m128i next) {
  return _mm_xor_si128(_mm_xor_si128(_mm_clmulepi64_si128(x, k, 0x11), _mm_clmulepi64_si128(x, k, 0x00)), next);
}

VEKHOLD_CARRYLESS uint32_t foldBlocks(uint32_t crc, const uint8_t* at, size_t length) {
  alignas(16) static const uint64_t fold64[] = {0x0154442bd4, 0x01c6e41596};
  alignas(16) static const uint64_t fold16[] = {0x01751997d0, 0x00ccaa009e};
  alignas(16) static const uint64_t fold8[] = {0x0163cd6124, 0x0000000000};
  alignas(16) static const uint64_t barrett[] = {0x01db710641, 0x01f7011641};
  __m128i x1 = _mm_xor_si128(load(at), _mm_cvtsi32_si128(static_cast<int>(crc)));
  __m128i x2 = load(at + 16), x3 = load(at + 32), x4 = load(at + 48);
  at += 64;
  length -= 64;
  __m128i k = _mm_load_si128(reinterpret_cast<const __m128i*>(fold64));
  for (; length >= 64; at += 64, length -= 64) {
    x1 = fold(x1, k, load(at));
    x2 = fold(x2, k, load(at + 16));
    x3 = fold(x3, k, load(at + 32));
    x4 = fold(x4, k, load(at + 48));
  }
  k = _mm_load_si128(reinterpret_cast<const __m128i*>(fold16));
  x1 = fold(fold(fold(x1, k, x2), k, x3), k, x4);
  for (; length >= 16; at += 16, length -= 16) x1 = fold(x1, k, load(at));
  // 128 bits to 64, then Barrett's reduction to the 32 of the register.
  const __m128i low32 = _mm_setr_epi32(~0, 0, ~0, 0);
  x1 = _mm_xor_si128(_mm_srli_si128(x1, 8), _mm_clmulepi64_si128(x1, k, 0x10));
  k = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(fold8));
  x1 = _mm_xor_si128(_mm_clmulepi64_si128(_mm_and_si128(x1, low32), k, 0x00), _mm_srli_si128(x1, 4));
  k = _mm_load_si128(reinterpret_cast<const __m128i*>(barrett));
  __m128i x2b = _mm_clmulepi64_si128(_mm_and_si128(x1, low32), k, 0x10);
  x2b = _mm_clmulepi64_si128(_mm_and_si128(x2b, low32), k, 0x00);
  return static_cast<uint32_t>(_mm_extract_epi32(_mm_xor_si128(x1, x2b), 1));
}

// CPUID leaf 1: PCLMULQDQ is ECX bit 1, SSE4.1 bit 19.
bool processorMultipliesCarryless() {
  static const bool has = [] {
    unsigned a = 0, b = 0, c = 0, d = 0;
    return __get_cpuid(1, &a, &b, &c, &d) && (c & (1u << 1)) && (c & (1u << 19));
  }();
  return has;
}

#endif

}  // namespace

uint32_t leagueCrc32More(uint32_t crc, std::string_view bytes) {
#ifdef VEKHOLD_CARRYLESS_CRC
  if (bytes.size() >= 64 && processorMultipliesCarryless()) {
    const size_t folded = bytes.size() & ~size_t{15};
    const uint32_t c = foldBlocks(~crc, reinterpret_cast<const uint8_t*>(bytes.data()), folded);
    return leagueCrc32ByTables(~c, bytes.substr(folded));
  }
#endif
  return leagueCrc32ByTables(crc, bytes);
}

uint32_t leagueCrc32ByTables(uint32_t crc, std::string_view bytes) {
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
