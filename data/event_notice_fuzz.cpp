// Any bytes as Events.Vek, as start-up finds it: the part of a notice at its end is cut off and
// the rest read record by record; each record is for the recipient it decodes to; removing one
// recipient's notices keeps every other record, in order, byte for byte.
#include <string>
#include <vector>

#include "data/event_notice.h"
#include "testing/fuzz_input.h"
#include "testing/fuzz_target.h"
#include "testing/fuzz_world.h"

namespace {

void checkNotices(bool holds, const char* what) { fuzzCheck(holds, "event notices", what); }

std::vector<std::string> records() {
  std::vector<std::string> all;
  RecordFileReader reader;
  checkNotices(openRecordFile(eventsFileName, eventNoticeRecordSize, reader), "the file went missing");
  std::string_view record;
  while (nextRecord(reader, record)) all.emplace_back(record);
  return all;
}

}  // namespace

VEKHOLD_FUZZ_TARGET(event_notice) {
  FuzzInput input{data, size};
  size_t chosen = input.number<uint16_t>();
  std::string bytes = input.rest();
  writeFuzzFile(eventsFileName, bytes);
  size_t cut = 0;
  if (!runToProgramEnd([&] { cut = cutPartialNotice(); })) checkNotices(false, "a file start-up could not mend");
  checkNotices(cut == bytes.size() % eventNoticeRecordSize, "the wrong part was cut off");
  std::vector<std::string> before;
  checkNotices(runToProgramEnd([&] { before = records(); }), "whole records read as damaged");
  checkNotices(before.size() == bytes.size() / eventNoticeRecordSize, "records lost in the reading");
  if (before.empty()) return 0;
  for (const std::string& record : before) {
    EventNotice notice = decodeEventNotice(record);
    checkNotices(noticeIsFor(record, notice.recipient), "a record not for the recipient it holds");
    checkNotices(notice.recipient.size() <= 25 && notice.line1.size() <= 100 && notice.line2.size() <= 100,
          "a field longer than its capacity");
  }
  const std::string gone = decodeEventNotice(before[chosen % before.size()]).recipient;
  checkNotices(runToProgramEnd([&] { removeEventNoticesFor(gone); }), "the removal ended the program");
  std::vector<std::string> kept;
  for (const std::string& record : before)
    if (!noticeIsFor(record, gone)) kept.push_back(record);
  checkNotices(runToProgramEnd([&] { checkNotices(records() == kept, "the removal changed what it kept"); }), "a damaged rewrite");
  return 0;
}
