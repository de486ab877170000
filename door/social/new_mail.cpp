#include "door/social/new_mail.h"

#include <cstddef>
#include <string>
#include <vector>

#include "console/coded_text.h"
#include "console/colours.h"
#include "console/console.h"
#include "console/input.h"
#include "console/word_choice.h"
#include "data/climber_table.h"
#include "data/mail_file.h"
#include "door/door_state.h"
#include "door/social/letter_editor.h"

namespace {

void showLetter(const Letter& letter) {
  for (size_t i = 0; i < letter.lines.size() && i < letterLinesShown; ++i) {
    textColor(colour::lightCyan);
    writeCodedLine(letter.lines[i]);
  }
  writeLine();
}

char askWhatToDo() {
  textColor(colour::cyan);
  writeText(" (P-Mail) : ");
  char choice = chooseWord({"Ignore", "Delete", "Reply"}, "IDR");
  writeLine();
  writeLine();
  return choice;
}

WrittenLetter writeReply() {
  writeEditorBar();
  writeLine();
  WrittenLetter reply = writeLetter();
  gotoXY(1, whereY());
  return reply;
}

// Each letter to `me` in the file's order, and what the reader does with it; true when there was
// one. Each letter deleted or answered is saved before the next is shown.
bool readLetters(const std::string& me) {
  MailSearch search;
  startMailSearch(search, me, listenToCaller);
  bool found = false;
  for (Letter letter; nextLetterFor(search, letter);) {
    found = true;
    showLetter(letter);
    char choice = askWhatToDo();
    if (choice == 'I') continue;
    WrittenLetter reply = choice == 'R' ? writeReply() : WrittenLetter{{}, false};
    if (reply.send) answerFoundLetter(search, newLetter(letterSender(letter), me, reply.lines));
    else deleteFoundLetter(search);
  }
  return found;
}

}  // namespace

void readNewMail() {
  writeLine();
  textColor(colour::cyan);
  writeText(" Do you wish to search for new mail? ");
  char answer = chooseWord({"Yes", "No"}, "YN");
  writeLine();
  writeLine();
  if (answer == 'N') return;
  if (!readLetters(door->callersClimber().alias))
    writeLine(" \"Still haven't found a friend I see?\" laughs The Vek-Lord.");
  writeLine();
}
