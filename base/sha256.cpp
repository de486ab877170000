/*
 * Hashes a byte stream in 64-byte blocks and builds HMAC tags and hexadecimal text on top of that.
 * sha256Start sets the state, sha256Add compresses whole blocks and keeps the remainder as
 * pending, and sha256Finish sends the padding through sha256Add before it reads the digest from
 * the state. Compression tries the processor's instructions and falls back to the portable rounds,
 * so both must leave the same state. A finished hash has its padding mixed in and must be started
 * again before it takes another message.
 */
#include "base/sha256.h"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <cpuid.h>
#include <immintrin.h>
#define VEKHOLD_SHA_EXTENSIONS 1
#endif

namespace {

constexpr Sha256State initialState = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                      0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};

// The aligned load in blocksWithShaExtensions needs the 16-byte alignment: each group of four
// constants then starts on such a boundary.
alignas(16) constexpr uint32_t roundConstants[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
};

constexpr size_t blockSize = 64;

// n must lie in 1..31, since n = 0 would shift a 32-bit value by 32, which is undefined.
uint32_t rotateRight(uint32_t x, int n) { return x >> n | x << (32 - n); }

uint32_t bigEndianWord(const uint8_t* p) {
  return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | uint32_t{p[3]};
}

#ifdef VEKHOLD_SHA_EXTENSIONS

// The state lives in two registers as the instructions want it, ABEF and CDGH; each
// sha256rnds2 does two rounds, and msg1 and msg2 extend the message four words at a time.
__attribute__((target("sha,sse4.1,ssse3"))) void blocksWithShaExtensions(Sha256State& state, const uint8_t* blocks,
                                                                          size_t count) {
  // Reverses the bytes within each 32-bit word: the message words are big-endian, while the load
  // is little-endian.
  const __m128i byteSwap = _mm_set_epi64x(0x0c0d0e0f08090a0bULL, 0x0405060700010203ULL);
  __m128i dcba = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&state[0]));
  __m128i hgfe = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&state[4]));
  // The names list the lanes from the highest down, so loading state[0] into the lowest lane gives
  // dcba. The next four steps only regroup lanes: the align joins AB with EF, the blend CD with
  // GH.
  __m128i cdab = _mm_shuffle_epi32(dcba, 0xB1);
  __m128i efgh = _mm_shuffle_epi32(hgfe, 0x1B);
  __m128i abef = _mm_alignr_epi8(cdab, efgh, 8);
  __m128i cdgh = _mm_blend_epi16(efgh, cdab, 0xF0);
  for (; count > 0; --count, blocks += blockSize) {
    const __m128i abefBefore = abef, cdghBefore = cdgh;
    // The message words four at a time, a ring of four: each next group is made one group early,
    // while the group before it is still whole.
    __m128i words[4];
    for (int group = 0; group < 4; ++group)
      words[group] = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(blocks + 16 * group)), byteSwap);
    for (int group = 0; group < 16; ++group) {
      const __m128i current = words[group % 4];
      const __m128i message =
          _mm_add_epi32(current, _mm_load_si128(reinterpret_cast<const __m128i*>(&roundConstants[4 * group])));
      // Two rounds turn the old ABEF into the new CDGH, so the result written to cdgh is really
      // the new ABEF. The second call below swaps the roles back, and each name is right again
      // after four rounds.
      cdgh = _mm_sha256rnds2_epu32(cdgh, abef, message);
      if (group >= 3 && group <= 14) {
        __m128i& next = words[(group + 1) % 4];
        // Finishes the group that msg1 began two passes ago. In group 3, words[0] becomes
        // w[16..19]: the align picks w[9..12], the t - 7 terms, and msg2 adds the t - 2 terms. It
        // must come before the msg1 step below, which overwrites the words[(group + 3) % 4] read
        // here.
        next = _mm_sha256msg2_epu32(_mm_add_epi32(next, _mm_alignr_epi8(current, words[(group + 3) % 4], 4)), current);
      }
      // The instruction takes its two message words from the low half, so the shuffle brings the
      // upper pair down.
      abef = _mm_sha256rnds2_epu32(abef, cdgh, _mm_shuffle_epi32(message, 0x0E));
      if (group >= 1 && group <= 12) {
        __m128i& previous = words[(group + 3) % 4];
        previous = _mm_sha256msg1_epu32(previous, current);
      }
    }
    abef = _mm_add_epi32(abef, abefBefore);
    cdgh = _mm_add_epi32(cdgh, cdghBefore);
  }
  // Undoes the regrouping from the start, back to dcba and hgfe, so that state[0] is A again in
  // memory.
  __m128i feba = _mm_shuffle_epi32(abef, 0x1B);
  __m128i dchg = _mm_shuffle_epi32(cdgh, 0xB1);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(&state[0]), _mm_blend_epi16(feba, dchg, 0xF0));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(&state[4]), _mm_alignr_epi8(dchg, feba, 8));
}

