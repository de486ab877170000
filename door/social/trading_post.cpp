#include "door/social/trading_post.h"

#include <string>

#include "base/letter_case.h"
#include "console/coded_text.h"
#include "console/colours.h"
#include "console/console.h"
#include "console/input.h"
#include "console/line_editor.h"
#include "console/pause_prompt.h"
#include "console/text.h"
#include "console/word_choice.h"
#include "data/clamped.h"
#include "data/climber_table.h"
#include "data/game_state.h"
#include "data/help_text.h"
#include "data/items.h"
#include "door/door_state.h"
#include "door/session/panels.h"
#include "door/session/status_panel.h"
#include "door/social/amount_question.h"
#include "door/social/pack.h"
#include "door/social/post_rooms.h"
#include "host/random.h"

namespace {

constexpr int32_t eyePrice = 4000000;

struct Room {
  int key;
  int stage;  // the construction stage that opens it
  void (*enter)();
};

void help();
void donation();

const Room rooms[] = {
    {.key = '?', .stage = 0, .enter = help},       {.key = 'L', .stage = 0, .enter = donation},
    {.key = 'D', .stage = 1, .enter = barRoom},    {.key = 'F', .stage = 2, .enter = kitchenRoom},
    {.key = 'B', .stage = 3, .enter = bankRoom},   {.key = 'V', .stage = 4, .enter = exchangeRoom},
    {.key = 'C', .stage = 5, .enter = orkinTable},
};

void arrive(int stage) {
  if (stage == 0) {
    textColor(colour::yellow);
    writeLine(" You step into the Trading Post, quickly avoiding some construction debris");
    writeLine("left by the storm that flattened it.  Orkin is hard at work among the ruins,");
    writeLine("and only a donation drum stands where the counter used to be.");
    textColor(colour::white);
    writeLine();
    writeLine(" You wish you could help Orkin rebuild quicker, things are relatively");
    writeLine("expensive lately.");
  } else if (stage < 5) {
    textColor(colour::white);
    writeLine(" Your hailed by several patrons as you enter the Trading Post.  Construction");
    writeLine("is advancing at a rapid pace thanks to all the support Orkin has received.");
  } else {
    textColor(colour::yellow);
    writeLine(" You push yourself through the crowd.  Careful not to upset anyone that might");
    writeLine("just be having a really bad day.");
  }
  writeLine();
}

// The stage's lines of the "{TP}" section, stage + 5 of them; none when the file has no such
// section, and no more than the file holds.
void help() {
  size_t count = static_cast<size_t>(door->gameState.tradingPostStage) + 5;
  HelpSection section = readHelpSection("{TP}", count, listenToCaller);
  if (!section.found) return;
  for (size_t i = 0; i < count && i < section.lines.size(); ++i)
    if (writeCodedLine(section.lines[i])) return;
  writeCodedLine("\\lm\xC0" + std::string(30, '\xC4') + "\xD9");
}

void donation() {
  ClimberRecord& c = door->callersClimber();
  textColor(colour::lightCyan);
  writeLine(" You decide it would be nice of you to leave a little something to help Orkin");
  writeLine("rebuild.  A battered drum by the door holds what the other climbers have left,");
  writeLine("and every bit of magic in it goes into the next room of the Trading Post.");
  writeLine();
  writeText(" How much would you like to leave? ");
  int64_t amount = typedNumber(readLine(6, 47, 58, false, true));
  writeLine();
  if (amount > c.magic) {
    textColor(colour::green);
    writeLine(" Looks like you can't afford it.");
  } else if (amount > 0) {
    textColor(colour::lightRed);
    writeLine(" You toss " + formatThousands(static_cast<int32_t>(amount)) + " magic into the drum.");
    writeLine();
    textColor(colour::yellow);
    writeLine(" \"Hey, thanks bud!\" shouts Orkin from accross the room.");
    addClamped(door->gameState.tradingPostFunds, amount);
    addClamped(c.magic, -amount);
  } else {
    writeLine(" Maybe some other time you think as you look at how little you have...");
  }
}

bool followsHim() {
  textColor(colour::yellow);
  writeLine(" As you are about to leave the Trading Post, you distracted by a noise in a ");
  writeLine("dark and secluded table in the corner....");
  writeLine();
  pausePrompt();
  writeLine(" \"Psssst... You, yeah you.  Come here.  I've got something to show you...\"");
  writeLine("whispers a funny looking short being.");
  writeLine();
  pausePrompt();
  textColor(colour::lightCyan);
  writeText(" Do you follow him? ");
  char answer = chooseWord({"Yes", "No"}, "YN");
  writeLine();
  if (answer == 'Y') return true;
  textColor(colour::yellow);
  writeLine(" You shake your head quickly, and make a dash for the door.  Little short");
  writeLine("beings who whisper from dark corners are trouble, your mother always said, and");
  writeLine("you are not about to find out why.");
  writeLine();
  pausePrompt();
  return false;
}

// The bargain is struck when the climber says yes, before the pause: what he sees is what he has.
void eyeBargain(ClimberRecord& c) {
  textColor(colour::yellow);
  writeLine(" He motions for you sit at the table beside him, and slowly opens a box on the");
  writeLine("on the table ...");
  writeLine();
  pausePrompt();
  writeLine(" \"This is one of the eye's of belar, you would not understand the number of");
  writeLine("lives it cost to bring it down from the summit.  It sees what no mortal eye can");
  writeLine("see, and for you, friend, it is only 4,000,000 magic.\"");
  writeLine();
  writeText(" \"Is it a deal, friend?\" ");
  char answer = chooseWord({"Yes", "No"}, "YN");
  writeLine();
  if (answer == 'N') {
    textColor(colour::lightCyan);
    writeLine(" \"4,000,000 magic  for that ugly thing?  No thanks!\" you say.");
    textColor(colour::cyan);
    writeLine();
    writeLine(" \"Fine maybe some other day then.  Do yourself a favor, and do not mention you");
    writeLine("saw this stone.  Your very life might depend on it.\"");
    writeLine();
    pausePrompt();
    return;
  }
  addToPack(c, itemCode::eyeOfBelar);
  addClamped(c.magic, -eyePrice);
  textColor(colour::lightCyan);
  writeLine(" \"Yes, I'll take it.\" you say as you hand over 4,000,000 magic.");
  writeLine();
  textColor(colour::yellow);
  writeLine(" The little being is gone before you can drop it in your pack.  You wonder");
  writeLine("if you've been cheated ...");
  writeLine();
  pausePrompt();
}

// On the way out a very rich climber with room in his pack, and no Eye in it, may be offered one.
void leave() {
  ClimberRecord& c = door->callersClimber();
  if (c.magic <= eyePrice || randomNumber(10) > 3) return;
  if (packIsFull(c) || packHolds(c, itemCode::eyeOfBelar)) return;
  writeLine();
  if (followsHim()) eyeBargain(c);
}

// One key; an extended key (a 0 and its scan code) is none of the menu's.
int menuKey() {
  int key = waitForKey();
  if (key == 0) {
    discardKey(key);
    return 0;
  }
  return upperKey(key);
}

}  // namespace

void tradingPost() {
  int stage = door->gameState.tradingPostStage;
  useFullWindow();
  clearScreen();
  writeLine();
  arrive(stage);
  for (;;) {
    textColor(colour::cyan);
    writeText(" Your Choice [?=Help]: ");
    textColor(colour::yellow);
    int key = menuKey();
    clearScreen();
    writeLine();
    if (key == 'E') break;
    for (const Room& room : rooms)
      if (room.key == key && stage >= room.stage) room.enter();
  }
  leave();
  drawStatusPanel();
}
