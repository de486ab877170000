// Pigeon mail: Messages.Vek, a text file of letters that opens with a line "+++". Each letter is
// its recipient's alias alone on a line, a header, its body lines and a line "+++". A letter's
// recipient is only ever the line that follows a "+++" (or opens the file): what a sender writes
// in a body never starts a letter, and no line of a letter is written as a bare "+++", so none
// ends one early.
//
// The file is read a piece at a time, whatever its length and however long its lines: sending a
// letter reads only the file's end, and a search for a climber's letters keeps no more than the
// letter it has found. Every rewrite goes through Swap.Vek, so that one cut short leaves the file
// as it was; it writes the file as mailText writes its letters.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/file_names.h"
#include "data/game_dir.h"

constexpr const char* letterEndLine = "+++";
constexpr size_t letterBodyLines = 15;
constexpr size_t letterLineLength = 80;
// The header, the body and the line that closes it: of a letter longer than that in a damaged
// file, the reader sees the beginning.
constexpr size_t letterLinesShown = 1 + letterBodyLines + 1;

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

// Adds the letter at the end, after closing a last letter the file left open; a missing file is
// first created as start-up creates it.
void appendLetter(const Letter& letter);

// The lines of the mail file, each given as pieces of its text (its line end taken off), so that
// a line of any length passes through in the memory of a piece.
struct MailLineReader {
  GameFileReader file;
  std::string_view piece;
  size_t at = 0;
  size_t pieceOffset = 0;   // where in the file the piece starts
  bool ended = false;       // the file has no more pieces
  bool lineDone = true;     // the line's text and its end are read
  bool heldReturn = false;  // a CR that ended a piece: a line end after it makes it the line end's
  bool endedInReturn = false;  // the line read last ended in CR LF
};

// The search of the file for the letters to one climber, in file order. The letter found last may
// be deleted or answered (the answer takes its place); the file is then rewritten at once, and
// the search goes on after it in the new file.
struct MailSearch {
  std::string recipient;
  MailLineReader lines;
  size_t passed = 0;      // the letters of the file the search has passed
  bool inLetter = false;  // a letter's line was the last one read
  // Whether the file up to the line read last is as mailText writes it (as the game always does):
  // a rewrite then copies that much as it is.
  bool asWritten = true;
  std::optional<size_t> found;  // the number (from 0) of the letter found last, until it is changed
  // Where that letter starts in the file, when all before it is as written.
  std::optional<size_t> foundAfterAsWritten;
};
// A missing file is first created as start-up creates it. `beforePiece` runs before each piece the
// search reads, as GameFileReader's (a rewrite reads without it).
void startMailSearch(MailSearch& search, const std::string& recipient, void (*beforePiece)() = nullptr);
// The next letter to the recipient: its recipient line and its first letterLinesShown lines,
// each of at most longestTextLine characters (data/text_file.h); false at the end of the file.
bool nextLetterFor(MailSearch& search, Letter& letter);
// REQUIRES: a letter found and not changed since.
void deleteFoundLetter(MailSearch& search);
void answerFoundLetter(MailSearch& search, const Letter& answer);
