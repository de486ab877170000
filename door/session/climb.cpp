#include "door/session/climb.h"

#include <algorithm>
#include <cstdlib>

#include "console/colours.h"
#include "console/console.h"
#include "console/layout.h"
#include "console/line_editor.h"
#include "console/text.h"
#include "console/word_choice.h"
#include "data/clamped.h"
#include "data/climber_table.h"
#include "data/elementals.h"
#include "data/sides.h"
#include "door/door_state.h"
#include "door/session/dialogue.h"
#include "door/session/panels.h"
#include "host/random.h"

namespace {

struct Climb {
  bool ascending;
  int costPerFoot;
  int32_t limit;
  int32_t amount;
};

int mishapChance(const ClimberRecord& c, const Climb& climb) {
  int chance = 40;
  if (climb.ascending && c.position == side::east) chance -= 4;
  else if (!climb.ascending && c.position == side::west) chance -= 4;
  if (climb.ascending && c.elemental == elemental::ascending) chance -= 10;
  if (c.cold != 0) chance += 10;
  int32_t a = climb.amount;
  chance += a <= 100 ? -20 : a <= 500 ? -10 : a <= 1000 ? -5 : a <= 2000 ? 9 : a <= 2500 ? 12 : a <= 3000 ? 15 : 28;
  chance += weatherFor(door->session.weather).mishapChance;
  return climb.amount == 0 ? 0 : chance;
}

int32_t askAmount(int32_t limit) {
  int column = whereX(), row = whereY();
  for (;;) {
    gotoXY(column, row);
    clearToEndOfLine();
    textColor(colour::lightGreen);
    writeText(" How much do you want to attempt to climb (0-" + std::to_string(limit) + ") : ");
    std::string typed = readLine(4, 47, 58, false, true);
    int32_t amount = typed.empty() ? 0 : std::atoi(typed.c_str());
    if (amount <= limit) return amount;
  }
}

void succeed(ClimberRecord& c, const Climb& climb) {
  if (climb.ascending && c.height >= peakHeight) {
    textColor(colour::white);
    writeLine(" The Vek-Lord Speaks : \" You have reached the peak mortal! \"");
    giveTurnBack();
    c.height = peakHeight;
  } else if (!climb.ascending && c.height == 0) {
    textColor(colour::white);
    writeLine(" \"What do you want to do, dig a hole?\"");
  } else if (climb.amount == 0) {
    textColor(colour::lightRed);
    writeLine(" \"A jelly fish has more spine than you!\" chants The Vek-Lord.");
  } else {
    textColor(colour::lightCyan);
    writeText(climb.ascending ? " You are able to scramble " : " You manage to lower yourself ");
    textColor(colour::lightRed);
    writeText(formatThousands(climb.amount));
    textColor(colour::lightCyan);
    writeLine(climb.ascending ? " feet up the mountain." : " feet down the mountain.");
    addClamped(c.life, -static_cast<int64_t>(climb.costPerFoot) * climb.amount);
    addClamped(c.height, climb.ascending ? climb.amount : -static_cast<int64_t>(climb.amount));
  }
}

// Returns whether the story leaves the climber where he was (the gust of wind).
bool tellAscentStory(int story, char gender) {
  textColor(colour::lightCyan);
  switch (story) {
    case 0:
      writeLine(" As you reach up looking for a hand hold, you feel something warm and moist ...");
      writeLine(" You have grabbed a fresh pile of mountain goat droppings!");
      textColor(colour::yellow);
      writeLine(" \"EEEEWWWW, GROSS!\" you scream, and let go to wipe your hand.");
      textColor(colour::lightCyan);
      writeLine(" That was the only thing holding you up.");
      return false;
    case 1:
      writeLine(" As you go to jump across a crevice, you come to the sudden realization that");
      writeLine(" your foot is stuck in a gopher hole.  The hole holds your foot, but it does");
      writeLine(" nothing at all to break your fall.");
      return false;
    case 2:
      writeLine(" A strong gust of wind keeps you from gaining any ground, yet you still");
      writeLine("wasted precious life trying to climb.");
      return true;
    case 3:
      writeLine(" Unfortunately you lose your balance, and fall backwards before you can grab");
      writeLine("anything.");
      return false;
    case 4:
      writeLine(gender == 'M' ? " Just as you clear that last boulder, the latest issue of Playboy falls from"
                              : " Just as you clear that last boulder, the latest issue of Playgirl falls from");
      writeLine("your pack.  You make a wild dash to grab it, and slip ...");
      return false;
    default:
      writeLine(" You loose your footing on some loose rocks, you do several cartwheels and back");
      writeLine(" flips on your way down the slope.");
      writeLine();
      textColor(colour::white);
      writeLine(" A groundhog at the bottom holds up a sign with a big 9 on it.");
      return false;
  }
}

void tellDescentStory(int story) {
  textColor(colour::lightCyan);
  switch (story) {
    case 0:
      writeLine(" As you are lowering yourself down, you feel this incredible amount of pain in");
      writeLine(" your fingers.  A mountain goat has planted its hoof right on them.");
      textColor(colour::white);
      writeLine(" You never knew goats could smile before.");
      return;
    case 1:
      writeLine(" Just as you are about to lower yourself over the ledge, you get mysteriously");
      writeLine("pushed from behind.");
      return;
    case 2:
      writeLine(" A bright flash of light causes you to lose your sense of balance.");
      textColor(colour::white);
      writeLine(" A groundhog in a tacky tourist shirt lowers his camera and takes another.");
      return;
    case 3:
      writeLine(" You get hit smack dab in the middle of the face with a snowball!");
      textColor(colour::white);
      writeLine(" High above, you hear the faint traces of laughter.");
      return;
    default:
      writeLine(" Trying to cross a stream, you find the current a lot stronger than you expected.");
      writeLine(" It carries you off and smashes you into the rocks before you reach the shore.");
      return;
  }
}

void mishap(ClimberRecord& c, const Climb& climb) {
  int32_t fall = randomNumber(climb.amount) + 350;
  int64_t lifeLoss = randomNumber(fall) + fall / 2;
  if (!climb.ascending) lifeLoss += randomNumber(800);
  fall = std::min(fall, c.height);
  lifeLoss = std::min<int64_t>(lifeLoss, c.life);
  bool stays = false;
  if (climb.ascending) stays = tellAscentStory(randomNumber(6), c.gender);
  else tellDescentStory(randomNumber(5));
  if (stays) fall = 0;
  textColor(colour::lightCyan);
  if (fall > 0) {
    writeText(" You fall ");
    textColor(colour::lightRed);
    writeText(formatThousands(fall));
    textColor(colour::lightCyan);
    writeText(" feet down the mountain, losing ");
  } else {
    writeText(" You lose ");
  }
  textColor(colour::lightGreen);
  writeText(formatThousands(static_cast<int32_t>(lifeLoss)));
  textColor(colour::lightCyan);
  writeLine(" life points!");
  c.height -= fall;
  addClamped(c.life, -lifeLoss);
}

int nextSide(int position) { return position >= side::west ? side::north : position + 1; }
int previousSide(int position) { return position <= side::north ? side::west : position - 1; }

}  // namespace

