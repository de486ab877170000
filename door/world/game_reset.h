#pragma once

enum class ResetCause { sysopReset, dialReset };

// Puts every climber back at the foot of the mountain with the starting values, gives the
// staffs back to the overlord and clears notices and mail. The sysop's reset ends the program
// with exit code 4; the dial's, which first saves the session's table, returns to the session,
// which plays on.
void resetGame(ResetCause cause);

// Whether the command line asks for the sysop's reset: a word of it, in any case, RESET (its
// options are the host's, host/command_line.h).
#include <string>
#include <vector>
bool resetRequested(const std::vector<std::string>& arguments);
