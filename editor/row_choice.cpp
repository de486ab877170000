#include "editor/row_choice.h"

#include "console/input.h"
#include "console/word_choice.h"

char chooseFromRow(const std::vector<std::string>& words, const std::string& hotKeys) {
  return chooseWordWith(words, hotKeys, idleForKey);
}
