// What stands between the door and the caller's terminal, and changes the bytes on their way:
// ENiGMA½'s door output, WWIV and a pty left with onlcr turn every LF into CR LF; a telnet relay
// sends a bare CR as CR NUL (RFC 854), which the caller's telnet client takes out again, or passes
// on to a terminal that shows nothing for the NUL. The door's output must mean the same through
// every one of them; the tests run what it sent through each.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

enum class Translation : uint8_t { none, lfToCrLf, crToCrNul, crToCrNulAndBack };
constexpr Translation everyTranslation[] = {Translation::none, Translation::lfToCrLf, Translation::crToCrNul,
                                            Translation::crToCrNulAndBack};
const char* translationName(Translation translation);

// Telnet's escaping of what one side sends (RFC 854): IAC doubled, and a CR that no LF follows
// within the bytes as CR NUL.
std::string telnetEscaped(std::string_view bytes);

// Telnet taken apart as the far end of a connection takes it, in whatever pieces it comes:
// commands and subnegotiations out, IAC IAC as 0xFF, and the NUL after a CR out, unless
// `keepNulAfterCr` passes it on (to a terminal that shows nothing for it).
struct TelnetReader {
  bool keepNulAfterCr = false;
  enum class State : uint8_t { data, iac, option, subnegotiation, subnegotiationIac } state = State::data;
  bool afterCr = false;  // the last data byte was a CR

  std::string take(std::string_view bytes);
};

// One middle man on a line, fed the door's sends one by one: a relay sees each send alone, and a
// telnet client keeps what it has half read from one to the next.
struct MiddleMan {
  Translation translation = Translation::none;
  TelnetReader client{};
  std::string pass(std::string_view send);
};

// The bytes as a failure message shows them: printable ASCII as it is, every other byte as \xNN.
std::string printable(std::string_view bytes);

// What of the rules for the door's bytes the stream breaks: a line feed not right after a carriage
// return, or the byte 255 (which no glyph is sent as, so that no relay takes it for telnet's
// IAC). Empty when it keeps them.
std::string wireRuleBroken(std::string_view bytes);
