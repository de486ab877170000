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

// An earlier bulletin, plain or in ANSI, has the title near its top; an empty file is free to take.
bool holdsEarlierBulletin(std::string_view name) {
  constexpr size_t top = 300;
  GameFileReader file;
  if (!openGameFileReader(name, file)) return true;
  std::string text;
  std::string_view piece;
  while (text.size() < top && readGamePiece(file, piece, top - text.size())) text += piece;
  return text.empty() || text.find(bulletinTitle) != std::string::npos;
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

// Why a bulletin may not be written under a name that holds no path separator.
std::string plainFileRefusal(std::string_view name) {
  if (name == "." || name == "..") return "not a file name";
  if (name.size() > longestGameFileName()) return "longer than the file system allows";
  if (reservedName(name)) return "a file of the game's own";
  return existingEntryRefusal(name);
}

}  // namespace

std::string bulletinRefusal(std::string_view name) {
  if (!validDosFileName(name)) return "not a file name";
  return plainFileRefusal(name);
}

std::optional<std::string> scoreBulletinName(void (*beforePiece)()) {
  std::string configured = configuredBulletinName(beforePiece);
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

std::optional<std::string> ansiBulletinName(const std::string& bulletin) {
  size_t dot = bulletin.find('.');
  std::string extension = dot == std::string::npos ? "" : bulletin.substr(dot + 1);
  bool lower = !extension.empty() && extension.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") == std::string::npos;
  std::string name = bulletin.substr(0, dot) + (lower ? ".ans" : ".ANS");
  if (strcasecmp(name.c_str(), bulletin.c_str()) == 0) return std::nullopt;
  std::string refused = plainFileRefusal(name);  // a DOS name or not, as the bulletin's may be
  if (refused.empty()) return name;
  appendErrorLogEntry("Score bulletin's ANSI copy \"" + name + "\" (" + refused + ") refused -- not written.");
  return std::nullopt;
}
