// Pigeon mail: Messages.Vek, a text file of letters that opens with a line "+++". Each letter is
// its recipient's alias alone on a line, a header, its body lines and a line "+++". A letter's
// recipient is only ever the line that follows a "+++" (or opens the file): what a sender writes
// in a body never starts a letter, and no line of a letter is written as a bare "+++", so none
// ends one early.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "data/file_names.h"

constexpr const char* letterEndLine = "+++";
constexpr size_t letterBodyLines = 15;
constexpr size_t letterLineLength = 80;

struct Letter {
  std::string recipient;           // an alias, compared exactly
  std::vector<std::string> lines;  // the header, then the body, as stored

  bool operator==(const Letter&) const = default;
};

// " \lbDate: \lc" + the date + " \lbFrom: \lc" + the sender's alias, which thus starts at
// character 35.
std::string letterHeader(const std::string& date, const std::string& sender);
// The sender's alias, from character 35 of the header on.
std::string letterSender(const Letter& letter);
// A letter of today's date from `sender`.
Letter newLetter(const std::string& recipient, const std::string& sender, const std::vector<std::string>& body);

// Whether a letter can be addressed to the alias: whether the reader finds the recipient line as
// it was written. A recipient line "+++" would read as a letter's end (so it is written "+++ ",
// which names no one), and a line end in a name would split its line.
bool mailCanAddress(const std::string& alias);

// The letters of a file's text, in order. A file that ends inside a letter ends that letter.
std::vector<Letter> mailLetters(std::string_view text);
std::string mailText(const std::vector<Letter>& letters);

// The file's letters; a missing file is first created as start-up creates it.
std::vector<Letter> loadMail();
// Adds the letter at the end, after closing a last letter the file left open.
void appendLetter(const Letter& letter);
// Rewrites the file through Swap.Vek: a rewrite cut short leaves the file as it was.
void saveMail(const std::vector<Letter>& letters);
