// How the programs end. Every end, normal or forced, unwinds to the program's entry point as a
// ProgramEnd carrying the exit code, so that whoever ran the program (main, or a test running a
// whole call in-process) gets the code after everything on the way has been put back.
#pragma once

struct ProgramEnd {
  int exitCode;
};

[[noreturn]] inline void endProgram(int exitCode) { throw ProgramEnd{exitCode}; }

// Exit code of a file error that the game does not handle itself.
constexpr int ioErrorExitCode = 3;
