// The turn loop's commands: an entry at the prompt and what it runs, and the commands that are
// the session's own. Which commands the door has is its command table (door/shell/command_table.h).
#pragma once
#include <span>
#include <string>

struct Command {
  const char* entry;  // upper-case, as the turn loop hands it on
  void (*run)();
};

// Runs the table's command for the (upper-cased) entry; anything else is the invalid command.
void runCommand(std::span<const Command> table, const std::string& entry);

void confirmQuit();
void hiddenBonusCommand();
void invalidCommand();
