#include "data/mail_file.h"

#include <algorithm>
#include <cerrno>

#include "base/text_lines.h"
#include "data/game_dir.h"
#include "data/text_file.h"
#include "host/host.h"

namespace {

constexpr size_t senderStart = 34;  // the header's characters before the sender's alias

const std::string newMailFile = std::string(letterEndLine) + "\r\n";

// The file is read this much at a time, and the new one written: large enough that a rewrite
// costs hardly more calls than a plain copy, small beside the memory a call may take.
constexpr size_t mailPiece = 256 << 10;

// A line written as "+++" would end the letter it is in: a trailing space keeps it a line of text
// and shows the same.
std::string storedLine(const std::string& line) { return line == letterEndLine ? line + " " : line; }

void addLetterLines(std::vector<std::string>& lines, const Letter& letter) {
  lines.push_back(storedLine(letter.recipient));
  for (const std::string& line : letter.lines) lines.push_back(storedLine(line));
  lines.push_back(letterEndLine);
}

std::string letterText(const Letter& letter) {
  std::vector<std::string> lines;
  addLetterLines(lines, letter);
  return dosLines(lines);
}

// Opens the file for reading, first creating it as start-up does when it is missing.
void openMailFile(GameFileReader& file) {
  if (openGameFileReader(messagesFileName, file)) return;
  writeGameFileAtomic(messagesFileName, newMailFile);
  if (!openGameFileReader(messagesFileName, file)) fatalMissingFile(messagesFileName);
}

// ---- the file's lines, a piece at a time ----

void restartLines(MailLineReader& lines) {
  lines.piece = {};
  lines.at = 0;
  lines.pieceOffset = 0;
  lines.ended = false;
  lines.lineDone = true;
  lines.heldReturn = false;
}

bool havePiece(MailLineReader& lines) {
  if (lines.at < lines.piece.size()) return true;
  lines.pieceOffset += lines.piece.size();
  lines.at = 0;
  if (lines.ended || !readGamePiece(lines.file, lines.piece, mailPiece)) {
    lines.ended = true;
    lines.piece = {};
    return false;
  }
  return true;
}

// The next piece of the line's text, at most `most` bytes; false once the line has ended. A CR
// just before the line end, or at the end of the file, belongs to the line end, as textLines
// takes it.
bool lineText(MailLineReader& lines, std::string_view& text, size_t most = std::string_view::npos) {
  while (!lines.lineDone) {
    if (!havePiece(lines)) {
      lines.heldReturn = lines.endedInReturn = false;
      lines.lineDone = true;
      break;
    }
    if (lines.heldReturn) {
      lines.heldReturn = false;
      if (lines.piece[lines.at] == '\n') {
        ++lines.at;
        lines.lineDone = lines.endedInReturn = true;
        break;
      }
      text = "\r";
      return true;
    }
    size_t end = lines.piece.find('\n', lines.at);
    size_t stop = end == std::string_view::npos ? lines.piece.size() : end;
    bool returnAtStop = stop > lines.at && lines.piece[stop - 1] == '\r';
    size_t length = stop - lines.at - (returnAtStop ? 1 : 0);
    if (length > most) {
      text = lines.piece.substr(lines.at, most);
      lines.at += most;
      return true;
    }
    text = lines.piece.substr(lines.at, length);
    lines.at = end == std::string_view::npos ? stop : end + 1;
    if (end == std::string_view::npos) {
      lines.heldReturn = returnAtStop;
    } else {
      lines.lineDone = true;
      lines.endedInReturn = returnAtStop;
    }
    if (!text.empty()) return true;
  }
  text = {};
  return false;
}

// Passes over what is left of the line being read, if anything.
void passRestOfLine(MailLineReader& lines) {
  std::string_view skipped;
  while (lineText(lines, skipped)) {
  }
}

// Starts the next line, passing over what is left of the one before; false at the end of the file.
bool nextLine(MailLineReader& lines) {
  passRestOfLine(lines);
  lines.lineDone = false;
  if (havePiece(lines)) return true;
  lines.lineDone = true;
  return false;
}

// The line's text up to longestTextLine bytes; the rest, if any, is still to be read. Only a line
// shorter than that can be "+++" or an alias, and such a line is whole.
void lineHead(MailLineReader& lines, std::string& head) {
  head.clear();
  std::string_view text;
  while (head.size() < longestTextLine && lineText(lines, text, longestTextLine - head.size())) head += text;
}

// The next line when the whole of it, line end and all, lies in the piece read and the line
// before it is done: its text, and its bytes as they lie there. False otherwise, the piece left as
// it is: the caller then takes the line a piece at a time.
bool lineInPiece(MailLineReader& lines, std::string_view& text, std::string_view& bytes) {
  if (!lines.lineDone || lines.at >= lines.piece.size()) return false;
  size_t end = lines.piece.find('\n', lines.at);
  if (end == std::string_view::npos) return false;
  bytes = lines.piece.substr(lines.at, end + 1 - lines.at);
  text = bytes.substr(0, bytes.size() - 1);
  if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
  lines.at = end + 1;
  return true;
}

// A line as the search takes it: the whole of it when it lies in the piece, else its head; whether
// it ends in CR LF, as the game writes lines (a line too long for the head is not known to).
bool nextMailLine(MailLineReader& lines, std::string_view& text, std::string& head, bool& asWritten) {
  std::string_view bytes;
  if (lineInPiece(lines, text, bytes)) {
    asWritten = bytes.size() == text.size() + 2;
    return true;
  }
  if (!nextLine(lines)) return false;
  lineHead(lines, head);
  text = head;
  asWritten = lines.lineDone && lines.endedInReturn;
  return true;
}

// ---- the rewrite ----

// The new file as it is written, a piece at a time.
struct MailCopy {
  StagedFile* file;
  std::string pending;
  size_t written = 0;  // bytes of the new file so far
};

void addToCopy(MailCopy& copy, std::string_view bytes) {
  copy.written += bytes.size();
  if (copy.pending.empty() && bytes.size() >= mailPiece / 2) {
    addToStagedFile(*copy.file, bytes);  // a run of lines as they are: no need to gather it first
    return;
  }
  copy.pending += bytes;
  if (copy.pending.size() < mailPiece / 2) return;
  addToStagedFile(*copy.file, copy.pending);
  copy.pending.clear();
}

// Where the search goes on in the new file: the next letter to the climber after the one changed,
// or the end.
struct Resumption {
  size_t offset = 0;
  size_t letters = 0;  // the letters before it
  bool placed = false;
};

// A rewrite of the file with one letter left out, or an answer in its place, as mailText writes
// letters. The lines the file holds as they are written (most of them, in a file the game wrote)
// are copied as runs of the piece read.
struct MailRewrite {
  const std::string& recipient;
  size_t changed;
  const Letter* answer;
  MailCopy copy;
  std::string_view run = {};  // lines of the piece read, to be copied as they are
  size_t letter = 0, written = 0;  // the letters of the file, and of the new one, so far
  bool inLetter = false, leftOut = false;
  Resumption resume = {};
};

void copyRun(MailRewrite& rewrite) {
  if (!rewrite.run.empty()) addToCopy(rewrite.copy, rewrite.run);
  rewrite.run = {};
}

void startLetter(MailRewrite& rewrite, std::string_view recipientLine) {
  size_t number = rewrite.letter++;
  rewrite.inLetter = true;
  rewrite.leftOut = number == rewrite.changed;
  if (rewrite.leftOut && rewrite.answer) {
    copyRun(rewrite);
    addToCopy(rewrite.copy, letterText(*rewrite.answer));
    ++rewrite.written;
  }
  if (rewrite.leftOut) return;
  if (number > rewrite.changed && !rewrite.resume.placed && recipientLine == rewrite.recipient)
    rewrite.resume = {rewrite.copy.written + rewrite.run.size(), rewrite.written, true};
  ++rewrite.written;
}

// Whether the line goes into the new file: a "+++" only where it closes a letter kept.
bool keepLine(MailRewrite& rewrite, std::string_view text) {
  if (text == letterEndLine) {
    bool closes = rewrite.inLetter && !rewrite.leftOut;
    rewrite.inLetter = false;
    return closes;
  }
  if (!rewrite.inLetter) startLetter(rewrite, text);
  return !rewrite.leftOut;
}

void keepWholeLine(MailRewrite& rewrite, std::string_view text, std::string_view bytes) {
  bool asWritten = bytes.size() == text.size() + 2;  // it ends in CR LF
  if (asWritten && (rewrite.run.empty() || rewrite.run.data() + rewrite.run.size() == bytes.data())) {
    rewrite.run = std::string_view(rewrite.run.empty() ? bytes.data() : rewrite.run.data(), rewrite.run.size() + bytes.size());
    return;
  }
  copyRun(rewrite);
  addToCopy(rewrite.copy, text);
  addToCopy(rewrite.copy, "\r\n");
}

void copyRestOfLine(MailLineReader& lines, MailCopy& copy) {
  std::string_view text;
  while (lineText(lines, text)) addToCopy(copy, text);
  addToCopy(copy, "\r\n");
}

// The file's first `bytes`, which hold its first `letters` letters as they are written, copied
// as they are.
void copyAsWritten(MailRewrite& rewrite, MailLineReader& lines, size_t bytes, size_t letters) {
  for (std::string_view piece; bytes > 0 && readGamePiece(lines.file, piece, std::min(bytes, mailPiece));) {
    addToCopy(rewrite.copy, piece);
    bytes -= piece.size();
  }
  if (bytes > 0) {
    errno = EIO;  // cut short meanwhile
    fatalFileError(messagesFileName, "cannot read");
  }
  rewrite.letter = rewrite.written = letters;
}

// Rewrites the file with letter `changed` left out, or `answer` in its place; where the search
// resumes in it. When the letter starts at `asWrittenUpTo`, all before it is copied as it is.
Resumption rewriteMail(const std::string& recipient, size_t changed, const Letter* answer,
                       std::optional<size_t> asWrittenUpTo) {
  StagedFiles staged;
  MailRewrite rewrite{.recipient = recipient,
                      .changed = changed,
                      .answer = answer,
                      .copy = {&beginStagedFileThrough(staged, messagesFileName, swapFileName), {}, 0}};
  MailLineReader lines;
  if (!openGameFileReader(messagesFileName, lines.file)) fatalMissingFile(messagesFileName);
  if (asWrittenUpTo) copyAsWritten(rewrite, lines, *asWrittenUpTo, changed);
  else addToCopy(rewrite.copy, newMailFile);
  std::string head;
  for (;;) {
    std::string_view text, bytes;
    if (lineInPiece(lines, text, bytes)) {
      if (keepLine(rewrite, text)) keepWholeLine(rewrite, text, bytes);
      else copyRun(rewrite);
      continue;
    }
    copyRun(rewrite);  // before the piece is read over
    if (!nextLine(lines)) break;
    lineHead(lines, head);
    if (!keepLine(rewrite, head)) continue;
    addToCopy(rewrite.copy, head);
    copyRestOfLine(lines, rewrite.copy);
  }
  if (rewrite.inLetter && !rewrite.leftOut) addToCopy(rewrite.copy, newMailFile);
  addToStagedFile(*rewrite.copy.file, rewrite.copy.pending);
  if (!rewrite.resume.placed) rewrite.resume = {rewrite.copy.written, rewrite.written, true};
  commitStagedFiles(staged);
  return rewrite.resume;
}

void changeFoundLetter(MailSearch& search, const Letter* answer) {
  Resumption resume = rewriteMail(search.recipient, *search.found, answer, search.foundAfterAsWritten);
  search.found.reset();
  search.foundAfterAsWritten.reset();
  void (*beforePiece)() = search.lines.file.beforePiece;
  restartLines(search.lines);
  if (!openGameFileReader(messagesFileName, search.lines.file)) fatalMissingFile(messagesFileName);
  search.lines.file.beforePiece = beforePiece;
  moveGameFileReader(search.lines.file, static_cast<off_t>(resume.offset));
  search.lines.pieceOffset = resume.offset;
  search.passed = resume.letters;
  search.inLetter = false;
  search.asWritten = true;  // the file is the rewrite's own
}

// The last bytes of the file, as many as it has up to `most`.
std::string fileEnd(GameFileReader& file, size_t most) {
  std::string end(static_cast<size_t>(std::min<off_t>(file.size, static_cast<off_t>(most))), '\0');
  readGameFileAt(file, end.data(), end.size(), file.size - static_cast<off_t>(end.size()));
  return end;
}

// Whether the text ends in a line "+++", and what its last line needs to be closed, told from its
// last bytes: "\n+++\r\n" at the most, or the whole of a file shorter than that.
std::string beforeANewLetter(const std::string& end, bool wholeFile) {
  if (end.empty()) return newMailFile;
  std::string before;
  // A last line the file leaves open is ended first; a lone CR at its end gets its LF.
  if (end.back() == '\r') before = "\n";
  else if (end.back() != '\n') before = "\r\n";
  std::string_view last(end);
  if (last.back() == '\n') last.remove_suffix(1);
  if (!last.empty() && last.back() == '\r') last.remove_suffix(1);
  bool endLine = last.size() >= 3 && last.substr(last.size() - 3) == letterEndLine &&
                 (last.size() == 3 ? wholeFile : last[last.size() - 4] == '\n');
  if (!endLine) before += newMailFile;
  return before;
}

// The next line of the search, where it starts, and whether the file was as written up to it;
// it stays so with a line that opens the file with "+++", or ends in CR LF where no stray "+++"
// stands.
bool searchLine(MailSearch& search, std::string_view& text, std::string& head, size_t& start, bool& before) {
  passRestOfLine(search.lines);  // of a line longer than its head
  start = search.lines.pieceOffset + search.lines.at;
  before = search.asWritten;
  bool endsAsWritten = false;
  if (!nextMailLine(search.lines, text, head, endsAsWritten)) return false;
  bool endLine = text == letterEndLine;
  bool inPlace = start == 0 ? endLine : !endLine || search.inLetter;
  search.asWritten = search.asWritten && endsAsWritten && inPlace;
  return true;
}

}  // namespace

