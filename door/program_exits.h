// The ways a call ends before the caller chooses to leave: no input, carrier lost, time used up,
// and an I/O error the game does not handle.
#pragma once
#include <string>

enum class ForcedExitReason { noInput, carrierLost };

// Saves what the game holds (once start-up has loaded it), removes the lock and ends with exit
// code 1.
[[noreturn]] void forcedExit(ForcedExitReason reason);

// Ends the call with exit code 0 when the caller's minutes are used up; otherwise returns.
void checkTimeUp();

// Draws a fatal error's report on the caller's screen, local-only output ended, and appends it to
// Error.log.
void reportFatal(const std::string& message);

// The hooks that connect the console's waits to the exits above.
void installDoorExits();
