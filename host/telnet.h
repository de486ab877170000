// Telnet on the caller's socket: option negotiation and IAC escapes are taken out of the input
// and answered, and output is escaped as RFC 854 asks (IAC doubled, a bare CR as CR NUL).
// The session is the one a BBS sets up (the server echoes and suppresses go-ahead): the door asks
// for it at the start, since a client it reaches before any negotiation would otherwise echo
// locally and send whole lines, and a client that has agreed already ignores the repeat. It
// agrees to binary and refuses everything else, each option once.
#pragma once
#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>

struct TelnetState {
  enum class State : uint8_t { data, iac, option, subnegotiation, subnegotiationIac } state = State::data;
  uint8_t verb = 0;
  std::bitset<256> weDo;    // options in effect on our side
  std::bitset<256> theyDo;  // options in effect on the client's side
  // Options already refused, which a client asking again is not answered for: a client that
  // repeats its requests gets no stream of answers it may not read.
  std::bitset<256> refusedUs, refusedThem;
};

TelnetState freshTelnetState();
// What the door sends first: WILL ECHO, WILL SUPPRESS-GO-AHEAD, DO SUPPRESS-GO-AHEAD.
std::string telnetOpening();

// Appends the caller's data bytes to `data` and the answers owed to the client to `replies`.
void telnetDecode(TelnetState& state, std::string_view received, std::string& data, std::string& replies);
void telnetEncode(std::string_view bytes, std::string& out);
