// Runs a real program (the built door or editor) on a pseudo-terminal, as a BBS or a sysop's
// terminal would, for the few end-to-end tests: keys go in, the screen is read back through a
// terminal emulator, and the exit code comes out.
#pragma once
#include <sys/types.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "testing/vterm_check.h"

struct PtyProgram {
  PtyProgram(const std::string& program, const std::vector<std::string>& arguments, const std::string& directory,
             const std::map<std::string, std::string>& environment, Charset charset = Charset::cp437);
  ~PtyProgram();

  void send(const std::string& keys);
  // Reads output until the screen shows `text` (UTF-8); false after `seconds`.
  bool waitForScreen(const std::string& text, double seconds);
  // The exit code once the program ends, or -1 when it is still running after `seconds` (it is
  // then killed).
  int waitForExit(double seconds);
  void hangUp();  // closes the terminal, as a caller dropping carrier
  void readAvailable(double seconds);
  // Reads until the program has been quiet for `quiet` seconds.
  void settle(double quiet = 0.3);

  pid_t pid = -1;
  int master = -1;
  std::string output;
  std::unique_ptr<VirtualTerminal> terminal;
  int exitCode = -1;
};

std::string builtProgram(const std::string& name);  // the path of build/<name>
