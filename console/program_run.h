// Running a program (the door or the editor) to its end: whatever ends it (its own end, a forced
// exit, a file error, an unexpected exception) unwinds to here with an exit code, the last screen
// is sent, and what the run took is given back as a process that ends would give it back: the
// program's own holdings, the host's files and the terminal.
#pragma once
#include <functional>
#include <string>

struct ProgramRun {
  std::function<void()> body;
  void (*reportFatal)(const std::string& message);
  bool realTransport;          // the terminal or socket is the program's own, to be restored
  // Whether the terminal is the sysop's own, which gets plain colours and a fresh line at the end
  // (asked at the end: the door knows it only once the host is open).
  std::function<bool()> atTheSysopsTerminal;
  // Lets go of what the program itself holds (the in-use lock), as its process ending would.
  std::function<void()> giveBack;
};

int runToEnd(const ProgramRun& run);
