#include "console/keys.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using Keys = std::vector<int>;

Keys takeAll(KeyDecoder& decoder) {
  Keys keys;
  while (keysWaiting(decoder)) keys.push_back(keysTake(decoder));
  return keys;
}

Keys decode(std::string_view bytes) {
  KeyDecoder decoder;
  keysFeed(decoder, bytes, 0);
  return takeAll(decoder);
}

std::string show(const Keys& keys) {
  std::string text = "{";
  for (size_t i = 0; i < keys.size(); ++i) text += (i ? " " : "") + std::to_string(keys[i]);
  return text + "}";
}

// The scan codes a PC keyboard reports, written out here rather than taken from keys.h so that a
// wrong constant there shows up.
constexpr int home = 71, upArrow = 72, pageUp = 73, leftArrow = 75, rightArrow = 77, end = 79,
              downArrow = 80, pageDown = 81, insert = 82, del = 83;
constexpr int f1 = 59, f2 = 60, f3 = 61, f4 = 62, f5 = 63, f6 = 64, f7 = 65, f8 = 66, f9 = 67,
              f10 = 68, f11 = 133, f12 = 134;

bool isScanCode(int key) {
  return key == 15 || (key >= f1 && key <= f10) || key == f11 || key == f12 ||
         (key >= home && key <= del && key != 74 && key != 76 && key != 78);
}

TEST(KeyDecoder, LineEndsBackspaceAndNul) {
  const struct {
    const char* name;
    std::string bytes;
    Keys keys;
  } cases[] = {
      {"CR", "\r", {13}},
      {"CR LF", "\r\n", {13}},
      {"CR NUL", std::string("\r\0", 2), {13}},
      {"lone LF", "\n", {13}},
      {"CR CR is two Enters", "\r\r", {13, 13}},
      {"LF LF is two Enters", "\n\n", {13, 13}},
      {"CR LF CR LF", "\r\n\r\n", {13, 13}},
      {"LF after a key is Enter", "a\nb", {'a', 13, 'b'}},
      {"CR, key, LF", "\ra\n", {13, 'a', 13}},
      {"CR LF LF", "\r\n\n", {13, 13}},
      {"DEL is Backspace", "\x7f", {8}},
      {"Backspace stays", "\b", {8}},
      {"NUL dropped", std::string("a\0\0b", 4), {'a', 'b'}},
      {"bytes above 127 are keys 128..255", "\x82\xff", {0x82, 0xff}},
      {"Tab and Ctrl keys", "\t\x01", {9, 1}},
  };
  for (const auto& c : cases) EXPECT_EQ(show(decode(c.bytes)), show(c.keys)) << c.name;
}

