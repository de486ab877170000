// Trivia questions: Question.dat (the sysop's, for Create) and Trivia.Dat (supplied, for the
// second initiation) hold 202-byte records of a question and its answer, both scrambled by
// scrambleText so that nobody reads the answers by looking into the file.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/file_names.h"

constexpr size_t questionRecordSize = 202;

struct QuestionRecord {
  std::string question;  // as stored: scrambled, at most 100 characters, no trailing "?"
  std::string answer;    // as stored: scrambled, at most 100 characters

  bool operator==(const QuestionRecord&) const = default;
};

// Swaps each code 32..254 with its partner in a fixed pairing, so that applying it twice gives the
// text back; codes 0..31 pass unchanged and code 255 is dropped.
std::string scrambleText(std::string_view text);

std::string encodeQuestion(const QuestionRecord& record);
QuestionRecord decodeQuestion(std::string_view bytes);

// A question file of the game directory read in place. The count of its whole records, or none
// when it cannot be opened (a missing file, say), which the game tells the caller about.
std::optional<size_t> questionFileCount(std::string_view name);
// Record `index` (from 0) restored: the plain question and answer. A failed read ends the program.
QuestionRecord readQuestion(std::string_view name, size_t index);

// A question in plain text, ready to store: cut to 100 characters, one trailing "?" removed, both
// texts scrambled.
QuestionRecord scrambledQuestion(std::string_view question, std::string_view answer);

// The questions of an import text: lines alternate question and answer, an odd last line is a
// question with an empty answer.
std::vector<QuestionRecord> questionsFromText(std::string_view text);
// How many the import announces: the number of lines divided by 2.
size_t announcedQuestionCount(std::string_view text);

// What the import would quietly change in a text meant to come out as it was written (the
// questions the game ships): a line over 100 characters that it cuts, code 255 that scrambling
// drops, control characters, a blank question or answer (a blank answer is "answered" by Enter
// alone), an odd last line left without an answer. One message per fault, naming its line.
std::vector<std::string> importTextFaults(std::string_view text);
