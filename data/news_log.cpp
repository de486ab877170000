#include "data/news_log.h"

#include "data/game_dir.h"
#include "host/host.h"

std::string newsLogHeader() {
  return "\r\n   \\lbVekhold\\lc v\\lb1.10 climbing log for :\\ye    " + dateText() + "\r\n\r\n@\r\n";
}

void appendNews(const std::vector<std::string>& lines) {
  std::string item;
  for (const std::string& line : lines) item += line + "\r\n";
  item += "@\r\n";
  appendGameFile(todayLogName, item);
}

void ensureNewsLog(const char* name) {
  if (!gameFileExists(name)) writeGameFileAtomic(name, newsLogHeader());
}

void rotateNewsLogs() {
  std::string today;
  if (!readGameFile(todayLogName, today)) fatalMissingFile(todayLogName);
  writeGameFileAtomic(yesterdayLogName, today);
  writeGameFileAtomic(todayLogName, newsLogHeader());
}
