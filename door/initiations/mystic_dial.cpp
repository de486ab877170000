#include "door/initiations/mystic_dial.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "console/colours.h"
#include "console/console.h"
#include "console/pause_prompt.h"
#include "console/text.h"
#include "console/word_choice.h"
#include "data/clamped.h"
#include "data/climber_table.h"
#include "data/game_state.h"
#include "door/door_state.h"
#include "door/session/dialogue.h"
#include "door/session/panels.h"
#include "door/session/status_panel.h"
#include "door/world/game_reset.h"

namespace {

constexpr int32_t dialHeight = 175000;
constexpr int dialMaximum = 100;
constexpr int dialAlarm = 90;  // from here on the value blinks

struct PriceStep {
  int upTo;  // the highest dial value this price holds for
  int32_t forward;
};

constexpr PriceStep priceSteps[] = {
    {15, 25000},  {30, 50000},  {40, 75000},  {50, 100000}, {60, 125000}, {70, 150000},
    {80, 175000}, {85, 200000}, {90, 225000}, {95, 250000}, {dialMaximum, 300000},
};

struct Prices {
  int32_t forward, backward;
};

void refuse(int colour, const char* line) {
  giveTurnBack();
  blankLine();
  textColor(colour);
  writeLine(line);
}

void writeDialValue(int percent, int colour) {
  textColor(percent >= dialAlarm ? colour::lightRed + colour::blink : colour);
  writeText(std::to_string(percent));
}

void inscription() {
  textColor(colour::white);
  writeLine(" You make your way across the ice to the immense, ancient dial.  Bolted to its");
  writeLine(" base is a plaque worn smooth by the wind; only a few words can still be read:");
  writeLine();
  textColor(colour::yellow);
  writeLine("      ... when the dial ... reaches its end ... one hundred ...");
  writeLine("      ... great destruction shall fall ... upon the world ...");
  writeLine("      ... and all that climbed ... shall climb again ...");
  textColor(colour::white);
  writeLine("    The rest of the inscription if illegible... ");
  writeLine();
}

void dialStatus(const ClimberRecord& c, const Prices& prices) {
  textColor(colour::green);
  writeText("  The Mystic Dial is currently at ");
  writeDialValue(door->gameState.dialPercent, colour::lightGreen);
  textColor(colour::lightGreen);
  writeLine(" %");
  textColor(colour::lightCyan);
  writeLine();
  writeText(" You currently have : ");
  textColor(colour::yellow);
  writeText(formatThousands(c.life));
  textColor(colour::lightCyan);
  writeLine(" life points.");
  writeLine();
  writeText(" It currently costs ");
  textColor(colour::lightGreen);
  writeText(formatThousands(prices.backward));
  textColor(colour::lightCyan);
  writeText(" to turn the dial backwards, and ");
  textColor(colour::lightRed);
  writeText(formatThousands(prices.forward));
  textColor(colour::lightCyan);
  writeLine(" to ");
  writeLine(" turn the dial forwards.");
  writeLine();
  writeLine(" Your Choices are as follows...... ");
  writeLine();
}

char chooseTurn(const ClimberRecord& c, const Prices& prices) {
  bool forward = c.life >= prices.forward;
  bool backward = door->gameState.dialPercent >= 1;
  if (!backward) {
    textColor(colour::lightBlue);
    writeLine(" Since the Mystic dial is at 0% you cannot turn it backwards.");
    writeLine();
  }
  std::vector<std::string> words;
  std::string keys;
  if (forward) words.push_back("Forward"), keys += 'F';
  if (backward) words.push_back("Backwards"), keys += 'B';
  words.push_back("Leave"), keys += 'L';
  writeText("  ");
  return chooseWord(words, keys);
}

void dialNowAt(int colour) {
  writeLine();
  writeText(" The Mystic Dial is now at ");
  writeDialValue(door->gameState.dialPercent, colour::lightRed);
  textColor(colour);
  writeLine(" % ");
}

void turnForward(ClimberRecord& c, const Prices& prices) {
  addClamped(c.life, -static_cast<int64_t>(prices.forward));
  GameState& g = door->gameState;
  g.dialPercent = static_cast<int8_t>(std::min(g.dialPercent + 1, dialMaximum));
  textColor(colour::lightRed);
  blankLine();
  writeLine(" You climb onto the dial and begin forcing it to turn forward, the mountain");
  writeLine(" trembles as the dial moves forward 1 percent. ");
  dialNowAt(colour::lightRed);
}

void turnBackward(ClimberRecord& c, const Prices& prices) {
  addClamped(c.life, -static_cast<int64_t>(prices.backward));
  GameState& g = door->gameState;
  g.dialPercent = static_cast<int8_t>(std::max(g.dialPercent - 1, 0));
  textColor(colour::lightGreen);
  blankLine();
  writeLine();
  writeLine(" You climb onto the dial and begin forcing it to turn backwards, as you do ");
  writeLine(" you can feel a sense of calm fall over the mountain as the dial moves");
  writeLine(" backwards 1 percent.");
  dialNowAt(colour::lightGreen);
}

void endOfTheWorld() {
  textColor(colour::lightBlue);
  writeLine();
  writeLine(" The dial grinds to a halt against its last notch: it will turn no further.");
  writeLine(" From the peak comes the laughter of The Vek-Lord, rolling over the snow.");
  writeLine(" The Mystic Dial has reached 100%, and the world as you know it ceases to");
  writeLine(" exist.  The mountain shakes every climber from its face, and everyone must");
  writeLine(" start over from the bottom.");
  resetGame(ResetCause::dialReset);
  textColor(colour::lightCyan);
  writeLine(" \"Maybe next time you will not be so foolish!\" notes the Vek-Lord..");
}

void atTheDial(ClimberRecord& c, const Prices& prices) {
  commandTitle("Move Dial");
  inscription();
  dialStatus(c, prices);
  switch (chooseTurn(c, prices)) {
    case 'F': turnForward(c, prices); break;
    case 'B': turnBackward(c, prices); break;
    default:
      textColor(colour::cyan);
      blankLine();
      writeLine(" You leave the majestic site of the Mystic Dial...");
      giveTurnBack();
  }
  if (door->gameState.dialPercent >= dialMaximum) endOfTheWorld();
  saveGameState(door->gameState);
}

}  // namespace

int32_t dialForwardPrice(int dialPercent) {
  for (const PriceStep& step : priceSteps)
    if (dialPercent <= step.upTo) return step.forward;
  return priceSteps[std::size(priceSteps) - 1].forward;
}

void mysticDialCommand() {
  ClimberRecord& c = door->callersClimber();
  useFullWindow();
  clearScreen();
  int32_t forward = dialForwardPrice(door->gameState.dialPercent);
  Prices prices{forward, forward / 2};
  if (c.height < dialHeight) {
    refuse(colour::lightRed, " \" The Mystic Dial is further up the mountain mortal.\" Speaks the Vek-Lord.");
  } else if (c.life < prices.backward) {
    refuse(colour::lightBlue, "\"You lack life to move the dial my friend!\" smirks the Vek Lord.");
  } else {
    atTheDial(c, prices);
  }
  pausePrompt();
  drawStatusPanel();
}