Weather weatherFor(int code) {
  if (code <= 1) return {.name = "Clear", .costPerFoot = 2, .mishapChance = -5};
  if (code <= 5) return {.name = "Light Rain", .costPerFoot = 3, .mishapChance = 7};
  if (code <= 8) return {.name = "Heavy Rain", .costPerFoot = 3, .mishapChance = 10};
  if (code <= 11) return {.name = "Partly Sunny", .costPerFoot = 2, .mishapChance = -10};
  if (code <= 14) return {.name = "Sunny", .costPerFoot = 1, .mishapChance = -13};
  if (code <= 17) return {.name = "Hailing", .costPerFoot = 4, .mishapChance = 15};
  if (code == 18) return {.name = "Perfect", .costPerFoot = 0, .mishapChance = -30};
  return {.name = "Suicidal", .costPerFoot = 5, .mishapChance = 35};
}

int baseCostPerFoot(int32_t height) {
  if (height < 5000) return 2;
  if (height < 35000) return 3;
  if (height < 80000) return 4;
  if (height < 100000) return 7;
  if (height < 175000) return 4;
  return 5;
}

void climbCommand() {
  ClimberRecord& c = door->callersClimber();
  Climb climb{};
  climb.costPerFoot = baseCostPerFoot(c.height) + weatherFor(door->session.weather).costPerFoot;
  commandTitle("Climb");
  textColor(colour::lightCyan);
  writeText(" Present weather conditions : ");
  textColor(colour::yellow);
  writeLine(weatherFor(door->session.weather).name);
  writeLine();
  textColor(colour::lightCyan);
  writeText(" Would you like to ascend, or descend? ");
  climb.ascending = chooseWord({"Ascend", "Descend"}, "AD") == 'A';
  writeLine();
  if (!climb.ascending) climb.costPerFoot /= 2;
  climb.limit = climb.ascending ? 3500 : 5000;
  if (climb.costPerFoot > 2 && c.position == side::east) --climb.costPerFoot;
  textColor(colour::lightCyan);
  writeText(" You will expend ");
  textColor(colour::yellow);
  writeText(std::to_string(climb.costPerFoot));
  textColor(colour::lightCyan);
  writeLine(" life points per foot to do this action.");
  if (c.life < climb.costPerFoot) {
    showMessage(colour::white, "The Vek Lord speaks: \"You need more life to climb!\"");
    return;
  }
  climb.limit = std::min<int32_t>(climb.limit, c.life / climb.costPerFoot);  // the cost is never below 1
  climb.limit = std::min<int32_t>(climb.limit, climb.ascending ? peakHeight - c.height : c.height);
  climb.limit = std::max<int32_t>(climb.limit, 0);
  if (climb.ascending && c.elemental == elemental::ascending) {
    textColor(colour::lightBlue);
    writeLine(" Your elemental of ascending increases your climbing skill.");
    writeLine();
  }
  climb.amount = askAmount(climb.limit);
  int chance = mishapChance(c, climb);
  int roll = randomNumber(100);
  clearPanelTop();  // the outcome goes below the prompt's row, which the next turn rewrites
  if (roll > chance) succeed(c, climb);
  else mishap(c, climb);
}

