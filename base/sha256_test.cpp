// SHA-256 against the examples of FIPS 180-4 and HMAC-SHA256 against the test cases of RFC 4231;
// the processor's rounds against the portable ones; a hash fed in pieces as one fed whole.
#include "base/sha256.h"

#include <gtest/gtest.h>

#include <random>

namespace {

std::string hex(const Sha256Digest& digest) { return digestText(digest); }

TEST(Sha256, GivesTheDigestsOfTheStandardsExamples) {
  const struct {
    const char* name;
    std::string message;
    const char* digest;
  } cases[] = {
      {"one block", "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"empty", "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"two blocks", "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {"896 bits",
       "abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrstnopqrstu",
       "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
      {"a million a", std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  // An empty message never enters the feeding loop below, so there sha256Start and sha256Finish
  // alone must give the digest.
  for (const auto& c : cases) {
    EXPECT_EQ(hex(sha256(c.message)), c.digest) << c.name;
    // Fed in uneven pieces, across the blocks' edges.
    Sha256 hash;
    sha256Start(hash);
    // The pieces run 1, 4, 13, 40, 20, 61, 83 and so on. The first four make 58 bytes, so the
    // fifth crosses the first block's edge, and a piece of 83 can complete a pending block and
    // leave a remainder in one call. substr cuts the last piece to what is left.
    for (size_t at = 0, piece = 1; at < c.message.size(); at += piece, piece = piece * 3 % 101 + 1)
      sha256Add(hash, std::string_view(c.message).substr(at, piece));
    EXPECT_EQ(hex(sha256Finish(hash)), c.digest) << c.name << " in pieces";
  }
}

TEST(Sha256, PadsEveryLengthAroundABlocksEnd) {
  // 55 bytes leave room for the length in the last block, 56 do not; the portable rounds alone
  // must agree with whatever rounds sha256() takes.
  for (size_t length : {size_t{55}, size_t{56}, size_t{63}, size_t{64}, size_t{65}, size_t{119}, size_t{120}}) {
    std::string message(length, 'x');
    // The starting state is written out because the rounds are called here without sha256Start,
    // and the constant in base/sha256.cpp is private to that file.
    Sha256State state = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    // Pads by hand, apart from sha256Finish, so that a mistake there cannot hide in both results.
    // 55 bytes become one block, 56 and 119 become two, and 120 become three.
    std::string padded = message + '\x80';
    while (padded.size() % 64 != 56) padded += '\0';
    for (int k = 7; k >= 0; --k) padded += static_cast<char>(static_cast<uint64_t>(length * 8) >> (8 * k));
    sha256BlocksPortable(state, reinterpret_cast<const uint8_t*>(padded.data()), padded.size() / 64);
    Sha256Digest digest;
    // Takes the state's words high byte first: byte 5 is state[1] shifted right by 16.
    for (size_t k = 0; k < 32; ++k) digest[k] = static_cast<uint8_t>(state[k / 4] >> (24 - 8 * (k % 4)));
    EXPECT_EQ(hex(sha256(message)), hex(digest)) << length;
  }
}

TEST(Sha256, TheProcessorsRoundsAreThePortableOnes) {
  Sha256State probe{};
  // With a count of 0 no block is read, so the null pointer is never followed and the call only
  // tells whether the instructions exist.
  if (!sha256BlocksByProcessor(probe, nullptr, 0)) GTEST_SKIP() << "this processor has no SHA instructions";
  // A fixed seed gives the same blocks on every run, so a failure can be repeated.
  std::mt19937 random(256);
  std::string blocks(64 * 40, '\0');
  for (char& c : blocks) c = static_cast<char>(random());
  // One block checks the rounds themselves; two and forty also check that the state is carried
  // from block to block.
  for (size_t count : {size_t{1}, size_t{2}, size_t{40}}) {
    // Both ways start from the same made-up state rather than the standard one; its full last word
    // brings the 32-bit wrap of the sums into play.
    Sha256State portable = {1, 2, 3, 4, 5, 6, 7, 0xFFFFFFFF}, byProcessor = portable;
    sha256BlocksPortable(portable, reinterpret_cast<const uint8_t*>(blocks.data()), count);
    ASSERT_TRUE(sha256BlocksByProcessor(byProcessor, reinterpret_cast<const uint8_t*>(blocks.data()), count));
    EXPECT_EQ(portable, byProcessor) << count;
  }
}

std::string bytesOf(int value, size_t count) { return std::string(count, static_cast<char>(value)); }

TEST(HmacSha256, GivesTheTagsOfRfc4231) {
  std::string counting;
  // The key is the 25 bytes 1 to 25, in order.
  for (int k = 1; k <= 25; ++k) counting += static_cast<char>(k);
  const struct {
    const char* name;
    std::string key, data;
    const char* tag;  // the first 128 bits only where the RFC truncates
  } cases[] = {
      {"1", bytesOf(0x0b, 20), "Hi There", "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
      {"2: a key shorter than the tag", "Jefe", "what do ya want for nothing?",
       "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
      {"3", bytesOf(0xaa, 20), bytesOf(0xdd, 50), "773ea91e36800e46854db8ebd09181a72959098b3ef8c122d9635514ced565fe"},
      {"4", counting, bytesOf(0xcd, 50), "82558a389a443c0ea4cc819899f2083a85f0faa3e578f8077a2e3ff46729665b"},
      {"5: truncated", bytesOf(0x0c, 20), "Test With Truncation", "a3b6167473100ee06e0c796c2955552b"},
      {"6: a key larger than a block", bytesOf(0xaa, 131), "Test Using Larger Than Block-Size Key - Hash Key First",
       "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
      {"7: key and data larger than a block", bytesOf(0xaa, 131),
       "This is a test using a larger than block-size key and a larger than block-size data. The key needs to be "
       "hashed before being used by the HMAC algorithm.",
       "9b09ffa71b942fcb27635fbcd5b0e944bfdc63644f0713938a7f51535c3a35e2"},
  };
  for (const auto& c : cases) {
    const std::string tag = hex(hmacSha256(c.key, c.data));
    // Compares only as many digits as the expected tag has: 32 for the truncated case, 64 for the
    // others.
    EXPECT_EQ(tag.substr(0, std::string_view(c.tag).size()), c.tag) << c.name;
  }
}

TEST(Sha256, DigestsCompareAndReadBackAsText) {
  const Sha256Digest one = sha256("one"), other = sha256("other");
  EXPECT_TRUE(digestsEqual(one, sha256("one")));
  EXPECT_FALSE(digestsEqual(one, other));
  Sha256Digest last = one;
  // Flips one bit of the last byte, so a comparison that stopped short of the end would wrongly
  // call the two equal.
  last[31] ^= 1;
  EXPECT_FALSE(digestsEqual(one, last));
  Sha256Digest read{};
  ASSERT_TRUE(readDigestText(digestText(one), read));
  EXPECT_EQ(read, one);
  std::string upper = digestText(one);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_TRUE(readDigestText(upper, read));
  // 63 digits fail on length alone. The next check restores the length to 64 but ends in a letter
  // past f, so it reaches the digit test.
  EXPECT_FALSE(readDigestText(digestText(one).substr(1), read));
  EXPECT_FALSE(readDigestText(digestText(one).substr(1) + "g", read));
}

}  // namespace
