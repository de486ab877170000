#include "data/record_layout.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// One field of every kind a record can hold.
struct Sample {
  uint8_t byte = 0;
  int8_t small = 0;
  char flag = 'N';
  uint16_t word = 0;
  int16_t count = 0;
  int32_t amount = 0;
  uint8_t codes[3] = {};
  int16_t counts[2] = {};
  std::string name;
  std::array<std::string, 2> lines;

  bool operator==(const Sample&) const = default;
};

constexpr size_t sampleSize = 32;
constexpr RecordField<Sample> sampleLayout[] = {
    fieldAt<&Sample::byte>(0),
    fieldAt<&Sample::small>(1),
    fieldAt<&Sample::flag>(2),
    fieldAt<&Sample::word>(3),
    fieldAt<&Sample::count>(5),
    fieldAt<&Sample::amount>(7),
    fieldAt<&Sample::codes>(11),
    fieldAt<&Sample::counts>(14),
    textAt<&Sample::name>(18, 5),
    textAt<&Sample::lines>(24, 3),
};
static_assert(fieldsTile(sampleLayout, sampleSize));

// Each field's width follows from its type, and a table that leaves a byte out, covers one twice
// or ends short of the record does not tile it.
constexpr RecordField<Sample> withAGap[] = {fieldAt<&Sample::byte>(0), fieldAt<&Sample::flag>(2)};
constexpr RecordField<Sample> withAnOverlap[] = {fieldAt<&Sample::word>(0), fieldAt<&Sample::byte>(1)};
constexpr RecordField<Sample> endingShort[] = {fieldAt<&Sample::amount>(0)};
constexpr RecordField<Sample> outOfOrder[] = {fieldAt<&Sample::small>(1), fieldAt<&Sample::byte>(0)};
static_assert(fieldsTile(withAGap, 3) == false && fieldsTile(withAGap, 2) == false);
static_assert(fieldsTile(withAnOverlap, 3) == false);
static_assert(fieldsTile(endingShort, 5) == false && fieldsTile(endingShort, 4));
static_assert(fieldsTile(outOfOrder, 2) == false);

TEST(RecordLayout, EveryKindOfFieldAtItsExtremes) {
  const struct {
    const char* name;
    Sample sample;
    std::string bytes;
  } cases[] = {
      {"the lowest values",
       {0, INT8_MIN, '\0', 0, INT16_MIN, INT32_MIN, {0, 0, 0}, {INT16_MIN, 0}, "", {"", ""}},
       std::string("\x00\x80\x00" "\x00\x00" "\x00\x80" "\x00\x00\x00\x80" "\x00\x00\x00" "\x00\x80\x00\x00"
                   "\x00\x00\x00\x00\x00\x00" "\x00\x00\x00\x00" "\x00\x00\x00\x00",
                   32)},
      {"the highest values, texts filling their capacity",
       {UINT8_MAX, INT8_MAX, '\xFF', UINT16_MAX, INT16_MAX, INT32_MAX, {255, 1, 255}, {INT16_MAX, -1}, "Hello",
        {"abc", "xyz"}},
       std::string("\xFF\x7F\xFF" "\xFF\xFF" "\xFF\x7F" "\xFF\xFF\xFF\x7F" "\xFF\x01\xFF" "\xFF\x7F\xFF\xFF"
                   "\x05Hello" "\x03" "abc" "\x03xyz",
                   32)},
      {"byte order and texts shorter than their capacity",
       {0x12, -2, 'Y', 0x3456, -0x1234, 0x789ABCDE, {7, 8, 9}, {0x0102, -0x0102}, "Al", {"", "q"}},
       std::string("\x12\xFE" "Y" "\x56\x34" "\xCC\xED" "\xDE\xBC\x9A\x78" "\x07\x08\x09" "\x02\x01\xFE\xFE"
                   "\x02" "Al\x00\x00\x00" "\x00\x00\x00\x00" "\x01q\x00\x00",
                   32)},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(c.bytes.size(), sampleSize) << c.name;
    EXPECT_EQ(encodeRecord(sampleLayout, c.sample), c.bytes) << c.name;
    EXPECT_EQ(decodeRecord(sampleLayout, c.bytes), c.sample) << c.name;
  }
}

TEST(RecordLayout, TextLongerThanItsCapacityIsCut) {
  Sample sample;
  sample.name = "Hello, world";
  sample.lines = {"abcd", std::string(300, 'z')};
  std::string r = encodeRecord(sampleLayout, sample);
  EXPECT_EQ(r.substr(18, 14), std::string("\x05Hello" "\x03" "abc" "\x03zzz", 14));
  Sample read = decodeRecord(sampleLayout, r);
  EXPECT_EQ(read.name, "Hello");
  EXPECT_EQ(read.lines[0], "abc");
  EXPECT_EQ(read.lines[1], "zzz");
}

// A record encoded into a buffer that held something else comes out as it does on its own: the
// bytes behind a text are zero, not what was there, and nothing outside the record changes.
TEST(RecordLayout, EncodedIntoABufferEveryByteOfTheRecordIsWrittenAndNoOther) {
  Sample sample;
  sample.amount = 5;
  sample.name = "Al";
  sample.lines = {"", "q"};
  std::string buffer(sampleSize + 8, '\xAA');
  encodeRecord(sampleLayout, sample, std::span(buffer).subspan(4, sampleSize));
  EXPECT_EQ(buffer.substr(0, 4), std::string(4, '\xAA'));
  EXPECT_EQ(buffer.substr(4, sampleSize), encodeRecord(sampleLayout, sample));
  EXPECT_EQ(buffer.substr(4 + sampleSize), std::string(4, '\xAA'));
  EXPECT_EQ(decodeRecord(sampleLayout, std::string_view(buffer).substr(4, sampleSize)), sample);
}

TEST(RecordLayout, ADamagedLengthByteReadsNoMoreThanItsCapacity) {
  Sample sample;
  sample.name = "Hello";
  sample.lines = {"abc", "xyz"};
  std::string r = encodeRecord(sampleLayout, sample);
  r[24] = '\x09';  // the first line claims 9 bytes of its 3; the next line's bytes are not its own
  r[18] = '\xFF';
  Sample read = decodeRecord(sampleLayout, r);
  EXPECT_EQ(read.name, "Hello");
  EXPECT_EQ(read.lines[0], "abc");
  EXPECT_EQ(read.lines[1], "xyz");
}

}  // namespace
