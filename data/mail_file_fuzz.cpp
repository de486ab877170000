// Any text as Messages.Vek: its letters, written back, read as the same letters; a letter added
// at the end comes back as the last one, whatever the file held before it.
#include "data/mail_file.h"
#include "host/host.h"
#include "testing/fuzz_target.h"
#include "testing/fuzz_world.h"

namespace {

void checkMail(bool holds, const char* what) { fuzzCheck(holds, "mail", what); }

}  // namespace

VEKHOLD_FUZZ_TARGET(mail_file) {
  std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<Letter> letters = mailLetters(text);
  checkMail(mailLetters(mailText(letters)) == letters, "letters that do not read back as themselves");
  writeFuzzFile(messagesFileName, text);
  HostState host;
  const Letter added{"Ann", {letterHeader("12-22-26", "Bob"), "+++", "hello"}};
  checkMail(runToProgramEnd([&] { appendLetter(added); }), "a letter could not be added");
  std::vector<Letter> after;
  checkMail(runToProgramEnd([&] { after = loadMail(); }), "the file could not be read back");
  checkMail(!after.empty(), "the letter added is not there");
  Letter last = after.back();
  checkMail(last.recipient == "Ann" && last.lines.size() == 3 && last.lines[2] == "hello", "the letter added changed");
  return 0;
}
