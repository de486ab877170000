#include "host/telnet.h"

namespace {

constexpr uint8_t IAC = 255, DONT = 254, DO = 253, WONT = 252, WILL = 251, SB = 250, SE = 240;
constexpr uint8_t optBinary = 0, optEcho = 1, optSuppressGoAhead = 3;

bool weSupport(uint8_t option) {
  return option == optBinary || option == optEcho || option == optSuppressGoAhead;
}
bool theySupport(uint8_t option) { return option == optBinary || option == optSuppressGoAhead; }

void reply(std::string& replies, uint8_t verb, uint8_t option) {
  replies += static_cast<char>(IAC);
  replies += static_cast<char>(verb);
  replies += static_cast<char>(option);
}

// Answers only what changes an option's state, so two sides can never loop on each other.
void negotiate(TelnetState& s, uint8_t verb, uint8_t option, std::string& replies) {
  switch (verb) {
    case DO:
      if (s.weDo[option]) return;
      if (weSupport(option)) {
        s.weDo[option] = true;
        reply(replies, WILL, option);
      } else if (!s.refusedUs[option]) {
        s.refusedUs[option] = true;
        reply(replies, WONT, option);
      }
      return;
    case DONT:
      if (!s.weDo[option]) return;
      s.weDo[option] = false;
      reply(replies, WONT, option);
      return;
    case WILL:
      if (s.theyDo[option]) return;
      if (theySupport(option)) {
        s.theyDo[option] = true;
        reply(replies, DO, option);
      } else if (!s.refusedThem[option]) {
        s.refusedThem[option] = true;
        reply(replies, DONT, option);
      }
      return;
    case WONT:
      if (!s.theyDo[option]) return;
      s.theyDo[option] = false;
      reply(replies, DONT, option);
      return;
  }
}

}  // namespace

TelnetState freshTelnetState() {
  TelnetState s;
  s.weDo[optEcho] = s.weDo[optSuppressGoAhead] = true;
  s.theyDo[optSuppressGoAhead] = true;
  return s;
}

std::string telnetOpening() {
  std::string opening;
  reply(opening, WILL, optEcho);
  reply(opening, WILL, optSuppressGoAhead);
  reply(opening, DO, optSuppressGoAhead);
  return opening;
}

void telnetDecode(TelnetState& s, std::string_view received, std::string& data, std::string& replies) {
  using State = TelnetState::State;
  for (char c : received) {
    uint8_t byte = static_cast<uint8_t>(c);
    switch (s.state) {
      case State::data:
        if (byte == IAC) s.state = State::iac;
        else data += c;
        break;
      case State::iac:
        if (byte == IAC) {
          data += c;
          s.state = State::data;
        } else if (byte >= WILL) {
          s.verb = byte;
          s.state = State::option;
        } else if (byte == SB) {
          s.state = State::subnegotiation;
        } else {
          s.state = State::data;  // NOP, GA, AYT and the rest carry nothing for the game
        }
        break;
      case State::option:
        negotiate(s, s.verb, byte, replies);
        s.state = State::data;
        break;
      case State::subnegotiation:
        if (byte == IAC) s.state = State::subnegotiationIac;
        break;
      case State::subnegotiationIac:
        s.state = byte == SE ? State::data : State::subnegotiation;
        break;
    }
  }
}

void telnetEncode(std::string_view bytes, std::string& out) {
  for (size_t i = 0; i < bytes.size(); ++i) {
    char c = bytes[i];
    out += c;
    if (static_cast<uint8_t>(c) == IAC) out += c;
    else if (c == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n')) out += '\0';
  }
}
