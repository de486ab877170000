#include "host/telnet.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/telnet_bytes.h"

namespace {

constexpr char binary = 0, echo = 1, sga = 3, terminalType = 24, windowSize = 31;

std::string bytes(std::initializer_list<char> list) { return std::string(list); }
std::string command(char verb, char option) { return bytes({IAC, verb, option}); }

// Bytes as hex, so that a failure shows what went on the wire.
std::string hex(const std::string& s) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  for (unsigned char c : s) {
    if (!out.empty()) out += ' ';
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

struct Decoded {
  std::string data, replies;
};

Decoded decode(TelnetState& state, const std::string& received) {
  Decoded d;
  telnetDecode(state, received, d.data, d.replies);
  return d;
}

Decoded decodeFresh(const std::string& received) {
  TelnetState state = freshTelnetState();
  return decode(state, received);
}

TEST(TelnetDecode, DataAndEscapedIac) {
  const struct {
    const char* name;
    std::string received;
    std::string data;
  } cases[] = {
      {"plain data", "hello\r\n", "hello\r\n"},
      {"IAC IAC is one 0xFF", "a" + bytes({IAC, IAC}) + "b", "a\xff" "b"},
      {"two escaped IACs", bytes({IAC, IAC, IAC, IAC}), "\xff\xff"},
      {"negotiation in the middle of data", "ab" + command(DO, binary) + "cd", "abcd"},
      {"negotiation of an unknown option", "ab" + command(WILL, terminalType) + "cd", "abcd"},
      {"NOP and GA carry nothing", "a" + bytes({IAC, NOP}) + "b" + bytes({IAC, GA}), "ab"},
      {"subnegotiation", "a" + bytes({IAC, SB, terminalType, 0}) + "xterm" + bytes({IAC, SE}) + "b", "ab"},
      {"IAC IAC inside a subnegotiation",
       "a" + bytes({IAC, SB, windowSize, 0, IAC, IAC, 0, 24, IAC, SE}) + "b", "ab"},
      {"an SE after IAC IAC does not end it",
       bytes({IAC, SB, terminalType, IAC, IAC, SE, 'x', IAC, SE}) + "y", "y"},
      {"NUL and high bytes are data", std::string("\0\x80\xfe", 3), std::string("\0\x80\xfe", 3)},
  };
  for (const auto& c : cases) {
    Decoded d = decodeFresh(c.received);
    EXPECT_EQ(hex(d.data), hex(c.data)) << c.name;
  }
}

// What the door answers from the session the BBS set up: it echoes and suppresses go-ahead, the
// client suppresses go-ahead. Only a change of state is answered, so no two sides can loop.
TEST(TelnetDecode, AnswersNegotiation) {
  const struct {
    const char* name;
    std::string received;
    std::string replies;
  } cases[] = {
      {"DO ECHO, already on", command(DO, echo), ""},
      {"DO SGA, already on", command(DO, sga), ""},
      {"DO BINARY", command(DO, binary), command(WILL, binary)},
      {"DO BINARY twice", command(DO, binary) + command(DO, binary), command(WILL, binary)},
      {"DO of an unknown option", command(DO, terminalType), command(WONT, terminalType)},
      {"DO NAWS", command(DO, windowSize), command(WONT, windowSize)},
      {"DONT ECHO", command(DONT, echo), command(WONT, echo)},
      {"DONT ECHO twice", command(DONT, echo) + command(DONT, echo), command(WONT, echo)},
      {"DONT of an option that is off", command(DONT, binary), ""},
      {"WILL SGA, already on", command(WILL, sga), ""},
      {"WILL BINARY", command(WILL, binary), command(DO, binary)},
      {"WILL of an unknown option", command(WILL, terminalType), command(DONT, terminalType)},
      {"WILL ECHO: the door echoes", command(WILL, echo), command(DONT, echo)},
      {"WONT SGA", command(WONT, sga), command(DONT, sga)},
      {"WONT of an option that is off", command(WONT, terminalType), ""},
      {"binary on, off, on", command(DO, binary) + command(DONT, binary) + command(DO, binary),
       command(WILL, binary) + command(WONT, binary) + command(WILL, binary)},
      {"a subnegotiation is not answered", bytes({IAC, SB, terminalType, 1, IAC, SE}), ""},
      // A client that repeats a refused request (one that never reads, say) gets one answer.
      {"DO of an unknown option, again and again", command(DO, terminalType) + command(DO, terminalType) +
       command(DO, terminalType), command(WONT, terminalType)},
      {"WILL of an unknown option, again and again", command(WILL, windowSize) + command(WILL, windowSize),
       command(DONT, windowSize)},
      {"refused options are each refused once", command(DO, terminalType) + command(WILL, terminalType) +
       command(DO, windowSize) + command(DO, terminalType) + command(WILL, terminalType),
       command(WONT, terminalType) + command(DONT, terminalType) + command(WONT, windowSize)},
  };
  for (const auto& c : cases) {
    Decoded d = decodeFresh(c.received);
    EXPECT_EQ(hex(d.replies), hex(c.replies)) << c.name;
    EXPECT_EQ(hex(d.data), "") << c.name;
  }
}

TEST(TelnetDecode, SequenceSplitAcrossTwoCallsDecodesTheSame) {
  const std::string streams[] = {
      "a" + bytes({IAC, IAC}) + "b",
      "a" + command(DO, binary) + "b" + command(WILL, terminalType) + "c",
      "a" + bytes({IAC, SB, windowSize, 0, IAC, IAC, 0, 24, IAC, SE}) + "b",
      "a" + bytes({IAC, NOP}) + "b",
  };
  for (const std::string& stream : streams) {
    Decoded whole = decodeFresh(stream);
    for (size_t cut = 1; cut < stream.size(); ++cut) {
      TelnetState state = freshTelnetState();
      Decoded first = decode(state, stream.substr(0, cut));
      Decoded second = decode(state, stream.substr(cut));
      EXPECT_EQ(hex(first.data + second.data), hex(whole.data)) << hex(stream) << " cut at " << cut;
      EXPECT_EQ(hex(first.replies + second.replies), hex(whole.replies)) << hex(stream) << " cut at " << cut;
    }
  }
}

// The door asks for its session first; a client that agrees (as inetutils' telnet answers:
// DO ECHO, DO SGA, WILL SGA) is not answered again, and one that refuses echo is acknowledged.
TEST(Telnet, TheOpeningAsksForTheSessionAndAnAgreementIsNotAnswered) {
  EXPECT_EQ(hex(telnetOpening()), hex(command(WILL, echo) + command(WILL, sga) + command(DO, sga)));
  EXPECT_EQ(hex(decodeFresh(command(DO, echo) + command(DO, sga) + command(WILL, sga)).replies), "");
  EXPECT_EQ(hex(decodeFresh(command(DONT, echo) + command(DO, sga)).replies), hex(command(WONT, echo)));
}

TEST(TelnetEncode, EscapesIacAndBareCarriageReturns) {
  const struct {
    const char* name;
    std::string bytes;
    std::string wire;
  } cases[] = {
      {"plain", "abc", "abc"},
      {"empty", "", ""},
      {"0xFF doubled", "a\xff" "b", "a\xff\xff" "b"},
      {"two 0xFF", "\xff\xff", "\xff\xff\xff\xff"},
      {"CR LF untouched", "a\r\nb", "a\r\nb"},
      {"bare CR", std::string("a\rb"), std::string("a\r\0b", 4)},
      {"CR at the end", "a\r", std::string("a\r\0", 3)},
      {"CR CR LF", "\r\r\n", std::string("\r\0\r\n", 4)},
      {"lone LF untouched", "\n", "\n"},
      {"CR then 0xFF", "\r\xff", std::string("\r\0\xff\xff", 4)},
  };
  for (const auto& c : cases) {
    std::string out = "prefix";
    telnetEncode(c.bytes, out);
    EXPECT_EQ(hex(out), hex("prefix" + c.wire)) << c.name;
  }
}

TEST(Telnet, EncodedBytesDecodeBackToThemselves) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  all += "\r\r\n\xff\xff\r";
  std::string wire;
  telnetEncode(all, wire);
  Decoded d = decodeFresh(wire);
  // A bare CR travels as CR NUL; the NUL is left for the key decoder to drop.
  std::string back;
  for (size_t i = 0; i < d.data.size(); ++i) {
    back += d.data[i];
    if (d.data[i] == '\r' && i + 1 < d.data.size() && d.data[i + 1] == '\0') ++i;
  }
  EXPECT_EQ(hex(back), hex(all));
  EXPECT_EQ(d.replies, "");
}

}  // namespace
