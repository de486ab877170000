// make-question-file SOURCE OUTPUT: builds a scrambled question file (the shipped Trivia.Dat, a
// starter Question.dat) from a plain text in the editor's import format, with the records and the
// scrambling of the game itself, so that the data stays reviewable and the same text always gives
// the same bytes. A text the import would change (a line cut short, a question left without an
// answer) is refused, naming its lines: shipped questions come out as they were written.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "data/game_dir.h"
#include "data/questions.h"
#include "host/fd_io.h"
#include "host/program_end.h"

namespace {

bool readSource(const char* path, std::string& text) {
  int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  bool read = readAllFrom(fd, text);
  close(fd);
  return read;
}

void reportToStderr(const std::string& message) { std::fprintf(stderr, "make-question-file: %s\n", message.c_str()); }

void writeOutput(const std::string& path, const std::string& bytes) {
  size_t slash = path.rfind('/');
  setGameDirectory(slash == std::string::npos ? "." : path.substr(0, slash));
  writeGameFileAtomic(slash == std::string::npos ? path : path.substr(slash + 1), bytes);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make-question-file SOURCE OUTPUT\n");
    return 2;
  }
  std::string text;
  if (!readSource(argv[1], text)) {
    std::fprintf(stderr, "make-question-file: cannot read %s: %s\n", argv[1], std::strerror(errno));
    return 1;
  }
  std::vector<std::string> faults = importTextFaults(text);
  for (const std::string& fault : faults) std::fprintf(stderr, "%s: %s\n", argv[1], fault.c_str());
  if (!faults.empty()) return 1;
  std::string bytes;
  for (const QuestionRecord& record : questionsFromText(text)) bytes += encodeQuestion(record);
  installFatalReporter(reportToStderr);
  try {
    writeOutput(argv[2], bytes);
  } catch (const ProgramEnd& end) {
    return end.exitCode;
  }
  return 0;
}
