#include "testing/middle_men.h"

#include <cstdio>

#include "testing/telnet_bytes.h"

namespace {

std::string lfToCrLf(std::string_view bytes) {
  std::string out;
  for (char c : bytes) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// A relay's telnet escaping of one send: a CR not followed by LF within it becomes CR NUL, IAC
// is doubled.
std::string telnetEscaped(std::string_view bytes) {
  std::string out;
  for (size_t i = 0; i < bytes.size(); ++i) {
    out += bytes[i];
    if (bytes[i] == IAC) out += IAC;
    if (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n')) out += '\0';
  }
  return out;
}

// A telnet client's reading of it: the doubled IAC as one; with `keepNul` the NUL after a CR
// goes on to the terminal as it came, else it is taken out.
std::string telnetRead(MiddleMan& m, std::string_view bytes, bool keepNul) {
  std::string out;
  for (char c : bytes) {
    if (m.afterIac) {
      m.afterIac = false;
      if (c == IAC) out += c;
      continue;
    }
    if (c == IAC) {
      m.afterIac = true;
      continue;
    }
    bool nulAfterCr = m.afterCr && c == '\0';
    m.afterCr = c == '\r';
    if (!nulAfterCr || keepNul) out += c;
  }
  return out;
}

}  // namespace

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
    case Translation::crToCrNul: return telnetRead(*this, telnetEscaped(send), true);
    case Translation::crToCrNulAndBack: return telnetRead(*this, telnetEscaped(send), false);
  }
  return std::string(send);
}

std::string wireRuleBroken(std::string_view bytes) {
  for (size_t i = 0; i < bytes.size(); ++i) {
    const bool bareLf = bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r');
    if (!bareLf && bytes[i] != '\xFF') continue;
    size_t from = i < 16 ? 0 : i - 16;
    std::string around;
    for (char c : bytes.substr(from, 32)) {
      auto byte = static_cast<unsigned char>(c);
      if (byte >= 32 && byte < 127) {
        around += c;
      } else {
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\x%02X", byte);
        around += hex;
      }
    }
    return std::string(bareLf ? "a line feed without a carriage return before it" : "the byte 255") + " at byte " +
           std::to_string(i) + " (..." + around + "...)";
  }
  return {};
}
