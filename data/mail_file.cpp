#include "data/mail_file.h"

#include "base/text_lines.h"
#include "data/game_dir.h"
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

std::string mailFileText() {
  std::string text;
  if (readGameFile(messagesFileName, text)) return text;
  writeGameFileAtomic(messagesFileName, newMailFile);
  return newMailFile;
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

std::vector<Letter> loadMail() { return mailLetters(mailFileText()); }

void appendLetter(const Letter& letter) {
  std::string text = mailFileText();
  std::string before;
  // A last line the file leaves open is ended first; a lone CR at its end gets its LF.
  if (!text.empty() && text.back() == '\r') before = "\n";
  else if (!text.empty() && text.back() != '\n') before = "\r\n";
  std::vector<std::string> lines = textLines(text);
  if (lines.empty() || lines.back() != letterEndLine) before += newMailFile;
  std::vector<std::string> added;
  addLetterLines(added, letter);
  appendGameFile(messagesFileName, before + dosLines(added));
}

void saveMail(const std::vector<Letter>& letters) {
  writeGameFileThrough(messagesFileName, swapFileName, mailText(letters));
}
