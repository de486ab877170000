// What a session runs that other parts of the door own, handed over by the door's shell.
#pragma once
#include <span>

#include "door/session/commands.h"

struct SessionParts {
  std::span<const Command> commands;  // the turn loop's
  void (*readNewMail)();              // the entry's question for new mail
  void (*checkInitiation)();          // at the start of every turn, before the prompt
  void (*lottery)();                  // the ticket offered at the day's first entry
};
