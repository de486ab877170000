#include "data/door_config.h"

#include "base/text_lines.h"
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

std::string configuredBulletinName(void (*beforePiece)()) {
  constexpr size_t configLines = 5;
  TextFileEnd end;
  if (!readTextFileEnd(configFileName, configLines, end, beforePiece)) return "";
  return end.lines >= configLines ? end.lastLine : "";
}

DoorConfig readDoorConfig() {
  std::vector<std::string> lines(5);
  TextFileReader config;
  if (openTextFile(configFileName, config))
    for (size_t k = 0; k < lines.size() && readTextLine(config, lines[k]); ++k) {
    }
  return {lines[0], lines[1], lines[4]};
}

std::string encodeDoorConfig(const DoorConfig& config) {
  return dosLines({config.sysopName, config.bbsName, "", "", config.bulletinName});
}
