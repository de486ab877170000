#include "door/social/new_mail.h"

#include <cstddef>
#include <string>
#include <vector>

#include "console/coded_text.h"
#include "console/colours.h"
#include "console/console.h"
#include "console/word_choice.h"
#include "data/climber_table.h"
#include "data/mail_file.h"
#include "door/door_state.h"
#include "door/social/letter_editor.h"

namespace {

// The header, the body and the line that closes it: of a letter longer than that in a damaged
// file, the reader sees the beginning.
constexpr size_t shownLines = 1 + letterBodyLines + 1;

void showLetter(const Letter& letter) {
  for (size_t i = 0; i < letter.lines.size() && i < shownLines; ++i) {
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
// one.
bool readLetters(const std::string& me) {
  std::vector<Letter> letters = loadMail();
  bool found = false;
  for (size_t i = 0; i < letters.size();) {
    if (letters[i].recipient != me) {
      ++i;
      continue;
    }
    found = true;
    showLetter(letters[i]);
    char choice = askWhatToDo();
    if (choice == 'I') {
      ++i;
      continue;
    }
    WrittenLetter reply = choice == 'R' ? writeReply() : WrittenLetter{{}, false};
    if (reply.send) {
      letters[i] = newLetter(letterSender(letters[i]), me, reply.lines);
      ++i;
    } else {
      letters.erase(letters.begin() + static_cast<std::ptrdiff_t>(i));
    }
    saveMail(letters);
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
