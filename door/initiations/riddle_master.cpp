#include "door/initiations/riddle_master.h"

#include <iterator>
#include <string>
#include <vector>

#include "console/colours.h"
#include "console/console.h"
#include "console/line_editor.h"
#include "console/pause_prompt.h"
#include "data/climber_table.h"
#include "data/items.h"
#include "door/door_state.h"
#include "door/session/panels.h"
#include "door/social/pack.h"
#include "host/random.h"

namespace {

// Of Random(450): 19 draws in 450 bring a giggle, 2 a riddle, the rest nothing.
constexpr int visitDraws = 450;
constexpr int lastGiggle = 18;
constexpr int firstRiddle = 45, lastRiddle = 46;

const char* const giggles[] = {
    " \"Tee-hee, tee-heeeee!\"",
    " \"Tee-hee I say, tee-hee!\"",
    " \"Teeee-hee, hee-heeeee! Tee hee!\"",
    " \"Tee-hee, tee-tee-t-teetee.  Tee-heeeee!\"",
    " \"Teeeeeee-he! A riddle a day, helps keep The Vek-Lord at bay!\"",
};

struct Riddle {
  std::vector<const char*> question;
  std::vector<const char*> options;  // none: the answer is a number of up to four digits
  const char* answer;
};

const Riddle riddles[] = {
    {.question = {" A rubber bullet and an aluminium bullet of the same size, speed and weight are",
                  " fired at a block of wood.  Which of them is more likely to knock it over?"},
     .options = {"  1. Rubber bullet", "  2. Aluminum bullet", "  3. Both"},
     .answer = "1"},
    {.question = {" A jar of flies is capped and set on a scale.  When does the scale register the",
                  " most weight: while the flies sit on the bottom, or while they fly around?"},
     .options = {"  1. Sitting on the bottom", "  2. Flying around", "  3. Neither, the weight is always the same"},
     .answer = "3"},
    {.question = {" A block of ice floats in a tub filled to the brim with ice water.  When the",
                  " ice has melted, the water will ..."},
     .options = {"  1. Go down a little", "  2. Spill over", "  3. Stay exactly the same"},
     .answer = "3"},
    {.question = {" A train 125 meters long runs through a tunnel at 40 km/h.  Just as its end",
                  " enters the tunnel, a man starts walking from the end of the train to its front",
                  " at 5 km/h, and he reaches the front just as the train leaves the tunnel."},
     .options = {},
     .answer = "1125"},
    {.question = {" Adam finished a 50 km race 2 km ahead of John.  The next day they race again,",
                  " Adam starting 2 km behind the start, each as fast as before.  Who wins?"},
     .options = {"  1. Adam", "  2. John", "  3. It was a tie"},
     .answer = "1"},
};

void clearLowerRows(int last) {
  for (int row = 1; row <= last; ++row) {
    gotoXY(1, row);
    clearToEndOfLine();
  }
  gotoXY(1, 1);
}

void introduction() {
  if (whereX() > 1) writeLine();
  pausePrompt();
  clearLowerRows(whereY());
  textColor(colour::yellow);
  writeLine(" \"Tee-hee!  A riddle here, a riddle there, riddles everywhere!  I'd");
  writeLine("riddla-di-ditty-di-ditty-do, wouldn't you?\"");
  writeLine();
  writeLine(" \"I think its about time for a riddle, howsa 'bout you?\"");
  writeLine();
  pausePrompt();
}

std::string askRiddle(const Riddle& riddle) {
  textColor(colour::lightCyan);
  clearLowerRows(6);
  for (const char* line : riddle.question) writeLine(line);
  if (riddle.options.empty()) {
    writeLine("How long in meters is the tunnel? ");
  } else {
    writeLine();
    for (const char* option : riddle.options) writeLine(option);
  }
  writeLine();
  writeText("-> ");
  if (riddle.options.empty()) return readLine(4, 47, 58, true, true);
  return readLine(1, 48, 52, true, true);
}

void reward(ClimberRecord& c) {
  writeText("\"Teee-Heeeee!  You are correct.  Let's see what I have in my bag ...\"");
  uint8_t prize = static_cast<uint8_t>(itemCode::crimsonGem + randomNumber(2));
  textColor(colour::lightCyan);
  writeLine();
  if (addToPack(c, prize)) {
    writeLine("\"Oh look, tee-hee!  A nice " + itemName(prize) + ".\"");
    writeText("You drop the item in your pack, certain that it must be very valuable.");
  } else {
    textColor(colour::lightRed);
    writeText("\"Tee-Hee.  A tee-hee I say.  It doesn't look like you have room for my prize!\"");
  }
}

void riddleTime(ClimberRecord& c) {
  introduction();
  const Riddle& riddle = riddles[randomNumber(static_cast<int>(std::size(riddles)))];
  std::string answer = askRiddle(riddle);
  writeLine();
  writeLine();
  textColor(colour::lightGreen);
  if (answer == riddle.answer) reward(c);
  else writeText("\"That's not the right answer. Tee-hee... tee-heeeeeee!\"");
  inUpperPanel([] {
    textColor(colour::lightGreen);
    gotoXY(messageColumn, messageRow);
    writeText("\"Tee-hee, I say, Tee-hee!!\" he shouts as he runs off.");
    gotoXY(carriedMessageColumn, secondMessageRow);
    writeText("You have just experienced the Riddle Master.");
  });
}

}  // namespace

void riddleMasterVisit() {
  int r = randomNumber(visitDraws);
  if (r <= lastGiggle) showMessage(colour::lightRed, giggles[randomNumber(static_cast<int>(std::size(giggles)))]);
  else if (r >= firstRiddle && r <= lastRiddle) riddleTime(door->callersClimber());
}
