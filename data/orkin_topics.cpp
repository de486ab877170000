#include "data/orkin_topics.h"

#include "base/text_lines.h"
#include "data/game_dir.h"
#include "data/questions.h"
#include "data/record_layout.h"

namespace {

// A record of Orkin.dat.
constexpr RecordField<OrkinTopic> topicLayout[] = {
    textAt<&OrkinTopic::subject>(0, orkinSubjectCapacity),
    fieldAt<&OrkinTopic::price>(51),
    textAt<&OrkinTopic::answers>(53, orkinAnswerCapacity),
};
static_assert(fieldsTile(topicLayout, orkinTopicRecordSize));

// One line of the source with its number, for the faults.
struct SourceLine {
  size_t number;
  std::string text;
};

std::string trimmed(std::string_view s) {
  size_t begin = s.find_first_not_of(' ');
  if (begin == std::string_view::npos) return {};
  return std::string(s.substr(begin, s.find_last_not_of(' ') + 1 - begin));
}

std::string fault(size_t line, const std::string& what) { return "line " + std::to_string(line) + ": " + what; }

// The text after "key:" (the whole of it), or false when the line is not that field.
bool fieldValue(const SourceLine& line, std::string_view key, std::string& value) {
  if (line.text.size() <= key.size() || line.text.compare(0, key.size(), key) != 0 || line.text[key.size()] != ':')
    return false;
  value = line.text.substr(key.size() + 1);
  return true;
}

bool upperCaseSubject(const std::string& subject) {
  for (char c : subject)
    if (c >= 'a' && c <= 'z') return false;
  return true;
}

void checkSubject(const SourceLine& line, const std::string& subject, std::vector<std::string>& faults) {
  // The talk ends on an empty entry and on these words, so a topic under them is never offered.
  if (subject.empty() || subject == "BYE" || subject == "QUIT" || subject == "EXIT")
    faults.push_back(fault(line.number, "the subject \"" + subject + "\" can never be asked for"));
  else if (subject.size() > orkinSubjectCapacity)
    faults.push_back(fault(line.number, "the subject is longer than 50 characters"));
  else if (!upperCaseSubject(subject))
    faults.push_back(fault(line.number, "the subject is not upper case"));
}

uint16_t parsePrice(const SourceLine& line, const std::string& text, std::vector<std::string>& faults) {
  bool digits = !text.empty() && text.size() <= 5 && text.find_first_not_of("0123456789") == std::string::npos;
  unsigned long price = digits ? std::stoul(text) : 0;
  if (price < 1 || price > 65535) {
    faults.push_back(fault(line.number, "the price must be a number from 1 to 65535"));
    return 0;
  }
  return static_cast<uint16_t>(price);
}

void checkAnswer(const SourceLine& line, const std::string& answer, std::vector<std::string>& faults) {
  if (answer.empty()) faults.push_back(fault(line.number, "the answer is empty"));
  else if (answer.size() > orkinAnswerCapacity) faults.push_back(fault(line.number, "the answer is longer than 150 characters"));
  for (unsigned char c : answer)
    if (c < 32 || c > 254) {
      faults.push_back(fault(line.number, "the answer holds a control character"));
      break;
    }
}

// A record is exactly subject, price and three answers, in that order.
OrkinTopic topicFrom(const std::vector<SourceLine>& lines, std::vector<std::string>& faults) {
  OrkinTopic topic;
  const char* keys[5] = {"subject", "price", "answer", "answer", "answer"};
  std::string values[5];
  bool whole = lines.size() == 5;
  for (size_t i = 0; whole && i < 5; ++i) whole = fieldValue(lines[i], keys[i], values[i]);
  if (!whole) {
    faults.push_back(fault(lines.front().number, "a topic is five lines: subject, price and three answers"));
    return topic;
  }
  topic.subject = trimmed(values[0]);
  checkSubject(lines[0], topic.subject, faults);
  topic.price = parsePrice(lines[1], trimmed(values[1]), faults);
  for (size_t k = 0; k < 3; ++k) {
    checkAnswer(lines[2 + k], values[2 + k], faults);
    topic.answers[k] = scrambleText(values[2 + k]);
  }
  return topic;
}

}  // namespace

std::string encodeOrkinTopic(const OrkinTopic& topic) { return encodeRecord(topicLayout, topic); }

OrkinTopic decodeOrkinTopic(std::string_view bytes) { return decodeRecord(topicLayout, bytes); }

void openOrkinTopics(OrkinTopicReader& reader) {
  openWholeRecordFile(tradingPostFileName, orkinTopicRecordSize, reader.records);
}

bool nextOrkinTopic(OrkinTopicReader& reader, OrkinTopic& topic) {
  std::string_view record;
  if (!nextRecord(reader.records, record)) return false;
  topic = decodeOrkinTopic(record);
  return true;
}

std::vector<std::string> orkinAnswerLines(std::string_view answer) {
  constexpr size_t width = 78;
  if (answer.size() <= width) return {std::string(answer)};
  size_t split = answer.find_last_of(' ', width - 1);
  if (split == std::string_view::npos || split == 0) split = width;
  return {std::string(answer.substr(0, split)), std::string(answer.substr(split))};
}

std::vector<OrkinTopic> orkinTopicsFromSource(std::string_view text, std::vector<std::string>& faults) {
  std::vector<OrkinTopic> topics;
  std::vector<SourceLine> record;
  std::vector<std::string> lines = textLines(text);
  lines.push_back("");  // the last record ends like the others
  for (size_t i = 0; i < lines.size(); ++i) {
    if (!lines[i].empty() && lines[i][0] == '#') continue;
    if (!lines[i].empty()) {
      record.push_back({i + 1, lines[i]});
      continue;
    }
    if (!record.empty()) topics.push_back(topicFrom(record, faults));
    record.clear();
  }
  return topics;
}
