#pragma once
#include <span>

#include "door/session/commands.h"

// What a session runs that other parts of the door own, handed over by the door's shell.
struct SessionParts {
  std::span<const Command> commands;  // the turn loop's
  void (*readNewMail)();              // the entry's question for new mail
  void (*checkInitiation)();          // at the start of every turn, before the prompt
  void (*lottery)();                  // the ticket offered at the day's first entry
};

// Play from the opening menu: the caller's climber is found or made, the day's entry runs, then
// the turn loop with the parts' commands until the turns run out or the caller quits; the game is
// saved at the end.
void playSession(const SessionParts& parts);
