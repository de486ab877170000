// Event notices: what others did to a climber while the climber was away, told at the next
// entry. Events.Vek holds 237-byte records in posting order (layout in event_notice.cpp).
#pragma once
#include <string>
#include <vector>

#include "data/file_names.h"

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

std::vector<EventNotice> loadEventNotices();
void saveEventNotices(const std::vector<EventNotice>& notices);

void postEventNotice(const std::string& recipient, const std::string& line1, const std::string& line2);

// The notices of the file, those addressed to `recipient` apart from the others, each in posting
// order.
struct NoticesByRecipient {
  std::vector<EventNotice> addressed;
  std::vector<EventNotice> others;
};
NoticesByRecipient loadEventNoticesFor(const std::string& recipient);

// Removes every notice addressed to the alias (a climber who is being removed).
void removeEventNoticesFor(const std::string& alias);
