// SHA-256 (FIPS 180-4) and HMAC-SHA256 (RFC 2104), which the league's packets are signed with:
// a system proves that it wrote a packet by a key it shares with the hub alone. The hash takes
// the processor's own SHA instructions where it has them (x86's SHA extensions), since a hub
// hashes every byte every member sends; the portable rounds give the same digest everywhere else.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

using Sha256Digest = std::array<uint8_t, 32>;
using Sha256State = std::array<uint32_t, 8>;

// A hash fed piece by piece.
struct Sha256 {
  Sha256State state{};
  std::array<uint8_t, 64> pending{};  // the start of a block not yet whole
  size_t pendingSize = 0;
  uint64_t length = 0;  // bytes taken in
};
void sha256Start(Sha256& hash);
void sha256Add(Sha256& hash, std::string_view bytes);
Sha256Digest sha256Finish(Sha256& hash);

Sha256Digest sha256(std::string_view bytes);
Sha256Digest hmacSha256(std::string_view key, std::string_view message);

// Whether two digests are equal, in a time that does not tell where they differ first.
bool digestsEqual(const Sha256Digest& a, const Sha256Digest& b);

// 64 lower-case hexadecimal digits, and back (either case); false unless exactly that.
std::string digestText(const Sha256Digest& digest);
bool readDigestText(std::string_view text, Sha256Digest& digest);

// The rounds over whole 64-byte blocks, each way, for the tests that hold one against the other.
void sha256BlocksPortable(Sha256State& state, const uint8_t* blocks, size_t count);
// False, doing nothing, where the processor has no SHA instructions.
bool sha256BlocksByProcessor(Sha256State& state, const uint8_t* blocks, size_t count);
