#include "door/session/event_notices.h"

#include <string>

#include "console/coded_text.h"
#include "console/colours.h"
#include "console/console.h"
#include "console/input.h"
#include "console/pager.h"
#include "console/pause_prompt.h"
#include "data/climber_table.h"
#include "data/event_notice.h"
#include "data/game_dir.h"
#include "door/door_state.h"

namespace {

void titleLine(int number) {
  textColor(colour::cyan);
  writeText(" \xC4\xCD\xCD\xCD[");
  textColor(colour::yellow);
  writeText(std::to_string(number));
  textColor(colour::cyan);
  writeText("]\xCD\xCD\xCD\xCD" + std::string(12, '\xC4') + " ");
}

// After a page of lines the caller reads on; the next line takes the prompt's cleared row.
void pauseAtPageEnd(Pager& pager) {
  if (!turnPage(pager)) return;
  pausePrompt();
  textColor(colour::white);
}

void showNotice(const EventNotice& notice, int number, Pager& pager) {
  ++pager.lines;
  titleLine(number);
  textColor(colour::lightCyan);
  writeLine(notice.date);
  pauseAtPageEnd(pager);
  textColor(colour::white);
  writeCodedLine(notice.line1);
  ++pager.lines;
  pauseAtPageEnd(pager);
  if (!notice.line2.empty()) {
    writeCodedLine(notice.line2);
    ++pager.lines;
  }
  pauseAtPageEnd(pager);
}

}  // namespace

void showEventNotices() {
  textColor(colour::lightCyan);
  writeLine("  The following has happened since your last game.... ");
  writeLine();
  const std::string alias = door->callersClimber().alias;
  // The file is read as it is shown, and rewritten only when some of it was the caller's.
  RecordFileReader notices;
  if (!openRecordFile(eventsFileName, eventNoticeRecordSize, notices)) fatalMissingFile(eventsFileName);
  // A long file is no reason to keep a caller who hung up, or the node's BBS.
  notices.file.beforePiece = listenToCaller;
  Pager pager;
  int number = 0;
  std::string_view record;
  while (nextRecord(notices, record))
    if (noticeIsFor(record, alias)) showNotice(decodeEventNotice(record), ++number, pager);
  if (number > 0) removeEventNoticesFor(alias);
  writeLine();
  pausePrompt();
  clearScreen();
}