std::string letterHeader(const std::string& date, const std::string& sender) {
  return " \\lbDate: \\lc" + date + " \\lbFrom: \\lc" + sender;
}

std::string letterSender(const Letter& letter) {
  if (letter.lines.empty() || letter.lines[0].size() <= senderStart) return {};
  return letter.lines[0].substr(senderStart);
}

bool mailCanAddress(const std::string& alias) {
  return storedLine(alias) == alias && alias.find('\n') == std::string::npos;
}

Letter newLetter(const std::string& recipient, const std::string& sender, const std::vector<std::string>& body) {
  Letter letter{recipient, {letterHeader(dateText(), sender)}};
  letter.lines.insert(letter.lines.end(), body.begin(), body.end());
  return letter;
}

std::vector<Letter> mailLetters(std::string_view text) {
  std::vector<Letter> letters;
  bool inLetter = false;
  for (std::string& line : textLines(text)) {
    if (line == letterEndLine) inLetter = false;
    else if (inLetter) letters.back().lines.push_back(std::move(line));
    else {
      letters.push_back({std::move(line), {}});
      inLetter = true;
    }
  }
  return letters;
}

std::string mailText(const std::vector<Letter>& letters) {
  std::vector<std::string> lines{letterEndLine};
  for (const Letter& letter : letters) addLetterLines(lines, letter);
  return dosLines(lines);
}

