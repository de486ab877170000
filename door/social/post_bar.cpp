// The Trading Post's bar and kitchen: a drink for life, a bowl of slop that shortens a cold.
#include <string>

#include "console/colours.h"
#include "console/console.h"
#include "console/input.h"
#include "console/word_choice.h"
#include "data/clamped.h"
#include "data/climber_table.h"
#include "door/door_state.h"
#include "door/social/post_rooms.h"
#include "host/random.h"

namespace {

constexpr int32_t specialPrice = 1321;
constexpr int32_t specialLife = 5000;
constexpr int32_t slopPrice = 3467;
// A cold of this value ends after the next sneeze.
constexpr uint8_t easedCold = 2;

const char* const afterTheSpecial[] = {"refreshed!", "refreshed!", "tired.", "stronger!", "very agile!"};

bool yes() {
  char answer = chooseWord({"Yes", "No"}, "YN");
  writeLine();
  return answer == 'Y';
}

}  // namespace

void barRoom() {
  ClimberRecord& c = door->callersClimber();
  writeLine();
  textColor(colour::lightCyan);
  writeLine(" You sit yourself down at a free table.  Your feeling a little thirsty, and");
  writeLine(std::string("decide to try the Orkin Special.") +
            (c.gender == 'M' ? "  You call the great looking waitress over." : "  You call that great looking waiter over."));
  writeLine();
  writeText(" \"That'll be 1,321 'agic, do you want one?\" ");
  if (!yes()) {
    writeLine(" \"Nah...\" you say, as the guy beside you gags on his.");
  } else if (c.magic < specialPrice) {
    textColor(colour::lightGreen);
    writeLine(" \"Come back when your not trying to rip me off!\" ");
  } else {
    c.magic -= specialPrice;
    writeText(" After downing the noxious fluid, you feel... ");
    textColor(colour::yellow);
    delayMilliseconds(150);
    writeLine(afterTheSpecial[randomNumber(5)]);
    addClamped(c.life, specialLife);
  }
}

void kitchenRoom() {
  ClimberRecord& c = door->callersClimber();
  writeLine();
  textColor(colour::cyan);
  writeLine(" You pick a nice quiet table in the corner.  You whistle for that cute");
  writeLine(c.gender == 'M' ? "waitress you saw when you first came in." : "waiter with those tight little buns.");
  writeLine();
  writeText(" \"The special is chicken noodle slop, at 3,467 magic - Interested? ");
  bool wants = yes();
  textColor(colour::lightCyan);
  if (!wants) {
    writeLine(" Sorry, I'm allergic to chicken you explain.");
  } else if (c.magic < slopPrice) {
    textColor(colour::lightGreen);
    writeLine(" \"Come and see me when you can at least afford to eat!\"");
  } else {
    c.magic -= slopPrice;
    if (c.cold != 0) c.cold = easedCold;
    textColor(colour::lightRed);
    writeLine(" You choke it down, and remind yourself not to try it again.");
  }
}
