#include "data/door_config.h"

#include <strings.h>

#include "data/game_dir.h"
#include "data/text_file.h"

bool validDosFileName(std::string_view name) {
  if (name.empty()) return false;
  for (char c : name)
    if (std::string_view(":/\\|^{}[]'\"`<>,~ *?").find(c) != std::string_view::npos) return false;
  size_t dot = name.find('.');
  if (dot == std::string_view::npos) return true;
  return dot + 1 <= 9 && name.size() - dot - 1 <= 3 && name.size() <= 12;
}

// The files the game keeps or ships: a bulletin written under one of their names would destroy it.
bool namesGameFile(std::string_view name) {
  static const char* const gameFiles[] = {
      "VEKHOLD.CFG", "InUse.Vek", "Items.Vek",   "Scores.Vek",   "Messages.Vek", "Swap.Vek",  "Work.Vek",
      "Events.Vek",  "Game.Vek",  "TodayNew.Vek", "YestNew.Vek", "VekHold.Ans",  "Error.log", "Badname.txt",
      "Question.dat", "Trivia.Dat", "Orkin.dat",  "Vek.doc",      "Menus.Txt",
  };
  for (const char* file : gameFiles)
    if (strcasecmp(std::string(name).c_str(), file) == 0) return true;
  return false;
}

std::string scoreBulletinName() {
  std::string text;
  if (!readGameFile(configFileName, text)) return defaultBulletinName;
  std::vector<std::string> lines = textLines(text);
  if (lines.size() >= 5 && validDosFileName(lines.back()) && !namesGameFile(lines.back())) return lines.back();
  return defaultBulletinName;
}

std::string encodeDoorConfig(const DoorConfig& config) {
  return dosLines({config.sysopName, config.bbsName, "", "", config.bulletinName});
}

DoorConfig decodeDoorConfig(std::string_view text) {
  std::vector<std::string> lines = textLines(text);
  lines.resize(std::max<size_t>(lines.size(), 5));
  return {lines[0], lines[1], lines[4]};
}
