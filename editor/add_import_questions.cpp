#include "editor/add_import_questions.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "console/colours.h"
#include "console/console.h"
#include "data/file_names.h"
#include "data/game_dir.h"
#include "data/questions.h"
#include "data/text_file.h"
#include "editor/centre_title.h"
#include "editor/editor_pause.h"
#include "editor/editor_state.h"
#include "editor/field_editor.h"
#include "editor/field_menu.h"
#include "editor/row_choice.h"

namespace {

std::string questionFileContents() {
  std::string bytes;
  if (!readGameFile(editorQuestionsFileName, bytes)) fatalMissingFile(editorQuestionsFileName);
  return bytes;
}

// Appending to a file of broken records would shift every later question, so such a file is
// left for the sysop.
void openQuestionFile() {
  if (!gameFileExists(editorQuestionsFileName)) writeGameFileAtomic(editorQuestionsFileName, "");
  requireWholeRecords(editorQuestionsFileName, questionFileContents().size(), questionRecordSize);
}

void appendQuestion(const QuestionRecord& record) { appendGameFile(editorQuestionsFileName, encodeQuestion(record)); }

void showQuestionCount() {
  writeText(std::to_string(questionFileContents().size() / questionRecordSize) + " questions in QUESTION.DAT");
}

std::string typedLine() { return editField("", 75, 31, 128, false, true); }

void addSingleQuestion() {
  gotoXY(1, 9);
  writeLine("Enter your question:");
  std::string question = typedLine();
  writeLine();
  writeLine();
  writeLine("Enter the answer:");
  std::string answer = typedLine();
  writeLine();
  writeLine();
  if (!question.empty() && question.back() == '?') question.pop_back();
  textColor(colour::lightBlue);
  writeLine(question + "?");
  writeLine(answer);
  writeLine();
  textColor(colour::lightCyan);
  writeText(" Add this question? ");
  char choice = chooseFromRow({"No", "Yes"}, "NY");
  writeLine();
  writeLine();
  if (choice == 'Y') {
    // Already without its "?": scrambledQuestion would take off a second one.
    appendQuestion({scrambleText(question), scrambleText(answer)});
    writeLine("Question added.");
    showQuestionCount();
  } else {
    textColor(colour::lightRed);
    writeText("(Not Added)");
  }
}

// The sysop's file, by the name typed, in the game directory; false when it cannot be read.
bool readSourceFile(const std::string& name, std::string& text) {
  int fd = open(gameFilePath(name).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char buffer[8192];
  ssize_t n;
  while ((n = read(fd, buffer, sizeof buffer)) != 0) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      close(fd);
      return false;
    }
    text.append(buffer, static_cast<size_t>(n));
  }
  close(fd);
  return true;
}

void showImportFormat() {
  gotoXY(1, 9);
  textColor(colour::lightMagenta);
  writeLine("Source file should be in the format:");
  writeLine();
  writeLine("Question");
  writeLine("Answer");
  writeLine("Etc.");
  writeLine();
}

void startNewFileIfChosen() {
  writeText("Add to existing file, or start new one? ");
  char choice = chooseFromRow({"Add", "New"}, "AN");
  writeLine();
  if (choice == 'N') {
    writeGameFileAtomic(editorQuestionsFileName, "");
    textColor(colour::lightRed);
    writeLine("(New QUESTION.DAT)");
  }
  writeLine();
}

void importRecords(const std::string& name, const std::string& source) {
  size_t announced = announcedQuestionCount(source);
  textColor(colour::lightCyan);
  writeText("(" + name + ") Processing -- ");
  int column = whereX(), row = whereY();
  std::vector<QuestionRecord> records = questionsFromText(source);
  for (size_t done = 1; done <= records.size(); ++done) {
    appendQuestion(records[done - 1]);
    gotoXY(column, row);
    clearToEndOfLine();
    writeText(std::to_string(done) + " of " + std::to_string(announced) + ".");
  }
  writeLine();
  writeLine(std::to_string(announced) + " questions imported.");
  showQuestionCount();
  writeLine();
}

void importQuestions() {
  showImportFormat();
  textColor(colour::lightCyan);
  writeText("Source filename: ");
  std::string name = editField("Question.txt", 12, 31, 128, false, true);
  writeLine();
  writeLine();
  if (name.empty()) name = " ";
  std::string source;
  if (!readSourceFile(name, source)) {
    textColor(colour::lightRed);
    writeLine("Could not access the file: " + name + ".");
    return;
  }
  startNewFileIfChosen();
  importRecords(name, source);
}

}  // namespace

void addImportQuestions() {
  openQuestionFile();
  for (;;) {
    clearScreen();
    centreTitle("Add/Import Questions");
    textColor(colour::lightMagenta);
    centreTitle("(Edits data available to CREATE in QUESTION.DAT)");
    gotoXY(23, 5);
    char choice = fieldMenu({"1. Add a single question", "2. Import questions from a text file"}, "12", 23);
    if (choice == 'Q') break;
    if (choice == '1') addSingleQuestion();
    else importQuestions();
    writeLine();
    editorPause();
  }
  editor->menuCursor = 5;
}
