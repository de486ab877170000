#include "door/social/lottery.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "base/letter_case.h"
#include "console/colours.h"
#include "console/console.h"
#include "console/input.h"
#include "console/pause_prompt.h"
#include "console/text.h"
#include "console/word_choice.h"
#include "data/clamped.h"
#include "data/climber_table.h"
#include "data/news_log.h"
#include "door/door_state.h"
#include "host/random.h"

namespace {

constexpr int32_t ticketPrice = 10000;
constexpr int32_t prizes[] = {0, 25000, 35000, 60000, 110000, 250000, 500000};
constexpr size_t ticketLetters = 6;
constexpr int revealStepMs = 100;

std::string drawLetters() {
  std::string drawn;
  for (size_t i = 0; i < ticketLetters; ++i) drawn += static_cast<char>('A' + randomNumber(25));
  return drawn;
}

// Letters typed, Enter for one drawn from A to Z, each echoed; other keys are ignored.
std::string pickLetters() {
  std::string picks;
  while (picks.size() < ticketLetters) {
    int key = waitForKey();
    if (key == 0) {
      discardKey(key);
      continue;
    }
    key = upperKey(key);
    if (key == '\r') key = 'A' + randomNumber(26);
    if (key < 'A' || key > 'Z') continue;
    picks += static_cast<char>(key);
    writeChar(static_cast<uint8_t>(key));
  }
  return picks;
}

// Each letter comes up through three glyphs, 100 ms apiece.
void revealDraw(const std::string& drawn) {
  writeLine();
  writeLine();
  textColor(colour::lightCyan);
  writeText("  The Vek Lord picks: ");
  const struct {
    int colour;
    uint8_t glyph;
  } steps[] = {{colour::lightCyan, 249}, {colour::cyan, 254}, {colour::lightBlue, 0}};
  for (char letter : drawn) {
    delayMilliseconds(revealStepMs);
    textColor(colour::white);
    writeChar(250);
    for (const auto& step : steps) {
      gotoXY(whereX() - 1, whereY());
      delayMilliseconds(revealStepMs);
      clearToEndOfLine();
      textColor(step.colour);
      writeChar(step.glyph ? step.glyph : static_cast<uint8_t>(letter));
    }
  }
}

// Which picks match: each drawn letter matches the first pick equal to it, so a letter picked
// twice can match two drawn ones, but one drawn letter never counts twice.
std::vector<bool> matchedPicks(const std::string& drawn, const std::string& picks) {
  std::string unused = drawn;
  std::vector<bool> matched;
  for (char pick : picks) {
    size_t at = unused.find(pick);
    matched.push_back(at != std::string::npos);
    if (at != std::string::npos) unused[at] = '\0';
  }
  return matched;
}

void showMatches(const std::string& picks, const std::vector<bool>& matched) {
  writeLine();
  textColor(colour::lightCyan);
  writeLine();
  writeText(" You matched the following: ");
  for (size_t i = 0; i < picks.size(); ++i) {
    textColor(matched[i] ? colour::lightRed + colour::blink : colour::lightCyan);
    writeChar(static_cast<uint8_t>(picks[i]));
  }
  writeLine();
  writeLine();
  textColor(colour::lightCyan);
}

void showPrize(int matches, const std::string& picks) {
  if (matches == 0) {
    writeLine(" \"Ha,ha,ha,ha... I win again!\" Chants The Vek-Lord.");
    return;
  }
  writeText(" \"Damn, you matched ");
  textColor(colour::lightRed);
  writeText(std::to_string(matches));
  textColor(colour::lightCyan);
  writeText(" letters, heres the ");
  textColor(colour::lightGreen);
  writeText(formatThousands(prizes[matches]));
  textColor(colour::lightCyan);
  writeLine(" magic points...\" sighs the ");
  writeLine("  Vek Lord.");
  if (matches > 3) {
    textColor(colour::lightMagenta);
    writeLine(" \"You must be cheating, I thought I had this fixed..\" mumbles the Vek Lord.");
  }
  if (picks == "QUVMSE" || picks == "QUVSNE") {
    textColor(colour::lightRed + colour::blink);
    writeLine();
    writeLine(" \"I'm sure that he loves you more!\"");
  }
}

}  // namespace

void lottery() {
  ClimberRecord& c = door->callersClimber();
  writeLine();
  textColor(colour::lightCyan);
  writeText(" Purchase a lottery ticket for 10,000 magic ");
  if (chooseWord({"Yes", "No"}, "YN") != 'Y') return;
  std::string drawn = drawLetters();
  writeLine();
  writeText(" Pick your 6 letters: ");
  textColor(colour::lightGreen);
  std::string picks = pickLetters();
  // The ticket and its prize are settled as one, once the six letters are in: a caller who leaves
  // while picking has paid nothing, and one who leaves during the draw keeps what he won.
  std::vector<bool> matched = matchedPicks(drawn, picks);
  int matches = static_cast<int>(std::count(matched.begin(), matched.end(), true));
  addClamped(c.magic, static_cast<int64_t>(prizes[matches]) - ticketPrice);
  if (matches > 3) appendNews({"   \\lb" + c.alias + "\\wh won pretty big in The Vek-Lords lotto!."});
  revealDraw(drawn);
  showMatches(picks, matched);
  showPrize(matches, picks);
  writeLine();
  pausePrompt();
}