TEST(KeyDecoder, ExtendedKeysInEveryTerminalsForm) {
  const struct {
    const char* name;
    const char* bytes;
    int scan;
  } cases[] = {
      {"up CSI", "\x1b[A", upArrow},      {"down CSI", "\x1b[B", downArrow},
      {"right CSI", "\x1b[C", rightArrow}, {"left CSI", "\x1b[D", leftArrow},
      {"up SS3", "\x1bOA", upArrow},      {"down SS3", "\x1bOB", downArrow},
      {"right SS3", "\x1bOC", rightArrow}, {"left SS3", "\x1bOD", leftArrow},
      {"Home CSI H", "\x1b[H", home},     {"Home 1~", "\x1b[1~", home},
      {"Home 7~", "\x1b[7~", home},       {"Home SS3", "\x1bOH", home},
      {"End CSI F", "\x1b[F", end},       {"End 4~", "\x1b[4~", end},
      {"End 8~", "\x1b[8~", end},         {"End SS3", "\x1bOF", end},
      {"End SyncTERM K", "\x1b[K", end},  {"Insert 2~", "\x1b[2~", insert},
      {"Insert SyncTERM @", "\x1b[@", insert},
      {"Delete 3~", "\x1b[3~", del},      {"PgUp 5~", "\x1b[5~", pageUp},
      {"PgUp SyncTERM V", "\x1b[V", pageUp},
      {"PgDn 6~", "\x1b[6~", pageDown},   {"PgDn SyncTERM U", "\x1b[U", pageDown},
      {"F1 SS3", "\x1bOP", f1},           {"F2 SS3", "\x1bOQ", f2},
      {"F3 SS3", "\x1bOR", f3},           {"F4 SS3", "\x1bOS", f4},
      {"F1 11~", "\x1b[11~", f1},         {"F2 12~", "\x1b[12~", f2},
      {"F3 13~", "\x1b[13~", f3},         {"F4 14~", "\x1b[14~", f4},
      {"F1 Linux", "\x1b[[A", f1},        {"F2 Linux", "\x1b[[B", f2},
      {"F3 Linux", "\x1b[[C", f3},        {"F4 Linux", "\x1b[[D", f4},
      {"F5 Linux", "\x1b[[E", f5},        {"F5 15~", "\x1b[15~", f5},
      {"F5 SyncTERM", "\x1bOt", f5},      {"F6 17~", "\x1b[17~", f6},
      {"F7 18~", "\x1b[18~", f7},         {"F8 19~", "\x1b[19~", f8},
      {"F9 20~", "\x1b[20~", f9},         {"F10 21~", "\x1b[21~", f10},
      {"F11 23~", "\x1b[23~", f11},       {"F12 24~", "\x1b[24~", f12},
      {"Ctrl+up", "\x1b[1;5A", upArrow},  {"Shift+left", "\x1b[1;2D", leftArrow},
      {"Ctrl+Home", "\x1b[1;5H", home},   {"Ctrl+PgUp", "\x1b[5;5~", pageUp},
      {"Shift+F1", "\x1b[1;2P", f1},      {"Ctrl+F5", "\x1b[15;5~", f5},
      {"Ctrl+up SS3", "\x1bO5A", upArrow}, {"Shift+F1 SS3", "\x1bO2P", f1},
  };
  for (const auto& c : cases) {
    // The key after the sequence shows that the sequence was consumed exactly.
    Keys keys = decode(std::string(c.bytes) + "x");
    EXPECT_EQ(show(keys), show({0, c.scan, 'x'})) << c.name;
  }
}

TEST(KeyDecoder, RepliesAndUnknownSequencesGiveNoKeys) {
  const struct {
    const char* name;
    const char* bytes;
  } cases[] = {
      {"cursor position report", "\x1b[12;40R"},
      {"cursor position report, row 2", "\x1b[2;1R"},
      {"device attributes reply", "\x1b[?1;2c"},
      {"secondary device attributes reply", "\x1b[>0;95;0c"},
      {"long device attributes reply", "\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c"},
      {"unknown tilde code", "\x1b[99~"},
      {"unknown CSI final", "\x1b[X"},
      {"unknown SS3 final", "\x1bOz"},
      {"unknown Linux function key", "\x1b[[Z"},
  };
  for (const auto& c : cases) {
    Keys keys = decode(std::string(c.bytes) + "x");
    EXPECT_EQ(show(keys), show({'x'})) << c.name;
  }
}

TEST(KeyDecoder, EscFollowedByAnOrdinaryByteIsTwoKeys) {
  const struct {
    const char* name;
    std::string bytes;
    Keys keys;
  } cases[] = {
      {"Esc letter (Alt)", "\x1bx", {27, 'x'}},
      {"Esc Esc sequence", "\x1b\x1b[A", {27, 0, upArrow}},
      {"Esc CR", "\x1b\r", {27, 13}},
      {"Esc DEL", "\x1b\x7f", {27, 8}},
      {"Esc NUL", std::string("\x1b\0", 2), {27}},
      {"a control byte cuts a CSI sequence off", "\x1b[1\r", {13}},
      {"an Esc cuts a CSI sequence off", "\x1b[1\x1b[B", {0, downArrow}},
      {"a control byte after SS3", "\x1bO\r", {13}},
  };
  for (const auto& c : cases) EXPECT_EQ(show(decode(c.bytes)), show(c.keys)) << c.name;
}

