#include "data/error_log.h"

#include "data/file_names.h"
#include "data/game_dir.h"
#include "host/host.h"

namespace {

const char* suffixFor(CheckMode mode) {
  switch (mode) {
    case CheckMode::halt: return " -- Program halted.";
    case CheckMode::create: return " -- Creating file.";
    case CheckMode::carryOn: return " -- Program continued.";
  }
  return "";
}

}  // namespace

void ensureErrorLog() {
  if (gameFileExists(errorLogName)) return;
  appendGameFile(errorLogName, " Vekhold error log initialized on " + dateText() + ".\r\n\r\n");
}

void appendErrorLogEntry(std::string_view text) {
  ensureErrorLog();
  appendGameFile(errorLogName, " " + dateText() + " " + std::string(text) + "\r\n");
}

void logMissingFile(std::string_view name, CheckMode mode) {
  appendErrorLogEntry("Unable to find/open: " + std::string(name) + suffixFor(mode));
}
