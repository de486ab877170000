// The letter editor of pigeon mail: up to 15 lines typed row by row, a row wrapping when it holds
// 76 characters, and a choice to save or abort behind a "/" typed at the start of a row or once
// the fifteenth line is done.
#pragma once
#include <string>
#include <vector>

// The editor's bar, light cyan on blue; leaves cyan on black, the colour of the typing.
void writeEditorBar();

struct WrittenLetter {
  std::vector<std::string> lines;  // the lines completed, none empty
  bool send;                       // saved, with at least one line
};

// Only printable characters go into a letter: control bytes and the extended keys are dropped
// unseen. The colour codes stay, since the reader's screen shows them as colours.
WrittenLetter writeLetter();
