// The check of a file the door needs at start-up or before a command: a missing one is noted in
// Error.log, and the caller is told to ask the sysop unless the door makes the file itself.
#pragma once
#include <string_view>

#include "data/error_log.h"

// Whether `name` can be opened. Error.log is made first when it is missing. Unless the mode halts,
// a file that is there but no plain file stops the door (data/game_dir.h).
bool checkFile(std::string_view name, CheckMode mode);
// The caller's notice of a file the game lacks, which the sysop finds in Error.log.
void tellCallerToAskTheSysop();
