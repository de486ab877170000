#include "door/social/letter_editor.h"

#include "console/colours.h"
#include "console/console.h"
#include "console/input.h"
#include "console/pause_prompt.h"
#include "console/word_choice.h"
#include "data/mail_file.h"

namespace {

constexpr size_t wrapLength = 76;  // a row that holds this many characters goes on below
constexpr int enterKey = 13;
constexpr int backspaceKey = 8;

struct Editor {
  std::vector<std::string> stored;
  std::string row;  // the row being typed
  bool done = false;
  bool aborted = false;
};

bool printable(int key) { return (key >= 32 && key <= 126) || (key >= 128 && key <= 254); }

void clearRow() {
  gotoXY(1, whereY());
  clearToEndOfLine();
}

void endRow(Editor& e) {
  writeLine();
  e.stored.push_back(e.row.empty() ? " " : e.row);
  e.row.clear();
}

void eraseLast(Editor& e) {
  writeChar('\b');
  writeChar(' ');
  gotoXY(whereX() - 1, whereY());
  if (!e.row.empty()) e.row.pop_back();
}

// The row's last word moves down to start the next row; a row without a space moves nothing.
void wrapRow(Editor& e) {
  size_t space = e.row.rfind(' ');
  size_t cut = space == std::string::npos ? e.row.size() : space + 1;
  std::string word = e.row.substr(cut);
  gotoXY(static_cast<int>(cut) + 1, whereY());
  clearToEndOfLine();
  e.row.resize(cut);
  e.stored.push_back(e.row);
  e.row = word;
  if (e.stored.size() < letterBodyLines) {
    writeLine();
    writeText(word);
  }
}

void slashChoice(Editor& e) {
  gotoXY(1, whereY());
  e.row.clear();
  char choice = chooseWord({"Save", "Abort", "Continue"}, "SAC");
  clearRow();
  if (choice == 'C') return;
  e.done = true;
  e.aborted = choice == 'A';
  textColor(e.aborted ? colour::lightRed : colour::lightCyan);
  writeLine(e.aborted ? "Aborted!" : "Message Saved!");
}

void limitChoice(Editor& e) {
  clearRow();
  textColor(colour::lightCyan);
  writeText("Maximum Length Reached!  ");
  char choice = chooseWord({"Save", "Abort"}, "SA");
  clearRow();
  e.done = true;
  e.aborted = choice == 'A';
  if (e.aborted) textColor(colour::lightRed);
  writeText(e.aborted ? "Aborted!" : "Message Saved!");
}

void typeKey(Editor& e, int key) {
  e.row += static_cast<char>(key);
  writeChar(static_cast<uint8_t>(key));
  if (e.row == "/") slashChoice(e);
  else if (e.row.size() == wrapLength) wrapRow(e);
}

}  // namespace

void writeEditorBar() {
  textColor(colour::lightCyan);
  textBackground(colour::blue);
  writeText("  VH Pigeon Mail  -  15 Lines Maximum  -  Press '/' on new line for commands  ");
  textBackground(colour::black);
  textColor(colour::cyan);
}

WrittenLetter writeLetter() {
  Editor e;
  int column = whereX(), row = whereY();
  while (!e.done) {
    int key = waitForKey();
    discardKey(key);  // an extended key's scan code
    gotoXY(column, row);
    if (e.stored.size() >= letterBodyLines) limitChoice(e);
    else if (key == enterKey) endRow(e);
    else if (key == backspaceKey) eraseLast(e);
    else if (printable(key)) typeKey(e, key);
    column = whereX();
    row = whereY();
  }
  return {e.stored, !e.aborted && !e.stored.empty()};
}
