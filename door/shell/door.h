// The door program VEKHOLD: one call from start-up to the exit code.
#pragma once
#include <string>
#include <vector>

#include "host/host.h"

struct DoorSetup {
  std::vector<std::string> arguments;  // without the program name
  HostSetup host;
  // The real transport (stdio or the BBS's socket); tests install their own connection instead.
  bool realTransport = true;
};

// Runs the whole call, in a run state of its own, and returns the exit code. Everything the call
// changed in the process (terminal mode, locks, open files) is put back before it returns. It
// draws on the terminal in use (console/terminal.h), which whoever owns the connection makes
// fresh for the call and keeps to look at afterwards.
int runDoor(const DoorSetup& setup);