void moveCommand() {
  ClimberRecord& c = door->callersClimber();
  commandTitle("Move");
  textColor(colour::lightCyan);
  writeText(" You are currently located on the ");
  textColor(colour::lightRed);
  writeText(sideName(c.position));
  textColor(colour::lightCyan);
  writeLine(" side of the mountain.");
  int32_t cost = c.height / 10;
  writeLine();
  textColor(colour::cyan);
  writeText(" You can move to the ");
  textColor(colour::lightGreen);
  writeText(sideName(nextSide(c.position)));
  textColor(colour::cyan);
  writeText(" or to the ");
  textColor(colour::lightGreen);
  writeText(sideName(previousSide(c.position)));
  textColor(colour::cyan);
  writeLine(" side of the mountain, at a cost");
  writeText("of ");
  textColor(colour::lightGreen);
  writeText(formatThousands(cost));
  textColor(colour::cyan);
  writeLine(" life points.");
  writeLine();
  if (c.life < cost) {
    showMessage(colour::lightGreen, " \"You do not appear to have the needed energy to move that far.\"");
    return;
  }
  bool northOrSouth = c.position == side::north || c.position == side::south;
  char choice = northOrSouth ? chooseWord({"West", "East", "Stay"}, "WEt") : chooseWord({"North", "South", "Stay"}, "NSt");
  writeLine();
  if (choice == 't') return;
  c.position = choice == 'W' ? side::west : choice == 'E' ? side::east : choice == 'N' ? side::north : side::south;
  c.life -= cost;
}
