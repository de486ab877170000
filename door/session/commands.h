#pragma once
#include <string>

// Runs the turn loop's command for the (upper-cased) entry; anything unknown is the invalid
// command.
void runCommand(const std::string& entry);

void confirmQuit();
void hiddenBonusCommand();
void invalidCommand();
