#include "data/event_notice.h"

#include "data/game_dir.h"
#include "data/record_codec.h"
#include "host/host.h"

namespace {

// Byte offsets of EventNotice in Events.Vek.
namespace at {
constexpr size_t date = 0, recipient = 9, line1 = 35, line2 = 136;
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

NoticesByRecipient loadEventNoticesFor(const std::string& recipient) {
  NoticesByRecipient notices;
  for (EventNotice& notice : loadEventNotices())
    (notice.recipient == recipient ? notices.addressed : notices.others).push_back(std::move(notice));
  return notices;
}

void removeEventNoticesFor(const std::string& alias) { saveEventNotices(loadEventNoticesFor(alias).others); }
