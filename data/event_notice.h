// Event notices: what others did to a climber while the climber was away, told at the next
// entry. Events.Vek holds 237-byte records in posting order (layout in event_notice.cpp).
//
// The file may be large (every notice of every absent climber), so nothing here holds it in
// memory: a post appends one record, a removal streams the file into its new copy, and the daily
// maintenance gathers its posts and removals and applies them in one pass. A post cut short by a
// kill leaves part of a record at the end, which start-up cuts off (cutPartialNotice).
#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "data/file_names.h"
#include "data/game_dir.h"

constexpr size_t eventNoticeRecordSize = 237;

struct EventNotice {
  std::string date;       // dateText() of the day it was posted, 8 characters
  std::string recipient;  // the climber's alias, compared exactly
  std::string line1;      // colour codes allowed
  std::string line2;      // empty: a one-line notice

  bool operator==(const EventNotice&) const = default;
};

std::string encodeEventNotice(const EventNotice& notice);
EventNotice decodeEventNotice(std::string_view bytes);
// Whether the record is addressed to `alias`, read off its bytes.
bool noticeIsFor(std::string_view record, const std::string& alias);

// The whole file, for the few that want it so (a game reset writes it empty).
std::vector<EventNotice> loadEventNotices();
void saveEventNotices(const std::vector<EventNotice>& notices);

// Appends one notice dated today, in a single write.
void postEventNotice(const std::string& recipient, const std::string& line1, const std::string& line2);
// Removes every notice addressed to the alias, keeping the others in their order.
void removeEventNoticesFor(const std::string& alias);
// Start-up: the bytes of a notice cut short at the end of the file are cut off; how many.
size_t cutPartialNotice();

// Posts and removals gathered in memory, in the order they were made, for one pass over the file:
// a removal drops the notices posted before it, the file's own among them, not those after.
struct NoticeChanges {
  struct Posted {
    std::string record;
    size_t step;
  };
  std::vector<Posted> posted;
  std::map<std::string, size_t, std::less<>> lastRemoval;  // alias -> step of its last removal
  size_t steps = 0;
};
void postLater(NoticeChanges& changes, const std::string& recipient, const std::string& line1,
               const std::string& line2);
void removeLater(NoticeChanges& changes, const std::string& alias);
// Writes the new Events.Vek among the staged files.
void stageNoticeChanges(StagedFiles& staged, const NoticeChanges& changes);
// Stages and commits them on their own.
void applyNoticeChanges(const NoticeChanges& changes);
