#include "data/event_notice.h"

#include "data/record_layout.h"
#include "host/host.h"

namespace {

// The recipient is also read off a record's bytes, to pass over the records of other climbers.
constexpr size_t recipientOffset = 9, recipientCapacity = 25;

// A record of Events.Vek.
constexpr RecordField<EventNotice> noticeLayout[] = {
    textAt<&EventNotice::date>(0, 8),
    textAt<&EventNotice::recipient>(recipientOffset, recipientCapacity),
    textAt<&EventNotice::line1>(35, 100),
    textAt<&EventNotice::line2>(136, 100),
};
static_assert(fieldsTile(noticeLayout, eventNoticeRecordSize));

std::string_view recipientOf(std::string_view record) { return viewString(record, recipientOffset, recipientCapacity); }

std::string noticeRecord(const std::string& recipient, const std::string& line1, const std::string& line2) {
  return encodeEventNotice({dateText(), recipient, line1, line2});
}

// Copies the records of Events.Vek that `keep` keeps into the staged file.
template <class Keep>
void copyRecords(StagedFile& copy, Keep keep) {
  RecordFileReader reader;
  if (!openRecordFile(eventsFileName, eventNoticeRecordSize, reader)) fatalMissingFile(eventsFileName);
  std::string kept;
  std::string_view record;
  while (nextRecord(reader, record)) {
    if (keep(record)) kept += record;
    if (kept.size() >= 65536) {
      addToStagedFile(copy, kept);
      kept.clear();
    }
  }
  addToStagedFile(copy, kept);
}

}  // namespace

std::string encodeEventNotice(const EventNotice& notice) { return encodeRecord(noticeLayout, notice); }

EventNotice decodeEventNotice(std::string_view record) { return decodeRecord(noticeLayout, record); }

bool noticeIsFor(std::string_view record, const std::string& alias) { return recipientOf(record) == alias; }

std::vector<EventNotice> loadEventNotices() {
  RecordFileReader reader;
  openWholeRecordFile(eventsFileName, eventNoticeRecordSize, reader);
  std::vector<EventNotice> notices;
  std::string_view record;
  while (nextRecord(reader, record)) notices.push_back(decodeEventNotice(record));
  return notices;
}

void saveEventNotices(const std::vector<EventNotice>& notices) {
  std::string bytes;
  for (const EventNotice& notice : notices) bytes += encodeEventNotice(notice);
  writeGameFileAtomic(eventsFileName, bytes);
}

void postEventNotice(const std::string& recipient, const std::string& line1, const std::string& line2) {
  appendGameRecord(eventsFileName, noticeRecord(recipient, line1, line2), eventNoticeRecordSize);
}

void removeEventNoticesFor(const std::string& alias) {
  NoticeChanges changes;
  removeLater(changes, alias);
  applyNoticeChanges(changes);
}

size_t cutPartialNotice() { return cutPartialRecord(eventsFileName, eventNoticeRecordSize); }

void postLater(NoticeChanges& changes, const std::string& recipient, const std::string& line1,
               const std::string& line2) {
  changes.posted.push_back({noticeRecord(recipient, line1, line2), changes.steps++});
}

void removeLater(NoticeChanges& changes, const std::string& alias) {
  changes.lastRemoval[alias.substr(0, recipientCapacity)] = changes.steps++;
}

void stageNoticeChanges(StagedFiles& staged, const NoticeChanges& changes) {
  // The removal that names the record's recipient, read off its bytes.
  auto removalFor = [&](std::string_view record) { return changes.lastRemoval.find(recipientOf(record)); };
  StagedFile& copy = beginStagedFile(staged, eventsFileName);
  copyRecords(copy, [&](std::string_view record) { return removalFor(record) == changes.lastRemoval.end(); });
  for (const NoticeChanges::Posted& post : changes.posted) {
    auto removal = removalFor(post.record);
    if (removal == changes.lastRemoval.end() || removal->second < post.step) addToStagedFile(copy, post.record);
  }
}

void applyNoticeChanges(const NoticeChanges& changes) {
  StagedFiles staged;
  stageNoticeChanges(staged, changes);
  commitStagedFiles(staged);
}
