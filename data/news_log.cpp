#include "data/news_log.h"

#include "host/host.h"

namespace {

std::string newsItem(const std::vector<std::string>& lines) {
  std::string item;
  for (const std::string& line : lines) item += line + "\r\n";
  return item + "@\r\n";
}

// Today's log as it is, followed by `more`, as the staged file `name`.
void stageTodayWith(StagedFiles& staged, const char* name, const std::string& more) {
  GameFileReader today;
  if (!openGameFileReader(todayLogName, today)) fatalMissingFile(todayLogName);
  StagedFile& copy = beginStagedFile(staged, name);
  std::string_view piece;
  while (readGamePiece(today, piece)) addToStagedFile(copy, piece);
  addToStagedFile(copy, more);
}

}  // namespace

std::string newsLogHeader() {
  return "\r\n   \\lbVekhold\\lc v\\lb1.10 climbing log for :\\ye    " + dateText() + "\r\n\r\n@\r\n";
}

void appendNews(const std::vector<std::string>& lines) { appendGameFile(todayLogName, newsItem(lines)); }

void ensureNewsLog(const char* name) {
  if (!gameFileExists(name)) writeGameFileAtomic(name, newsLogHeader());
}

void rotateNewsLogs() {
  LogTurnover turnover;
  turnLogsLater(turnover);
  StagedFiles staged;
  stageLogTurnover(staged, turnover);
  commitStagedFiles(staged);
}

void appendNewsLater(LogTurnover& turnover, const std::vector<std::string>& lines) {
  (turnover.turned ? turnover.afterTurn : turnover.beforeTurn) += newsItem(lines);
}

void turnLogsLater(LogTurnover& turnover) { turnover.turned = true; }

void stageLogTurnover(StagedFiles& staged, const LogTurnover& turnover) {
  if (!turnover.turned) {
    stageTodayWith(staged, todayLogName, turnover.beforeTurn);
    return;
  }
  stageTodayWith(staged, yesterdayLogName, turnover.beforeTurn);
  stageGameFile(staged, todayLogName, newsLogHeader() + turnover.afterTurn);
}
