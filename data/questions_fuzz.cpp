// Any bytes as a question file, and any text as the editor's import: records are counted and read
// in place, each question and answer at most 100 characters; the scrambler undoes itself; the
// import's questions are what it announces.
#include <string>

#include "data/questions.h"
#include "testing/fuzz_input.h"
#include "testing/fuzz_target.h"
#include "testing/fuzz_world.h"

namespace {

void checkQuestions(bool holds, const char* what) { fuzzCheck(holds, "questions", what); }

}  // namespace

VEKHOLD_FUZZ_TARGET(questions) {
  FuzzInput input{data, size};
  size_t index = input.number<uint16_t>();
  std::string bytes = input.rest();
  writeFuzzFile(triviaFileName, bytes);
  std::optional<size_t> count;
  checkQuestions(runToProgramEnd([&] { count = questionFileCount(triviaFileName); }), "counting ended the program");
  checkQuestions(count && *count == bytes.size() / questionRecordSize, "a count that is not the whole records");
  if (*count > 0) {
    QuestionRecord record;
    if (runToProgramEnd([&] { record = readQuestion(triviaFileName, index % *count); }))
      checkQuestions(record.question.size() <= 100 && record.answer.size() <= 100, "a text longer than its field");
  }
  std::string noFF = bytes;
  std::erase(noFF, '\xff');
  checkQuestions(scrambleText(scrambleText(noFF)) == noFF, "scrambling twice did not give the text back");
  std::vector<QuestionRecord> imported = questionsFromText(bytes);
  checkQuestions(imported.size() == announcedQuestionCount(bytes) || imported.size() == announcedQuestionCount(bytes) + 1,
        "an import of another number of questions than announced");
  for (const QuestionRecord& q : imported)
    checkQuestions(decodeQuestion(encodeQuestion(q)) == q, "a question that does not read back as itself");
  importTextFaults(bytes);
  return 0;
}