void appendLetter(const Letter& letter) {
  constexpr size_t endLooked = 6;  // "\n+++\r\n"
  GameFileReader file;
  openMailFile(file);
  std::string end = fileEnd(file, endLooked);
  std::string before = beforeANewLetter(end, file.size <= static_cast<off_t>(endLooked));
  appendGameFile(messagesFileName, before + letterText(letter));
}

void startMailSearch(MailSearch& search, const std::string& recipient, void (*beforePiece)()) {
  search.recipient = recipient;
  search.passed = 0;
  search.inLetter = false;
  search.asWritten = true;
  search.found.reset();
  search.foundAfterAsWritten.reset();
  restartLines(search.lines);
  openMailFile(search.lines.file);
  search.lines.file.beforePiece = beforePiece;
}

bool nextLetterFor(MailSearch& search, Letter& letter) {
  search.found.reset();
  search.foundAfterAsWritten.reset();
  std::string_view text;
  std::string head;
  size_t start = 0;
  bool before = false;
  while (searchLine(search, text, head, start, before)) {
    if (text == letterEndLine) {
      search.inLetter = false;
      continue;
    }
    if (search.inLetter) continue;
    search.inLetter = true;
    ++search.passed;
    if (text != search.recipient) continue;
    // All before the letter may be copied as it is, when it is as written and holds the opening.
    std::optional<size_t> asWrittenUpTo;
    if (before && start > 0) asWrittenUpTo = start;
    letter = {std::string(text), {}};
    while (searchLine(search, text, head, start, before)) {
      if (text == letterEndLine) {
        search.inLetter = false;
        break;
      }
      if (letter.lines.size() < letterLinesShown) letter.lines.emplace_back(text.substr(0, longestTextLine));
    }
    search.found = search.passed - 1;
    search.foundAfterAsWritten = asWrittenUpTo;
    return true;
  }
  return false;
}

void deleteFoundLetter(MailSearch& search) { changeFoundLetter(search, nullptr); }

void answerFoundLetter(MailSearch& search, const Letter& answer) { changeFoundLetter(search, &answer); }
