// Any text as Messages.Vek: its letters, written back, read as the same letters. A search for a
// climber's letters finds each in turn, and deleting or answering it leaves the file as the
// letters it held with that change, written by the rules; a letter added at the end comes back as
// the last one, whatever the file held before it.
#include "data/mail_file.h"
#include "data/text_file.h"
#include "host/host.h"
#include "testing/fuzz_input.h"
#include "testing/fuzz_target.h"
#include "testing/fuzz_world.h"

namespace {

void checkMail(bool holds, const char* what) { fuzzCheck(holds, "mail", what); }

std::string fileNow() { return readFuzzFile(messagesFileName); }

// The letter as the search shows it: its first lines, each cut to what a reader holds.
Letter asShown(const Letter& letter) {
  Letter shown{letter.recipient, {}};
  for (size_t k = 0; k < letter.lines.size() && k < letterLinesShown; ++k)
    shown.lines.push_back(letter.lines[k].substr(0, longestTextLine));
  return shown;
}

// Searches for `recipient`'s letters, doing with the k-th what `choices` says in its k-th pair of
// bits (ignore, delete, answer), and checks each step against the letters of the text.
void searchAndChange(const std::string& text, const std::string& recipient, uint16_t choices) {
  std::vector<Letter> letters = mailLetters(text);
  MailSearch search;
  bool changed = false;
  checkMail(runToProgramEnd([&] {
              startMailSearch(search, recipient);
              size_t i = 0;
              for (Letter found; nextLetterFor(search, found); choices >>= 2) {
                while (i < letters.size() && letters[i].recipient != recipient) ++i;
                checkMail(i < letters.size() && found == asShown(letters[i]), "a letter found that is not the next one");
                if (i == letters.size()) return;
                int choice = choices & 3;
                if (choice == 0 || choice == 3) {
                  ++i;
                  continue;
                }
                if (choice == 1) {
                  deleteFoundLetter(search);
                  letters.erase(letters.begin() + static_cast<std::ptrdiff_t>(i));
                } else {
                  Letter answer = newLetter(letterSender(found), recipient, {"an answer", "+++"});
                  answerFoundLetter(search, answer);
                  letters[i++] = answer;
                }
                changed = true;
                checkMail(fileNow() == mailText(letters), "the file is not its letters with the change");
              }
              while (i < letters.size() && letters[i].recipient != recipient) ++i;
              checkMail(i == letters.size(), "a letter to the climber missed");
            }),
            "the search ended the program");
  if (!changed) checkMail(fileNow() == text, "a file changed that no choice changed");
}

}  // namespace

VEKHOLD_FUZZ_TARGET(mail_file) {
  FuzzInput input{data, size};
  const uint16_t choices = input.number<uint16_t>();
  const uint8_t whose = input.number<uint8_t>();
  std::string text = input.rest();
  std::vector<Letter> letters = mailLetters(text);
  checkMail(mailLetters(mailText(letters)) == letters, "letters that do not read back as themselves");
  writeFuzzFile(messagesFileName, text);
  HostState host;
  // An alias is 25 characters at the most.
  std::string recipient = letters.empty() ? "Ann" : letters[whose % letters.size()].recipient;
  if (recipient.size() > 25) recipient = "Ann";
  searchAndChange(text, recipient, choices);

  const Letter added{"Ann", {letterHeader("12-22-26", "Bob"), "+++", "hello"}};
  checkMail(runToProgramEnd([&] { appendLetter(added); }), "a letter could not be added");
  std::vector<Letter> after = mailLetters(fileNow());
  checkMail(!after.empty(), "the letter added is not there");
  Letter last = after.back();
  checkMail(last.recipient == "Ann" && last.lines.size() == 3 && last.lines[2] == "hello", "the letter added changed");
  return 0;
}
