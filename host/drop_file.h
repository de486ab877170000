// The drop file a BBS writes for the call: DOOR32.SYS, DOOR.SYS or DORINFOx.DEF, looked for in
// that order in the node directory, names matched without regard to case. Only the fields the
// door needs are kept; the rest, the password DOOR.SYS carries among them, is never copied out of
// the read buffer, which is wiped before the reader returns.
#pragma once
#include <string>
#include <string_view>

struct DropFileInfo {
  std::string userName;  // alias where the format has one, else the real name; <= 25 printable
  bool ansi = false;     // the caller's emulation is ANSI or better
  int minutesLeft = 0;
  int node = 1;
  std::string bbsName;   // empty when the format has none
  int commType = -1;     // DOOR32.SYS: 0 local, 1 serial, 2 telnet; -1 for the other formats
  int commHandle = -1;   // DOOR32.SYS: the socket the BBS handed over, -1 for stdio
  bool nodeFromFile = true;  // false for DORINFOx.DEF, whose name only may stand for the node
};

// unsupported also for a drop file that is no regular file or larger than any BBS writes.
enum class DropFileStatus { ok, missing, unsupported };
constexpr long largestDropFile = 64 * 1024;

DropFileStatus readDropFile(const std::string& nodeDirectory, DropFileInfo& info);
// The drop file at `path`, its format told by its name (in any letter case); missing when it
// cannot be read or its name is none of the three.
DropFileStatus readDropFileAt(const std::string& path, DropFileInfo& info);
// Line 1 of the node directory's DORINFOx.DEF (the lowest x there), cleaned as a name; empty
// when there is none.
std::string dorinfoBbsName(const std::string& nodeDirectory);

// The parsers, by format. `node` is the DORINFO file's node digit or letter.
DropFileStatus parseDoor32Sys(std::string_view text, DropFileInfo& info);
DropFileStatus parseDoorSys(std::string_view text, DropFileInfo& info);
DropFileStatus parseDorinfo(std::string_view text, int node, DropFileInfo& info);

// Reads the leading decimal number of a field, allowing spaces around it and any text after it
// ("38400 BAUD,N,8,1"); false when the field holds no number.
bool leadingNumber(std::string_view field, int& value);
