#include <string>

#include "console/console.h"
#include "console/colours.h"
#include "console/input.h"
#include "console/layout.h"
#include "console/pause_prompt.h"
#include "console/coded_text.h"
#include "data/file_names.h"
#include "data/game_dir.h"
#include "data/news_log.h"
#include "data/text_file.h"
#include "door/social/more_prompt.h"
#include "door/social/viewers.h"

namespace {

constexpr int widestLine = 78;

// Its width on the screen: every backslash starts a three-character colour code.
int visibleWidth(const std::string& line) {
  int backslashes = 0;
  for (char c : line) backslashes += c == '\\';
  return static_cast<int>(line.size()) - 3 * backslashes;
}

// Where a wide line breaks: at the last space within 78 visible characters (the space then ends
// the first part and starts the second), or at the 78th when there is none.
size_t breakPoint(const std::string& line, bool& atSpace) {
  size_t limit = widestLine, i = 0, lastSpace = std::string::npos;
  while (i < line.size() && i < limit) {
    if (line[i] == '\\') {
      limit += 3;
      i += 3;
      continue;
    }
    if (line[i] == ' ') lastSpace = i;
    ++i;
  }
  atSpace = lastSpace != std::string::npos;
  return atSpace ? lastSpace : std::min(i, line.size());
}

void showWideLine(const std::string& line, Pager& pager) {
  bool atSpace = false;
  size_t at = breakPoint(line, atSpace);
  writeCodedLine(line.substr(0, atSpace ? at + 1 : at));
  pageLine(pager);
  ++pager.lines;
  writeCodedLine(line.substr(at));
}

void showSeparator() {
  textColor(colour::blue);
  centreLine(std::string(7, '\xC4') + std::string(7, '\xCD') + std::string(7, '\xC4'));
  textColor(colour::lightCyan);
}

}  // namespace

void showLog(WhichLog which) {
  const char* name = which == WhichLog::today ? todayLogName : yesterdayLogName;
  TextFileReader log;
  if (!openTextFile(name, log)) fatalMissingFile(name);
  log.file.beforePiece = listenToCaller;
  log.longLines = TextFileReader::LongLines::split;
  clearScreen();
  Pager pager;
  // After a No one more line is shown, then the listing stops.
  for (std::string line; readTextLine(log, line);) {
    pageLine(pager);
    ++pager.lines;
    if (line == "@") showSeparator();
    else if (visibleWidth(line) <= widestLine) writeCodedLine(line);
    else showWideLine(line, pager);
    if (pager.stopped) break;
  }
  writeLine();
  pausePrompt();
}

void showGuide() {
  TextFileReader guide;
  if (!openTextFile(guideFileName, guide)) fatalMissingFile(guideFileName);
  guide.file.beforePiece = listenToCaller;
  guide.longLines = TextFileReader::LongLines::split;
  clearScreen();
  textColor(colour::lightCyan);
  Pager pager;
  for (std::string line; readTextLine(guide, line);) {
    ++pager.lines;
    writeCodedLine(line);
    if (turnPage(pager)) {
      askForMore(pager, true);
      textColor(colour::lightCyan);
    }
    if (pager.stopped) break;
  }
  pausePrompt();
}
