#include "data/questions.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>

#include "base/text_lines.h"
#include "data/game_dir.h"
#include "data/record_layout.h"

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

// A record of a question file.
constexpr RecordField<QuestionRecord> questionLayout[] = {
    textAt<&QuestionRecord::question>(0, 100),
    textAt<&QuestionRecord::answer>(101, 100),
};
static_assert(fieldsTile(questionLayout, questionRecordSize));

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

std::string encodeQuestion(const QuestionRecord& record) { return encodeRecord(questionLayout, record); }

QuestionRecord decodeQuestion(std::string_view bytes) { return decodeRecord(questionLayout, bytes); }

std::optional<size_t> questionFileCount(std::string_view name) {
  // Without O_NONBLOCK a FIFO in the file's place would hold the call in the open for good.
  int fd = open(gameFilePath(name).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  bool file = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  close(fd);
  if (!file) return std::nullopt;
  return static_cast<size_t>(info.st_size) / questionRecordSize;
}

QuestionRecord readQuestion(std::string_view name, size_t index) {
  int fd = open(gameFilePath(name).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) fatalFileError(name, "cannot open");
  std::string bytes(questionRecordSize, '\0');
  ssize_t got;
  do got = pread(fd, bytes.data(), bytes.size(), static_cast<off_t>(index * questionRecordSize));
  while (got < 0 && errno == EINTR);
  int saved = errno;
  close(fd);
  if (got != static_cast<ssize_t>(bytes.size())) {
    errno = got < 0 ? saved : EIO;
    fatalFileError(name, "cannot read");
  }
  QuestionRecord stored = decodeQuestion(bytes);
  return {scrambleText(stored.question), scrambleText(stored.answer)};
}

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

namespace {

std::string lineFault(size_t lineNumber, const std::string& line) {
  std::string at = "line " + std::to_string(lineNumber) + ": ";
  if (line.empty()) return at + (lineNumber % 2 ? "blank question" : "blank answer");
  if (line.size() > 100) return at + "longer than 100 characters";
  for (char c : line) {
    uint8_t code = static_cast<uint8_t>(c);
    if (code < 32 || code == 255) return at + "character code " + std::to_string(code);
  }
  return {};
}

}  // namespace

std::vector<std::string> importTextFaults(std::string_view text) {
  std::vector<std::string> lines = textLines(text), faults;
  for (size_t i = 0; i < lines.size(); ++i)
    if (std::string fault = lineFault(i + 1, lines[i]); !fault.empty()) faults.push_back(fault);
  if (lines.size() % 2) faults.push_back("line " + std::to_string(lines.size()) + ": a question without an answer");
  return faults;
}
