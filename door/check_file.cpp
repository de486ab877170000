#include "door/check_file.h"

#include "console/console.h"
#include "data/game_dir.h"

bool checkFile(std::string_view name, CheckMode mode) {
  ensureErrorLog();
  if (gameFileOpens(name) == FileOpens::yes) return true;
  if (mode != CheckMode::create) tellCallerToAskTheSysop();
  logMissingFile(name, mode);
  return false;
}

void tellCallerToAskTheSysop() { writeLine(" An error has occured.  Please inform the sysop to read ERROR.LOG"); }
