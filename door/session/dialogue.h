// Small pieces of the lower panel's dialogue that every command uses.
#pragma once
#include <string>

// Ends the line the cursor is on (when anything is on it) and leaves one empty line.
void blankLine();
// A command's name where the command was typed, and an empty line.
void commandTitle(const std::string& title, int colour = 10);
// The name alone, the cursor left behind it.
void commandName(const std::string& title, int colour = 10);
// he/him/his or she/her for a climber's gender.
const char* heOrShe(char gender);       // capitalised, as a sentence begins
const char* heOrSheInLine(char gender);  // he or she within a sentence
const char* himOrHer(char gender);
const char* hisOrHer(char gender);
