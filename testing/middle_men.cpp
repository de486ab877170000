/*
 * Replays the door's output as a relay or terminal layer would alter it, and checks the output
 * against the rules that let it survive this. MiddleMan::pass either widens line feeds or escapes
 * the send for telnet and has its TelnetReader take it apart again. The escaping looks at one send
 * alone, while the reader keeps its state between sends, so one MiddleMan must get all sends of a
 * connection in order.
 */
#include "testing/middle_men.h"

#include <cstdio>

#include "testing/telnet_bytes.h"

namespace {

// A line feed that already follows a carriage return gets another: CR LF becomes CR CR LF.
std::string lfToCrLf(std::string_view bytes) {
  std::string out;
  for (char c : bytes) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

}  // namespace

std::string telnetEscaped(std::string_view bytes) {
  std::string out;
  for (size_t i = 0; i < bytes.size(); ++i) {
    out += bytes[i];
    if (bytes[i] == IAC) out += IAC;
    // A CR that ends the send gets its NUL even if the next send begins with LF, so a CR LF split
    // over two sends arrives as CR NUL LF.
    if (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n')) out += '\0';
  }
  return out;
}

std::string TelnetReader::take(std::string_view bytes) {
  std::string data;
  for (char c : bytes) {
    switch (state) {
      case State::data:
        if (c == IAC) state = State::iac;
        else if (!(afterCr && c == '\0') || keepNulAfterCr) data += c;
        // Set from every data byte, so only the NUL directly after a CR is dropped: CR NUL NUL
        // leaves CR NUL.
        afterCr = c == '\r';
        break;
      case State::iac:
        if (c == IAC) data += c;
        // Bytes 251 to 254 are followed by an option byte, which is skipped as well; other
        // commands end here. The cast matters where char is signed, as 251 would be negative.
        state = c == IAC ? State::data : c == SB ? State::subnegotiation
                : static_cast<uint8_t>(c) >= 251 ? State::option : State::data;
        break;
      case State::option: state = State::data; break;
      case State::subnegotiation:
        if (c == IAC) state = State::subnegotiationIac;
        break;
      // Only IAC SE ends a subnegotiation; a doubled IAC inside it is content and leads back into
      // it.
      case State::subnegotiationIac: state = c == SE ? State::data : State::subnegotiation; break;
    }
  }
  return data;
}

const char* translationName(Translation translation) {
  switch (translation) {
    case Translation::none: return "no translation";
    case Translation::lfToCrLf: return "LF to CR LF";
    case Translation::crToCrNul: return "CR to CR NUL";
    case Translation::crToCrNulAndBack: return "CR to CR NUL and back";
  }
  return "?";
}

std::string MiddleMan::pass(std::string_view send) {
  switch (translation) {
    case Translation::none: return std::string(send);
    case Translation::lfToCrLf: return lfToCrLf(send);
    case Translation::crToCrNul:
    case Translation::crToCrNulAndBack:
      client.keepNulAfterCr = translation == Translation::crToCrNul;
      return client.take(telnetEscaped(send));
  }
  return std::string(send);
}

std::string printable(std::string_view bytes) {
  std::string shown;
  for (char c : bytes) {
    auto byte = static_cast<unsigned char>(c);
    if (byte >= 32 && byte < 127) {
      shown += c;
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", byte);
      shown += hex;
    }
  }
  return shown;
}

std::string wireRuleBroken(std::string_view bytes) {
  for (size_t i = 0; i < bytes.size(); ++i) {
    // A line feed at the very start counts as bare, so the stream must be given whole and not send
    // by send.
    const bool bareLf = bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r');
    if (!bareLf && bytes[i] != '\xFF') continue;
    // Shows up to 16 bytes before the fault and 16 from it on: for byte 100, bytes 84 to 115. The
    // test for i < 16 keeps the unsigned subtraction from wrapping round.
    size_t from = i < 16 ? 0 : i - 16;
    return std::string(bareLf ? "a line feed without a carriage return before it" : "the byte 255") + " at byte " +
           std::to_string(i) + " (..." + printable(bytes.substr(from, 32)) + "...)";
  }
  return {};
}
