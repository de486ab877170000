// The two menu choices of the door: a row of words with hot letters, and one word cycled in place.
// Left and right arrows (or Space and Backspace) move the selection with wrap-around, Enter takes
// it, and typing a word's hot letter (in either case) takes that word at once.
#pragma once
#include <string>
#include <vector>

// Words are written in light magenta with their hot letter in red; the selection is a
// white-on-blue bar. Returns the chosen word's hot letter as given.
char chooseWord(const std::vector<std::string>& words, const std::string& hotKeys);
// The same row, its keys taken from `nextKey` (the editor waits without the door's time limits).
char chooseWordWith(const std::vector<std::string>& words, const std::string& hotKeys, int (*nextKey)());

// Shows only the selected word, starting with word `first` (1-based), as a white-on-blue bar
// redrawn in place after every key.
char cycleChoice(const std::vector<std::string>& words, const std::string& hotKeys, int first);

// The key handling both share: the new selection (1-based) after `key`, and whether it accepts.
struct ChoiceStep {
  int selection;
  bool accepted;
};
ChoiceStep choiceKey(int key, int selection, const std::string& hotKeys);
