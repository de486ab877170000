#include "data/questions.h"

#include <array>

#include "data/record_codec.h"
#include "data/text_file.h"

namespace {

// The pairing: codes 32..254 (223 of them) are split into 111 pairs and one code that stays
// itself. A fixed walk with stride 97 over the codes mixes them; neighbours in the walk pair up.
std::array<uint8_t, 256> buildPairing() {
  std::array<uint8_t, 256> partner{};
  for (int code = 0; code < 256; ++code) partner[code] = static_cast<uint8_t>(code);
  constexpr int first = 32, count = 223;
  std::array<int, count> order{};
  for (int i = 0; i < count; ++i) order[i] = first + (i * 97) % count;
  for (int i = 0; i + 1 < count; i += 2) {
    partner[order[i]] = static_cast<uint8_t>(order[i + 1]);
    partner[order[i + 1]] = static_cast<uint8_t>(order[i]);
  }
  return partner;
}

const std::array<uint8_t, 256> pairing = buildPairing();

std::string cut(std::string_view text, size_t capacity) { return std::string(text.substr(0, capacity)); }

}  // namespace

std::string scrambleText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    uint8_t code = static_cast<uint8_t>(c);
    if (code == 255) continue;
    out += static_cast<char>(pairing[code]);
  }
  return out;
}

std::string encodeQuestion(const QuestionRecord& q) {
  std::string r(questionRecordSize, '\0');
  putString(r, 0, 100, q.question);
  putString(r, 101, 100, q.answer);
  return r;
}

QuestionRecord decodeQuestion(std::string_view r) { return {getString(r, 0, 100), getString(r, 101, 100)}; }

QuestionRecord scrambledQuestion(std::string_view question, std::string_view answer) {
  std::string plainQuestion = cut(question, 100);
  if (!plainQuestion.empty() && plainQuestion.back() == '?') plainQuestion.pop_back();
  return {scrambleText(plainQuestion), scrambleText(cut(answer, 100))};
}

std::vector<QuestionRecord> questionsFromText(std::string_view text) {
  std::vector<std::string> lines = textLines(text);
  std::vector<QuestionRecord> records;
  for (size_t i = 0; i < lines.size(); i += 2)
    records.push_back(scrambledQuestion(lines[i], i + 1 < lines.size() ? lines[i + 1] : std::string()));
  return records;
}

size_t announcedQuestionCount(std::string_view text) { return textLines(text).size() / 2; }
