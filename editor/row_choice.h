// The editor's row of words: the game's chooseWord (hot letters in red, the selection a
// white-on-blue bar, arrows or Space and Backspace to step round, a hot letter or Enter to take)
// waiting with no time limit and no carrier test. Words may be up to 60 characters.
#pragma once
#include <string>
#include <vector>

// Starts on word 1; returns the hot key of the word taken.
char chooseFromRow(const std::vector<std::string>& words, const std::string& hotKeys);
