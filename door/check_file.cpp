#include "door/check_file.h"

#include "console/console.h"
#include "data/game_dir.h"

bool checkFile(std::string_view name, CheckMode mode) {
  ensureErrorLog();
  if (gameFileOpens(name) == FileOpens::yes) return true;
  // A file that is made, or done without, must really be missing: anything else in its place is
  // the sysop's, and stops the door before any of it is logged as missing. A halt stops it anyway.
  if (mode != CheckMode::halt) requireGameFileOrNothing(name);
  if (mode != CheckMode::create) tellCallerToAskTheSysop();
  logMissingFile(name, mode);
  return false;
}

void tellCallerToAskTheSysop() { writeLine(" An error has occured.  Please inform the sysop to read ERROR.LOG"); }