// CPUID: SSSE3 and SSE4.1 in leaf 1 (ECX bits 9 and 19), the SHA extensions in leaf 7 (EBX bit 29).
bool askProcessorForSha() {
  unsigned a = 0, b = 0, c = 0, d = 0;
  if (!__get_cpuid(1, &a, &b, &c, &d) || !(c & (1u << 9)) || !(c & (1u << 19))) return false;
  return __get_cpuid_count(7, 0, &a, &b, &c, &d) && (b & (1u << 29));
}

bool processorHasSha() {
  // A local static is set once, at the first call and safely across threads, so CPUID is not asked
  // for every block.
  static const bool has = askProcessorForSha();
  return has;
}

#endif

void compress(Sha256State& state, const uint8_t* blocks, size_t count) {
  // A false return has left the state untouched, so the portable rounds can start from it.
  if (!sha256BlocksByProcessor(state, blocks, count)) sha256BlocksPortable(state, blocks, count);
}

}  // namespace

void sha256BlocksPortable(Sha256State& state, const uint8_t* blocks, size_t count) {
  for (; count > 0; --count, blocks += blockSize) {
    uint32_t w[64];
    for (int t = 0; t < 16; ++t) w[t] = bigEndianWord(blocks + 4 * t);
    // Each word mixes four earlier ones: w[16] comes from w[0], w[1], w[9] and w[14]. Sums wrap at
    // 32 bits, as the algorithm wants.
    for (int t = 16; t < 64; ++t) {
      uint32_t s0 = rotateRight(w[t - 15], 7) ^ rotateRight(w[t - 15], 18) ^ (w[t - 15] >> 3);
      uint32_t s1 = rotateRight(w[t - 2], 17) ^ rotateRight(w[t - 2], 19) ^ (w[t - 2] >> 10);
      w[t] = w[t - 16] + s0 + w[t - 7] + s1;
    }
    uint32_t a = state[0], b = state[1], c = state[2], d = state[3], e = state[4], f = state[5], g = state[6],
             h = state[7];
    for (int t = 0; t < 64; ++t) {
      uint32_t t1 = h + (rotateRight(e, 6) ^ rotateRight(e, 11) ^ rotateRight(e, 25)) + ((e & f) ^ (~e & g)) +
                    roundConstants[t] + w[t];
      uint32_t t2 = (rotateRight(a, 2) ^ rotateRight(a, 13) ^ rotateRight(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
      // The order matters: each variable is copied down before it is overwritten, and e takes d +
      // t1 while d is still the old one.
      h = g;
      g = f;
      f = e;
      e = d + t1;
      d = c;
      c = b;
      b = a;
      a = t1 + t2;
    }
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
    state[4] += e;
    state[5] += f;
    state[6] += g;
    state[7] += h;
  }
}

bool sha256BlocksByProcessor(Sha256State& state, const uint8_t* blocks, size_t count) {
#ifdef VEKHOLD_SHA_EXTENSIONS
  if (processorHasSha()) {
    blocksWithShaExtensions(state, blocks, count);
    return true;
  }
#endif
  return false;
}

void sha256Start(Sha256& hash) { hash = Sha256{initialState, {}, 0, 0}; }

void sha256Add(Sha256& hash, std::string_view bytes) {
  const uint8_t* at = reinterpret_cast<const uint8_t*>(bytes.data());
  size_t left = bytes.size();
  // Counts the padding too when sha256Finish calls in, which is why the bit length is taken before
  // that.
  hash.length += left;
  if (hash.pendingSize > 0) {
    // Fills the pending block first: with 60 bytes pending and 10 arriving, 4 complete the block
    // and 6 go on to the code below.
    size_t taken = std::min(blockSize - hash.pendingSize, left);
    std::memcpy(hash.pending.data() + hash.pendingSize, at, taken);
    hash.pendingSize += taken;
    at += taken;
    left -= taken;
    // Without this return, the code at the end would set pendingSize to 0 and lose the bytes just
    // stored.
    if (hash.pendingSize < blockSize) return;
    compress(hash.state, hash.pending.data(), 1);
    hash.pendingSize = 0;
  }
  const size_t whole = left / blockSize;
  if (whole > 0) compress(hash.state, at, whole);
  at += whole * blockSize;
  left -= whole * blockSize;
  std::memcpy(hash.pending.data(), at, left);
  hash.pendingSize = left;
}

Sha256Digest sha256Finish(Sha256& hash) {
  const uint64_t bits = hash.length * 8;
  uint8_t tail[2 * blockSize] = {0x80};
  // Pads to 8 bytes short of a block's end, leaving room for the length. With 3 bytes pending the
  // padding is 53, and 3 + 53 + 8 = 64; with 56 pending it is 64, and 56 + 64 + 8 = 128, a second
  // block. It is at least 1, so the 0x80 always fits.
  const size_t padding = (hash.pendingSize < 56 ? 56 : 120) - hash.pendingSize;
  for (int k = 0; k < 8; ++k) tail[padding + static_cast<size_t>(k)] = static_cast<uint8_t>(bits >> (56 - 8 * k));
  sha256Add(hash, std::string_view(reinterpret_cast<const char*>(tail), padding + 8));
  Sha256Digest digest;
  for (size_t k = 0; k < 8; ++k)
    for (size_t byte = 0; byte < 4; ++byte) digest[4 * k + byte] = static_cast<uint8_t>(hash.state[k] >> (24 - 8 * byte));
  return digest;
}

Sha256Digest sha256(std::string_view bytes) {
  Sha256 hash;
  sha256Start(hash);
  sha256Add(hash, bytes);
  return sha256Finish(hash);
}

Sha256Digest hmacSha256(std::string_view key, std::string_view message) {
  std::array<char, blockSize> padded{};
  // A key longer than a block is replaced by its 32-byte digest; a shorter one keeps the zeros
  // behind it, and one of exactly 64 bytes is used as it is.
  if (key.size() > blockSize) {
    Sha256Digest shortened = sha256(key);
    std::memcpy(padded.data(), shortened.data(), shortened.size());
  } else {
    std::memcpy(padded.data(), key.data(), key.size());
  }
  std::array<char, blockSize> innerPad, outerPad;
  for (size_t k = 0; k < blockSize; ++k) {
    innerPad[k] = static_cast<char>(padded[k] ^ 0x36);
    outerPad[k] = static_cast<char>(padded[k] ^ 0x5c);
  }
  Sha256 hash;
  sha256Start(hash);
  sha256Add(hash, std::string_view(innerPad.data(), blockSize));
  sha256Add(hash, message);
  const Sha256Digest inner = sha256Finish(hash);
  // The inner digest is already copied out, so the same hash object can be started again for the
  // outer pass.
  sha256Start(hash);
  sha256Add(hash, std::string_view(outerPad.data(), blockSize));
  sha256Add(hash, std::string_view(reinterpret_cast<const char*>(inner.data()), inner.size()));
  return sha256Finish(hash);
}

bool digestsEqual(const Sha256Digest& a, const Sha256Digest& b) {
  uint8_t differ = 0;
  // Gathers the differences of all 32 bytes instead of leaving at the first, so the loop's length
  // does not depend on the contents.
  for (size_t k = 0; k < a.size(); ++k) differ = static_cast<uint8_t>(differ | (a[k] ^ b[k]));
  return differ == 0;
}

std::string digestText(const Sha256Digest& digest) {
  static const char digits[] = "0123456789abcdef";
  std::string text;
  text.reserve(2 * digest.size());
  for (uint8_t byte : digest) {
    text += digits[byte >> 4];
    text += digits[byte & 0xF];
  }
  return text;
}

bool readDigestText(std::string_view text, Sha256Digest& digest) {
  if (text.size() != 2 * digest.size()) return false;
  auto value = [](char c) {
    return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
  };
  for (size_t k = 0; k < digest.size(); ++k) {
    int high = value(text[2 * k]), low = value(text[2 * k + 1]);
    if (high < 0 || low < 0) return false;
    // Writes as it goes: a bad digit later on returns false with the earlier bytes already
    // replaced, while a wrong length leaves the digest as it was. The digits \"a7\" give 10 << 4 |
    // 7 = 167.
    digest[k] = static_cast<uint8_t>(high << 4 | low);
  }
  return true;
}
