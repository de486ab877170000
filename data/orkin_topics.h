// Orkin's topics: Orkin.dat, shipped with the game and never written by it, holds 506-byte records
// of a subject (upper case, as the caller's entry is compared with it), an asking price and three
// answers stored scrambled by scrambleText. Several records may share a subject. The shipped file
// is built from a plain-text source (game/Orkin.txt) whose layout its own header describes.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/file_names.h"
#include "data/game_dir.h"

constexpr size_t orkinTopicRecordSize = 506;
constexpr size_t orkinSubjectCapacity = 50;
constexpr size_t orkinAnswerCapacity = 150;

struct OrkinTopic {
  std::string subject;
  uint16_t price = 0;
  std::array<std::string, 3> answers;  // as stored: scrambled

  bool operator==(const OrkinTopic&) const = default;
};

std::string encodeOrkinTopic(const OrkinTopic& topic);
OrkinTopic decodeOrkinTopic(std::string_view bytes);

// Orkin.dat read topic by topic, in file order, whatever its length: opening it checks that it
// holds whole records, and a missing or damaged file ends the program.
struct OrkinTopicReader {
  RecordFileReader records;
};
void openOrkinTopics(OrkinTopicReader& reader);
bool nextOrkinTopic(OrkinTopicReader& reader, OrkinTopic& topic);

// An answer as it is shown, in at most 78 columns: a longer one on two lines, split at the last
// space among its first 78 characters (the second line starts with that space), or cut at 78 when
// there is none after its first character.
std::vector<std::string> orkinAnswerLines(std::string_view answer);

// The topics of a source text, answers scrambled, in the order written. A record that breaks the
// layout or a field's limits is not cut to fit but reported in `faults` ("line N: ..."), so that
// what ships is what was written.
std::vector<OrkinTopic> orkinTopicsFromSource(std::string_view text, std::vector<std::string>& faults);
