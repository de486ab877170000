// Any bytes as Orkin.dat and any text as its source: the loader takes whole records or ends the
// program; every topic writes back as itself; an answer is shown in lines of at most 78 columns;
// a source read without faults gives topics that fit their fields.
#include "data/orkin_topics.h"
#include "data/questions.h"
#include "testing/fuzz_target.h"
#include "testing/fuzz_world.h"

namespace {

void checkTopics(bool holds, const char* what) { fuzzCheck(holds, "Orkin's topics", what); }

}  // namespace

VEKHOLD_FUZZ_TARGET(orkin_topics) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  writeFuzzFile(tradingPostFileName, bytes);
  std::vector<OrkinTopic> topics;
  auto readAll = [&] {
    OrkinTopicReader reader;
    openOrkinTopics(reader);
    for (OrkinTopic topic; nextOrkinTopic(reader, topic);) topics.push_back(topic);
  };
  if (runToProgramEnd(readAll)) {
    checkTopics(topics.size() * orkinTopicRecordSize == bytes.size(), "records lost or made up");
    for (const OrkinTopic& topic : topics) {
      checkTopics(decodeOrkinTopic(encodeOrkinTopic(topic)) == topic, "a topic that does not read back as itself");
      for (const std::string& answer : topic.answers)
        for (const std::string& line : orkinAnswerLines(scrambleText(answer)))
          checkTopics(line.size() <= 78, "an answer line wider than the screen");
    }
  }
  // A source that breaks a field's limits is reported, not cut: what has no faults fits.
  std::vector<std::string> faults;
  std::vector<OrkinTopic> fromSource = orkinTopicsFromSource(bytes, faults);
  if (faults.empty())
    for (const OrkinTopic& topic : fromSource)
      checkTopics(topic.subject.size() <= orkinSubjectCapacity, "a subject longer than its field, unreported");
  return 0;
}
