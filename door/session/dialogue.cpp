#include "door/session/dialogue.h"

#include "console/console.h"

void blankLine() {
  if (whereX() > 1) writeLine();
  writeLine();
}

void commandTitle(const std::string& title, int colour) {
  commandName(title, colour);
  blankLine();
}

void commandName(const std::string& title, int colour) {
  textColor(colour);
  writeText(title);
}

const char* heOrShe(char gender) { return gender == 'M' ? "He" : "She"; }
const char* heOrSheInLine(char gender) { return gender == 'M' ? "he" : "she"; }
const char* himOrHer(char gender) { return gender == 'M' ? "him" : "her"; }
const char* hisOrHer(char gender) { return gender == 'M' ? "his" : "her"; }
