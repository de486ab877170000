// make-question-file SOURCE OUTPUT: builds a scrambled question file (the shipped Trivia.Dat, a
// starter Question.dat) from a plain text in the editor's import format, with the records and the
// scrambling of the game itself, so that the data stays reviewable and the same text always gives
// the same bytes. A text the import would change (a line cut short, a question left without an
// answer) is refused, naming its lines: shipped questions come out as they were written.
#include "data/questions.h"
#include "tools/data_file_tool.h"

namespace {

std::string questionFile(std::string_view text, std::vector<std::string>& faults) {
  faults = importTextFaults(text);
  std::string bytes;
  for (const QuestionRecord& record : questionsFromText(text)) bytes += encodeQuestion(record);
  return bytes;
}

}  // namespace

int main(int argc, char** argv) { return runDataFileTool(argc, argv, "make-question-file", questionFile); }
