// The Add/Import Questions screen: the sysop's trivia questions for Create, in QUESTION.DAT,
// added one at a time or imported from a text file of question and answer lines.
#pragma once

// Creates QUESTION.DAT empty when it is missing. Every question added or imported is appended at
// once, scrambled as the game reads it.
void addImportQuestions();