TEST(KeyDecoder, LoneEscBecomesAKeyOnlyOnceTheTimeoutHasPassed) {
  KeyDecoder decoder;
  keysFeed(decoder, "\x1b", 500);
  EXPECT_FALSE(keysWaiting(decoder));
  keysTimePassed(decoder, 500 + KeyDecoder::escTimeout - 1);
  EXPECT_FALSE(keysWaiting(decoder)) << "one hundredth before the timeout";
  keysTimePassed(decoder, 500 + KeyDecoder::escTimeout);
  EXPECT_EQ(show(takeAll(decoder)), show({27}));
  keysTimePassed(decoder, 10000);
  EXPECT_FALSE(keysWaiting(decoder)) << "the Esc is reported once";
  keysFeed(decoder, "[A", 10000);
  EXPECT_EQ(show(takeAll(decoder)), show({'[', 'A'})) << "the Esc was spent";
}

TEST(KeyDecoder, SequenceSplitAcrossFeedsIsOneKey) {
  const struct {
    const char* first;
    const char* second;
    Keys keys;
  } cases[] = {
      {"\x1b", "[A", {0, upArrow}},
      {"\x1b[", "A", {0, upArrow}},
      {"\x1b[1", "5~", {0, f5}},
      {"\x1b[1;", "5A", {0, upArrow}},
      {"\x1b", "OP", {0, f1}},
      {"\x1bO", "t", {0, f5}},
      {"\x1b[", "[E", {0, f5}},
      {"\x1b[[", "A", {0, f1}},
  };
  for (const auto& c : cases) {
    KeyDecoder decoder;
    keysFeed(decoder, c.first, 100);
    EXPECT_FALSE(keysWaiting(decoder)) << c.first;
    // Later than the timeout, but no time was reported: the program was busy, not waiting.
    keysFeed(decoder, c.second, 100 + 5 * KeyDecoder::escTimeout);
    EXPECT_EQ(show(takeAll(decoder)), show(c.keys)) << c.first << " + " << c.second;
  }
}

TEST(KeyDecoder, SequenceCutOffByThePauseIsDropped) {
  KeyDecoder decoder;
  keysFeed(decoder, "\x1b[1", 0);
  keysTimePassed(decoder, KeyDecoder::escTimeout - 1);
  keysFeed(decoder, ";5", KeyDecoder::escTimeout - 1);
  keysTimePassed(decoder, KeyDecoder::escTimeout);
  EXPECT_FALSE(keysWaiting(decoder)) << "a sequence is not a lone Esc";
  EXPECT_EQ(keysDeadline(decoder), -1);
  keysFeed(decoder, "A", 50);
  EXPECT_EQ(show(takeAll(decoder)), show({'A'}));
}

TEST(KeyDecoder, OverlongSequenceIsDroppedWhole) {
  std::string overlong = "\x1b[" + std::string(3 * KeyDecoder::maxSequence, '1') + ";5A";
  KeyDecoder decoder;
  keysFeed(decoder, overlong, 0);
  EXPECT_EQ(show(takeAll(decoder)), show({}));
  EXPECT_LT(decoder.sequenceLength, KeyDecoder::maxSequence);
  keysFeed(decoder, "\x1b[Bx", 0);
  EXPECT_EQ(show(takeAll(decoder)), show({0, downArrow, 'x'})) << "the decoder recovers";

  // Cut off without a final byte, it goes when the pause shows it is over.
  keysFeed(decoder, "\x1b[" + std::string(3 * KeyDecoder::maxSequence, '2'), 100);
  keysTimePassed(decoder, 100 + KeyDecoder::escTimeout);
  keysFeed(decoder, "2~", 200);
  EXPECT_EQ(show(takeAll(decoder)), show({'2', '~'}));
}

