#include "data/score_bulletin.h"

#include <strings.h>
#include <sys/stat.h>

#include "data/door_config.h"
#include "data/error_log.h"
#include "data/file_names.h"
#include "data/game_dir.h"
#include "host/node_registry.h"

namespace {

// Names the game keeps for itself, whether or not the entry exists yet.
bool reservedName(std::string_view name) {
  std::string wanted(name);
  for (const char* own : {"vekhold", "vhedit", nodeDirectoryName})
    if (strcasecmp(wanted.c_str(), own) == 0) return true;
  return namesGameFile(name);
}

// An earlier bulletin begins with an empty line and the title; an empty file is free to take.
bool holdsEarlierBulletin(std::string_view name) {
  std::string text;
  if (!readGameFile(name, text)) return true;
  return text.empty() || text.starts_with("\r\n" + std::string(bulletinTitleLine) + "\r\n");
}

std::string existingEntryRefusal(std::string_view name) {
  struct stat info {};
  if (lstat(gameFilePath(name).c_str(), &info) != 0) return "";
  if (S_ISDIR(info.st_mode)) return "a directory";
  if (!S_ISREG(info.st_mode)) return "not a plain file";
  if (gameFileOpens(name) != FileOpens::yes) return "a file the door cannot read";
  if (!holdsEarlierBulletin(name)) return (info.st_mode & 0111) ? "a program" : "a file that is not a bulletin";
  return "";
}

}  // namespace

std::string bulletinRefusal(std::string_view name) {
  if (!validDosFileName(name) || name == "." || name == "..") return "not a file name";
  if (name.size() > longestGameFileName()) return "longer than the file system allows";
  if (reservedName(name)) return "a file of the game's own";
  return existingEntryRefusal(name);
}

std::optional<std::string> scoreBulletinName() {
  std::string configured = configuredBulletinName();
  std::string refused = configured.empty() ? "" : bulletinRefusal(configured);
  if (!configured.empty() && refused.empty()) return configured;
  std::string fallbackRefused = bulletinRefusal(defaultBulletinName);
  std::string why = refused.empty() ? "" : "\"" + configured + "\" (" + refused + ")";
  if (fallbackRefused.empty()) {
    if (!why.empty()) appendErrorLogEntry("Score bulletin " + why + " refused -- writing " + defaultBulletinName + ".");
    return defaultBulletinName;
  }
  if (!why.empty()) why += " and ";
  appendErrorLogEntry("Score bulletin " + why + defaultBulletinName + " (" + fallbackRefused +
                      ") refused -- no bulletin written.");
  return std::nullopt;
}
