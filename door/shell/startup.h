#pragma once
#include <string>
#include <vector>

// Start-up proper, after the host is open: the caller's terminal and the game's configuration
// are checked, the in-use lock is taken, and the data files are made ready. Ends the program
// with the refusal's exit code when the caller cannot come in.
void startUp(const std::vector<std::string>& arguments);

// The part of start-up that needs no caller, once the in-use lock is held: a commit a kill cut
// short is finished, every data file made ready and both tables loaded. The league run makes its
// start with it too.
void openGameFiles();
