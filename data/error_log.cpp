#include "data/error_log.h"

#include <fcntl.h>
#include <unistd.h>

#include "console/console.h"
#include "data/game_dir.h"
#include "host/host.h"

namespace {

constexpr const char* errorLogName = "Error.log";

const char* suffixFor(int mode) {
  switch (mode) {
    case 1: return " -- Program halted.";
    case 2: return " -- Creating file.";
    case 3: return " -- Program continued.";
    default: return "";
  }
}

bool canOpen(std::string_view name) {
  int fd = open(gameFilePath(name).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  close(fd);
  return true;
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

bool checkFile(std::string_view name, int mode) {
  ensureErrorLog();
  if (canOpen(name)) return true;
  if (mode == 1 || mode == 3) writeText(" An error has occured.  Please inform the sysop to read ERROR.LOG");
  if (mode >= 1 && mode <= 3)
    appendErrorLogEntry("Unable to find/open: " + std::string(name) + suffixFor(mode));
  return false;
}