TEST(KeyDecoder, DeadlineFollowsThePendingEsc) {
  KeyDecoder decoder;
  EXPECT_EQ(keysDeadline(decoder), -1) << "nothing pending";
  keysFeed(decoder, "ab", 30);
  EXPECT_EQ(keysDeadline(decoder), -1) << "ordinary keys";
  keysFeed(decoder, "\x1b", 40);
  EXPECT_EQ(keysDeadline(decoder), 40 + KeyDecoder::escTimeout) << "after Esc";
  keysFeed(decoder, "[1", 45);
  EXPECT_EQ(keysDeadline(decoder), 40 + KeyDecoder::escTimeout) << "counted from the Esc";
  keysTimePassed(decoder, 45);
  EXPECT_EQ(keysDeadline(decoder), 40 + KeyDecoder::escTimeout) << "before the deadline";
  keysFeed(decoder, "~", 46);
  EXPECT_EQ(keysDeadline(decoder), -1) << "sequence complete";
  keysFeed(decoder, "\x1b", 60);
  keysFeed(decoder, "\x1b", 65);
  EXPECT_EQ(keysDeadline(decoder), 65 + KeyDecoder::escTimeout) << "the second Esc starts again";
  keysTimePassed(decoder, 75);
  EXPECT_EQ(keysDeadline(decoder), -1) << "after the timeout";
  EXPECT_EQ(show(takeAll(decoder)), show({'a', 'b', 0, home, 27, 27}));
}

// Pieces the random stream is made of: whole and cut-off sequences, Telnet debris, line ends.
const char* const streamPieces[] = {
    "\x1b[A",   "\x1bOP",    "\x1b[15~",  "\x1b[1;5A", "\x1b[[E", "\x1b[12;40R",
    "\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c", "\x1b",   "\x1b[",  "\x1bO",  "\x1b[[",
    "\r\n",     "\r",        "\n",        "\x7f",      "\xff\xfb\x01",  "\xff\xff\xff\xff",
};

// A fixed-seed stream of a few hundred thousand bytes, fed in uneven pieces with time passing
// in between. Whatever arrives, every key is a byte, an extended key arrives whole, the
// sequence buffer stays in bounds and the deadline is never left behind.
TEST(KeyDecoder, RandomBytesKeepTheDecoderSound) {
  std::mt19937 random(20240611);
  auto below = [&](uint32_t n) { return static_cast<uint32_t>(random() % n); };
  KeyDecoder decoder;
  Centis now = 0;
  size_t fed = 0;
  std::string chunk;
  while (fed < 300000) {
    chunk.clear();
    for (uint32_t pieces = 1 + below(8); pieces > 0; --pieces) {
      switch (below(5)) {
        case 0: {
          std::string piece = streamPieces[below(std::size(streamPieces))];
          chunk += piece.substr(0, 1 + below(static_cast<uint32_t>(piece.size())));
          break;
        }
        case 1: chunk.append(below(40), '\xff'); break;
        case 2: chunk.append(below(8), '\0'); break;
        case 3:
          chunk += "\x1b[";
          for (uint32_t n = below(40); n > 0; --n) chunk += "0123456789;?>"[below(13)];
          break;
        default:
          for (uint32_t n = below(16); n > 0; --n) chunk += static_cast<char>(below(256));
      }
    }
    keysFeed(decoder, chunk, now);
    fed += chunk.size();
    ASSERT_LT(decoder.sequenceLength, KeyDecoder::maxSequence);
    if (below(3) == 0) {
      now += below(2 * KeyDecoder::escTimeout);
      keysTimePassed(decoder, now);
      Centis deadline = keysDeadline(decoder);
      ASSERT_TRUE(deadline == -1 || deadline > now) << "deadline " << deadline << " at " << now;
    }
    Keys keys = takeAll(decoder);
    for (size_t i = 0; i < keys.size(); ++i) {
      ASSERT_TRUE(keys[i] >= 0 && keys[i] <= 255) << "key " << keys[i];
      if (keys[i] == 0) {
        ASSERT_LT(i + 1, keys.size()) << "an extended key split across batches";
        ASSERT_TRUE(isScanCode(keys[++i])) << "scan code " << keys[i];
      }
    }
  }
}

}  // namespace
