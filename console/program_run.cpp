#include "console/program_run.h"

#include <exception>

#include "console/input.h"
#include "host/connection.h"
#include "host/host.h"
#include "host/program_end.h"

namespace {

// The last screen is worth trying to send even when sending is what failed.
void finalFlush() {
  try {
    flushOutput();
  } catch (...) {
  }
}

}  // namespace

int runToEnd(const ProgramRun& run) {
  int exitCode = 0;
  try {
    run.body();
  } catch (const ProgramEnd& end) {
    exitCode = end.exitCode;
  } catch (const std::exception& error) {
    exitCode = ioErrorExitCode;
    try {
      run.reportFatal(std::string("internal error: ") + error.what());
    } catch (...) {
    }
  }
  finalFlush();
  if (run.realTransport && run.atTheSysopsTerminal()) activeConnection().send("\x1b[0m\r\n");
  run.giveBack();
  leaveNodeRegistry();
  if (run.realTransport) closeRealConnection();
  return exitCode;
}
