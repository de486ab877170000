#include "editor/add_import_questions.h"

#include "console/colours.h"
#include "console/console.h"
#include "data/file_names.h"
#include "data/game_dir.h"
#include "data/questions.h"
#include "data/text_file.h"
#include "host/fd_io.h"
#include "editor/centre_title.h"
#include "editor/editor_pause.h"
#include "editor/editor_state.h"
#include "editor/field_editor.h"
#include "editor/field_menu.h"
#include "editor/row_choice.h"

namespace {

size_t questionFileSize() { return static_cast<size_t>(gameFileSize(editorQuestionsFileName)); }

// Appending to a file of broken records would shift every later question, so such a file is
// left for the sysop.
void openQuestionFile() {
  if (!gameFileExists(editorQuestionsFileName)) writeGameFileAtomic(editorQuestionsFileName, "");
  requireWholeRecords(editorQuestionsFileName, questionFileSize(), questionRecordSize);
}

void appendQuestion(const QuestionRecord& record) { appendGameFile(editorQuestionsFileName, encodeQuestion(record)); }

void showQuestionCount() { writeText(std::to_string(questionFileSize() / questionRecordSize) + " questions in QUESTION.DAT"); }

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

// The sysop's file, by the name typed, in the game directory, opened to be read line by line when
// it is a plain file (never waited for, as a FIFO would make the editor wait); false when it
// cannot be, with what stands there instead in `refused` when it is something else.
bool openSourceFile(const std::string& name, TextFileReader& source, std::string& refused) {
  PathEntry entry = lookAtPath(gameFilePath(name));
  if (entry.kind != PathEntry::Kind::none && entry.kind != PathEntry::Kind::plainFile) {
    refused = entry.what;
    return false;
  }
  return gameFileOpens(name) == FileOpens::yes && openTextFile(name, source);
}

size_t sourceLineCount(TextFileReader& source) {
  size_t lines = 0;
  for (std::string line; readTextLine(source, line);) ++lines;
  return lines;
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

// The source is read twice, a piece at a time: once to count its lines for the total announced,
// then pair by pair, each pair appended as it is read.
void importRecords(const std::string& name, TextFileReader& source) {
  size_t announced = sourceLineCount(source) / 2;
  rewindTextFile(source);
  textColor(colour::lightCyan);
  writeText("(" + name + ") Processing -- ");
  int column = whereX(), row = whereY();
  std::string question, answer;
  for (size_t done = 1; readTextLine(source, question); ++done) {
    readTextLine(source, answer);  // none at the end of the file: an empty answer
    appendQuestion(scrambledQuestion(question, answer));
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
  TextFileReader source;
  std::string refused;
  if (!openSourceFile(name, source, refused)) {
    textColor(colour::lightRed);
    writeLine("Could not access the file: " + name + ".");
    if (!refused.empty()) writeLine(name + " is not a regular file but " + refused + ".");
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
