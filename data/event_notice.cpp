#include "data/event_notice.h"

#include <algorithm>

#include "data/record_codec.h"
#include "host/host.h"

namespace {

// Byte offsets of EventNotice in Events.Vek.
namespace at {
constexpr size_t date = 0, recipient = 9, line1 = 35, line2 = 136;
}
constexpr size_t recipientCapacity = 25;

std::string_view recipientOf(std::string_view record) {
  size_t length = std::min<size_t>(static_cast<uint8_t>(record[at::recipient]), recipientCapacity);
  return record.substr(at::recipient + 1, length);
}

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

std::string encodeEventNotice(const EventNotice& n) {
  std::string r(eventNoticeRecordSize, '\0');
  putString(r, at::date, 8, n.date);
  putString(r, at::recipient, recipientCapacity, n.recipient);
  putString(r, at::line1, 100, n.line1);
  putString(r, at::line2, 100, n.line2);
  return r;
}

EventNotice decodeEventNotice(std::string_view r) {
  return {getString(r, at::date, 8), getString(r, at::recipient, recipientCapacity), getString(r, at::line1, 100),
          getString(r, at::line2, 100)};
}

bool noticeIsFor(std::string_view record, const std::string& alias) { return recipientOf(record) == alias; }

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
