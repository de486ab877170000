// Any bytes from a telnet client, in any pieces: the data comes out the same however the stream
// is cut, the answers are whole commands, never more bytes than came in, and an option refused
// once is never refused again.
#include <string>

#include "host/telnet.h"
#include "testing/fuzz_input.h"
#include "testing/fuzz_target.h"
#include "testing/telnet_bytes.h"

namespace {

void checkTelnet(bool holds, const char* what) { fuzzCheck(holds, "telnet", what); }

// The answers: commands of three bytes, IAC and a verb first; each refusal of an option once.
void checkReplies(const std::string& replies) {
  checkTelnet(replies.size() % 3 == 0, "an answer that is not a whole command");
  bool refusedUs[256] = {}, refusedThem[256] = {};
  for (size_t i = 0; i < replies.size(); i += 3) {
    char verb = replies[i + 1];
    uint8_t option = static_cast<uint8_t>(replies[i + 2]);
    checkTelnet(replies[i] == IAC && static_cast<uint8_t>(verb) >= 251, "an answer that is not a command");
    bool* refused = verb == WONT ? refusedUs : verb == DONT ? refusedThem : nullptr;
    if (refused && option != 0 && option != 1 && option != 3) {
      checkTelnet(!refused[option], "an option refused twice");
      refused[option] = true;
    }
  }
}

}  // namespace

VEKHOLD_FUZZ_TARGET(telnet) {
  FuzzInput input{data, size};
  size_t cut = input.number<uint16_t>();
  std::string stream = input.rest();
  TelnetState whole = freshTelnetState();
  std::string data1, replies1;
  telnetDecode(whole, stream, data1, replies1);
  checkTelnet(replies1.size() <= stream.size(), "more answers than input");
  checkReplies(replies1);

  TelnetState pieces = freshTelnetState();
  std::string data2, replies2;
  cut = stream.empty() ? 0 : cut % stream.size();
  telnetDecode(pieces, std::string_view(stream).substr(0, cut), data2, replies2);
  telnetDecode(pieces, std::string_view(stream).substr(cut), data2, replies2);
  checkTelnet(data1 == data2 && replies1 == replies2, "a stream cut in two decodes otherwise");

  std::string encoded;
  telnetEncode(data1, encoded);
  for (size_t i = 0; i < encoded.size(); ++i) {
    if (encoded[i] == IAC) {
      checkTelnet(i + 1 < encoded.size() && encoded[i + 1] == IAC, "an IAC sent alone");
      ++i;
    }
  }
  return 0;
}
