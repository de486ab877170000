#include "data/event_notice.h"

#include "console/colours.h"
#include "console/console.h"
#include "console/pause_prompt.h"
#include "data/climber_table.h"
#include "data/coded_text.h"
#include "data/game_dir.h"
#include "data/record_codec.h"
#include "host/host.h"

namespace {

// Byte offsets of EventNotice in Events.Vek.
namespace at {
constexpr size_t date = 0, recipient = 9, line1 = 35, line2 = 136;
}

constexpr int linesPerPage = 23;

void titleLine(int number) {
  textColor(colour::cyan);
  writeText(" \xC4\xCD\xCD\xCD[");
  textColor(colour::yellow);
  writeText(std::to_string(number));
  textColor(colour::cyan);
  writeText("]\xCD\xCD\xCD\xCD" + std::string(12, '\xC4') + " ");
}

// After a page of lines the caller reads on; the next line takes the prompt's cleared row.
void pageCheck(int& counter) {
  if (counter < linesPerPage) return;
  pausePrompt();
  textColor(colour::white);
  counter = 0;
}

}  // namespace

std::string encodeEventNotice(const EventNotice& n) {
  std::string r(eventNoticeRecordSize, '\0');
  putString(r, at::date, 8, n.date);
  putString(r, at::recipient, 25, n.recipient);
  putString(r, at::line1, 100, n.line1);
  putString(r, at::line2, 100, n.line2);
  return r;
}

EventNotice decodeEventNotice(std::string_view r) {
  return {getString(r, at::date, 8), getString(r, at::recipient, 25), getString(r, at::line1, 100),
          getString(r, at::line2, 100)};
}

std::vector<EventNotice> loadEventNotices() {
  std::vector<EventNotice> notices;
  for (const std::string& record : readRecordFile(eventsFileName, eventNoticeRecordSize))
    notices.push_back(decodeEventNotice(record));
  return notices;
}

void saveEventNotices(const std::vector<EventNotice>& notices) {
  std::string bytes;
  for (const EventNotice& notice : notices) bytes += encodeEventNotice(notice);
  writeGameFileAtomic(eventsFileName, bytes);
}

// The file is rewritten whole rather than appended to: a killed append may be cut between two
// pages of the file, and a file of broken records stops the game.
void postEventNotice(const std::string& recipient, const std::string& line1, const std::string& line2) {
  std::string bytes;
  if (!readGameFile(eventsFileName, bytes)) fatalMissingFile(eventsFileName);
  requireWholeRecords(eventsFileName, bytes.size(), eventNoticeRecordSize);
  writeGameFileAtomic(eventsFileName, bytes + encodeEventNotice({dateText(), recipient, line1, line2}));
}

void showEventNotices() {
  textColor(colour::lightCyan);
  writeLine("  The following has happened since your last game.... ");
  writeLine();
  std::vector<EventNotice> kept;
  int counter = 0, number = 0;
  const std::string& alias = climbers[current].alias;
  for (const EventNotice& notice : loadEventNotices()) {
    if (notice.recipient != alias) {
      kept.push_back(notice);
      continue;
    }
    ++number;
    ++counter;
    titleLine(number);
    textColor(colour::lightCyan);
    writeLine(notice.date);
    pageCheck(counter);
    textColor(colour::white);
    writeCodedLine(notice.line1);
    ++counter;
    pageCheck(counter);
    if (!notice.line2.empty()) {
      writeCodedLine(notice.line2);
      ++counter;
    }
    pageCheck(counter);
  }
  saveEventNotices(kept);
  writeLine();
  pausePrompt();
  clearScreen();
}

void removeEventNoticesFor(const std::string& alias) {
  std::vector<EventNotice> kept;
  for (const EventNotice& notice : loadEventNotices())
    if (notice.recipient != alias) kept.push_back(notice);
  saveEventNotices(kept);
}
