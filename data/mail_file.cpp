#include "data/mail_file.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "data/text_file.h"
#include "host/host.h"

namespace {

constexpr size_t senderStart = 34;  // the header's characters before the sender's alias

const std::string newMailFile = std::string(letterEndLine) + "\r\n";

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
  lines.ended = false;
  lines.lineDone = true;
  lines.heldReturn = false;
}

bool havePiece(MailLineReader& lines) {
  if (lines.at < lines.piece.size()) return true;
  lines.at = 0;
  if (lines.ended || !readGamePiece(lines.file, lines.piece)) {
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
      lines.heldReturn = false;
      lines.lineDone = true;
      break;
    }
    if (lines.heldReturn) {
      lines.heldReturn = false;
      if (lines.piece[lines.at] == '\n') {
        ++lines.at;
        lines.lineDone = true;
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
    if (end == std::string_view::npos) lines.heldReturn = returnAtStop;
    else lines.lineDone = true;
    if (!text.empty()) return true;
  }
  text = {};
  return false;
}

// Passes over what is left of the line before; false at the end of the file.
bool nextLine(MailLineReader& lines) {
  std::string_view skipped;
  while (lineText(lines, skipped)) {
  }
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

bool isLetterEnd(const std::string& head) { return head == letterEndLine; }

// ---- the rewrite ----

// The new file as it is written, a piece at a time.
struct MailCopy {
  StagedFile* file;
  std::string pending;
  size_t written = 0;  // bytes of the new file so far
};

void addToCopy(MailCopy& copy, std::string_view bytes) {
  copy.pending += bytes;
  copy.written += bytes.size();
  if (copy.pending.size() < 65536) return;
  addToStagedFile(*copy.file, copy.pending);
  copy.pending.clear();
}

void copyRestOfLine(MailLineReader& lines, MailCopy& copy) {
  std::string_view text;
  while (lineText(lines, text)) addToCopy(copy, text);
  addToCopy(copy, "\r\n");
}

// Where the search goes on in the new file: the next letter to the climber after the one changed,
// or the end.
struct Resumption {
  size_t offset = 0;
  size_t letters = 0;  // the letters before it
  bool placed = false;
};

// Rewrites the file with letter `changed` left out, or `answer` in its place, as mailText writes
// letters; where the search resumes in it.
Resumption rewriteMail(const std::string& recipient, size_t changed, const Letter* answer) {
  StagedFiles staged;
  MailCopy copy{&beginStagedFileThrough(staged, messagesFileName, swapFileName), {}, 0};
  MailLineReader lines;
  if (!openGameFileReader(messagesFileName, lines.file)) fatalMissingFile(messagesFileName);
  addToCopy(copy, newMailFile);
  Resumption resume;
  size_t letter = 0, written = 0;  // the letters of the file, and of the new one
  bool inLetter = false, leftOut = false;
  std::string head;
  while (nextLine(lines)) {
    lineHead(lines, head);
    if (isLetterEnd(head)) {
      if (inLetter && !leftOut) addToCopy(copy, newMailFile);
      inLetter = false;
      continue;
    }
    if (!inLetter) {
      inLetter = true;
      leftOut = letter++ == changed;
      if (leftOut && answer) {
        addToCopy(copy, letterText(*answer));
        ++written;
      }
      if (!leftOut && letter > changed + 1 && !resume.placed && head == recipient) resume = {copy.written, written, true};
      if (!leftOut) ++written;
    }
    if (leftOut) continue;
    addToCopy(copy, head);
    copyRestOfLine(lines, copy);
  }
  if (inLetter && !leftOut) addToCopy(copy, newMailFile);
  addToStagedFile(*copy.file, copy.pending);
  if (!resume.placed) resume = {copy.written, written, true};
  commitStagedFiles(staged);
  return resume;
}

void changeFoundLetter(MailSearch& search, const Letter* answer) {
  Resumption resume = rewriteMail(search.recipient, *search.found, answer);
  search.found.reset();
  void (*beforePiece)() = search.lines.file.beforePiece;
  restartLines(search.lines);
  if (!openGameFileReader(messagesFileName, search.lines.file)) fatalMissingFile(messagesFileName);
  search.lines.file.beforePiece = beforePiece;
  moveGameFileReader(search.lines.file, static_cast<off_t>(resume.offset));
  search.passed = resume.letters;
  search.inLetter = false;
}

// The last bytes of the file, as many as it has up to `most`.
std::string fileEnd(GameFileReader& file, size_t most) {
  std::string end(static_cast<size_t>(std::min<off_t>(file.size, static_cast<off_t>(most))), '\0');
  size_t done = 0;
  while (done < end.size()) {
    ssize_t n = pread(file.fd, end.data() + done, end.size() - done,
                      file.size - static_cast<off_t>(end.size()) + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;  // cut short meanwhile
      fatalFileError(messagesFileName, "cannot read");
    }
    done += static_cast<size_t>(n);
  }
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
  search.found.reset();
  restartLines(search.lines);
  openMailFile(search.lines.file);
  search.lines.file.beforePiece = beforePiece;
}

bool nextLetterFor(MailSearch& search, Letter& letter) {
  search.found.reset();
  std::string head;
  while (nextLine(search.lines)) {
    lineHead(search.lines, head);
    if (isLetterEnd(head)) {
      search.inLetter = false;
      continue;
    }
    if (search.inLetter) continue;
    search.inLetter = true;
    ++search.passed;
    if (head != search.recipient) continue;
    letter = {head, {}};
    while (nextLine(search.lines)) {
      lineHead(search.lines, head);
      if (isLetterEnd(head)) {
        search.inLetter = false;
        break;
      }
      if (letter.lines.size() < letterLinesShown) letter.lines.push_back(head);
    }
    search.found = search.passed - 1;
    return true;
  }
  return false;
}

void deleteFoundLetter(MailSearch& search) { changeFoundLetter(search, nullptr); }

void answerFoundLetter(MailSearch& search, const Letter& answer) { changeFoundLetter(search, &answer); }
