// The climbing logs: TodayNew.Vek (today's) and YestNew.Vek (yesterday's), colour-coded text
// with CR LF line ends. A log is a four-line header and then news items, each one or more lines
// and a line "@" alone.
#pragma once
#include <string>
#include <vector>

#include "data/file_names.h"
#include "data/game_dir.h"

// The header of a log dated today.
std::string newsLogHeader();

// Appends one item (its lines, then "@") to today's log, whole or not at all.
void appendNews(const std::vector<std::string>& lines);

// Start-up: a missing log is created holding only the header.
void ensureNewsLog(const char* name);

// The day change: yesterday's log becomes a copy of today's, and today's starts afresh.
void rotateNewsLogs();

// The news of a daily maintenance gathered in memory with the day change of the logs, to be
// written with the day's other changes: the items before the change go to today's log as it was
// (which becomes yesterday's), those after it to the new day's.
struct LogTurnover {
  std::string beforeTurn;
  std::string afterTurn;
  bool turned = false;
};
void appendNewsLater(LogTurnover& turnover, const std::vector<std::string>& lines);
void turnLogsLater(LogTurnover& turnover);
// Writes the changed logs among the staged files, copying today's log a piece at a time.
void stageLogTurnover(StagedFiles& staged, const LogTurnover& turnover);
