#include "console/word_choice.h"

#include "base/letter_case.h"
#include "console/colours.h"
#include "console/console.h"
#include "console/input.h"

namespace {

struct Position {
  int column, row;
};

void writeWordPlain(const std::string& word, char hotKey) {
  for (char letter : word) {
    textColor(letter == hotKey ? colour::red : colour::lightMagenta);
    writeChar(static_cast<uint8_t>(letter));
  }
}

void writeWordHighlighted(const std::string& word) {
  textColor(colour::white);
  textBackground(colour::blue);
  writeChar(' ');
  writeText(word);
  writeChar(' ');
}

void highlightAt(const Position& p, const std::string& word) {
  gotoXY(p.column - 1, p.row);
  writeWordHighlighted(word);
  textBackground(colour::black);
  textColor(colour::cyan);
}

void unhighlightAt(const Position& p, const std::string& word, char hotKey) {
  gotoXY(p.column - 1, p.row);
  textColor(colour::lightMagenta);
  writeChar(' ');
  writeWordPlain(word, hotKey);
  textColor(colour::lightMagenta);
  writeChar(' ');
}

int wrap(int selection, int count) { return selection < 1 ? count : selection > count ? 1 : selection; }

}  // namespace

ChoiceStep choiceKey(int key, int selection, const std::string& hotKeys) {
  int count = static_cast<int>(hotKeys.size());
  key = upperKey(key);
  if (key == 0) {
    int scanCode = upperKey(readKey());
    if (scanCode == 'K') return {wrap(selection - 1, count), false};
    if (scanCode == 'M') return {wrap(selection + 1, count), false};
    return {selection, false};
  }
  if (key == ' ') return {wrap(selection + 1, count), false};
  if (key == 8) return {wrap(selection - 1, count), false};
  if (key == 13) return {selection, true};
  int match = 0;
  for (int i = 1; i <= count; ++i)
    if (key == upperKey(static_cast<unsigned char>(hotKeys[i - 1]))) match = i;
  return match ? ChoiceStep{match, true} : ChoiceStep{selection, false};
}

char chooseWord(const std::vector<std::string>& words, const std::string& hotKeys) {
  return chooseWordWith(words, hotKeys, waitForKey);
}

char chooseWordWith(const std::vector<std::string>& words, const std::string& hotKeys, int (*nextKey)()) {
  int count = static_cast<int>(words.size());
  std::vector<Position> positions;
  writeChar(' ');
  for (int i = 0; i < count; ++i) {
    positions.push_back({whereX(), whereY()});
    writeWordPlain(words[i], hotKeys[i]);
    writeText("  ");
  }
  int selection = 1;
  highlightAt(positions[0], words[0]);
  for (;;) {
    ChoiceStep step = choiceKey(nextKey(), selection, hotKeys);
    if (step.selection != selection) {
      unhighlightAt(positions[selection - 1], words[selection - 1], hotKeys[selection - 1]);
      selection = step.selection;
      highlightAt(positions[selection - 1], words[selection - 1]);
    }
    if (step.accepted) {
      // A hot letter may take a word other than the highlighted one; show the one taken.
      textBackground(colour::black);
      writeChar(' ');
      return hotKeys[selection - 1];
    }
  }
}

char cycleChoice(const std::vector<std::string>& words, const std::string& hotKeys, int first) {
  Position start{whereX(), whereY()};
  int selection = first;
  for (;;) {
    textBackground(colour::black);
    gotoXY(start.column, start.row);
    clearToEndOfLine();
    writeWordHighlighted(words[selection - 1]);
    ChoiceStep step = choiceKey(waitForKey(), selection, hotKeys);
    selection = step.selection;
    if (step.accepted) {
      textBackground(colour::black);
      gotoXY(start.column, start.row);
      clearToEndOfLine();
      writeWordHighlighted(words[selection - 1]);
      textBackground(colour::black);
      writeChar(' ');
      return hotKeys[selection - 1];
    }
  }
}
