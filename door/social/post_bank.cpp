// The Trading Post's bank: an account (bankMagic) holds at most 100,000 magic, so a deposit or an
// incoming transfer is offered only what still fits. Every sum is computed wide and stored
// clamped to its field.
#include <algorithm>
#include <string>

#include "console/colours.h"
#include "console/console.h"
#include "console/text.h"
#include "console/word_choice.h"
#include "data/clamped.h"
#include "data/climber_table.h"
#include "data/event_notice.h"
#include "door/door_state.h"
#include "door/social/amount_question.h"
#include "door/social/name_prompt.h"
#include "door/social/post_rooms.h"
#include "door/spells/climber_picker.h"

namespace {

constexpr int64_t accountCap = 100000;

int64_t askBankAmount(const char* question, int64_t limit) {
  return askAmount({.text = question, .colour = colour::lightBlue, .maxLen = 6}, limit);
}

void showBalances(const ClimberRecord& c) {
  textColor(colour::lightCyan);
  writeLine();
  writeLine(" You now have " + formatThousands(c.bankMagic) + " in your account, and " + formatThousands(c.magic) +
            " magic on you.");
}

void deposit(ClimberRecord& c) {
  int64_t amount =
      askBankAmount(" \"How much magic would you like to deposit?\" [0-", std::min<int64_t>(accountCap - c.bankMagic, c.magic));
  addClamped(c.bankMagic, amount);
  addClamped(c.magic, -amount);
  showBalances(c);
}

void withdraw(ClimberRecord& c) {
  int64_t amount = askBankAmount(" \"How much magic would you like to withdraw?\" [0-", c.bankMagic);
  addClamped(c.bankMagic, -amount);
  addClamped(c.magic, amount);
  showBalances(c);
}

void transferTo(ClimberRecord& c, ClimberRecord& recipient) {
  int64_t amount = askBankAmount(" \"How much magic would you like to transfer?\" [0-",
                                 std::min<int64_t>(accountCap - recipient.bankMagic, c.bankMagic));
  addClamped(c.bankMagic, -amount);
  addClamped(recipient.bankMagic, amount);
  if (amount > 0)
    postEventNotice(recipient.alias,
                    "  \\lb" + c.alias + " \\lctransferred " + formatThousands(static_cast<int32_t>(amount)) +
                        " magic into your bank account.",
                    "");
  textColor(colour::lightCyan);
  writeLine();
  writeText(" You now have " + formatThousands(c.bankMagic) + " in your account.");
}

// Transfers to one recipient after another, until the caller names nobody or himself. Each
// asking starts with a line end, which ends the not-found line or the balance before it.
void transfers(ClimberRecord& c) {
  for (;;) {
    writeLine();
    std::string entry = askClimberName(colour::lightBlue, " \"Who do you wish to transfer magic to?\" ");
    writeLine();
    if (namesCaller(entry)) {
      textColor(colour::lightBlue);
      writeLine(" \"Please use the deposit command to do this.\"");
      return;
    }
    if (entry == "?") {
      listClimbers();
      continue;
    }
    if (entry.empty()) return;
    int slot = findClimberByEntry(entry);
    if (slot == 0) {
      textColor(colour::red + colour::blink);
      writeText(" Customer not found!");
      continue;
    }
    transferTo(c, door->climbers[slot]);
  }
}

}  // namespace

void bankRoom() {
  ClimberRecord& c = door->callersClimber();
  writeLine();
  textColor(colour::white);
  writeLine(" You walk to the back to the Trading Post to the bank.  An Elf greets you.");
  writeLine();
  writeLine(" You have " + formatThousands(c.bankMagic) + " magic in your account.");
  writeLine();
  textColor(colour::lightBlue);
  writeText(" \"How can I help you?\" ");
  char choice = chooseWord({"Deposit", "Withdraw", "Transfer"}, "DWT");
  writeLine();
  if (choice == 'D') deposit(c);
  else if (choice == 'W') withdraw(c);
  else transfers(c);
}
