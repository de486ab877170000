// Any text as each of the three drop files: the parsers either refuse it or give a caller the
// door can hold, a name of at most 25 printable characters.
#include <string>

#include "host/drop_file.h"
#include "testing/fuzz_input.h"
#include "testing/fuzz_target.h"

namespace {

void checkCaller(DropFileStatus status, const DropFileInfo& info) {
  if (status != DropFileStatus::ok) return;
  fuzzCheck(!info.userName.empty() && info.userName.size() <= 25, "drop files", "a name empty or too long");
  for (char c : info.userName) {
    unsigned char u = static_cast<unsigned char>(c);
    fuzzCheck(u >= 32 && u != 127, "drop files", "a control byte in the name");
  }
  fuzzCheck(info.userName.front() != ' ' && info.userName.back() != ' ', "drop files", "a name with spaces round it");
}

}  // namespace

VEKHOLD_FUZZ_TARGET(drop_file) {
  FuzzInput input{data, size};
  int node = 1 + input.number<uint8_t>() % 35;
  std::string text = input.rest();
  DropFileInfo info;
  checkCaller(parseDoor32Sys(text, info), info);
  info = DropFileInfo{};
  checkCaller(parseDoorSys(text, info), info);
  info = DropFileInfo{};
  DropFileStatus status = parseDorinfo(text, node, info);
  checkCaller(status, info);
  if (status == DropFileStatus::ok) fuzzCheck(info.node == node, "drop files", "DORINFO's node is not its file's");
  int value = 0;
  leadingNumber(text, value);
  return 0;
}
