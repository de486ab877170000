#include <algorithm>
#include <string>

#include "console/colours.h"
#include "console/console.h"
#include "console/line_editor.h"
#include "console/text.h"
#include "data/clamped.h"
#include "data/climber_table.h"
#include "data/event_notice.h"
#include "data/items.h"
#include "door/door_state.h"
#include "door/session/dialogue.h"
#include "door/social/amount_question.h"
#include "door/social/item_uses.h"
#include "door/social/name_prompt.h"
#include "door/social/pack.h"

namespace {

constexpr int lifePerFoot = 3;

struct Rope {
  int32_t reach;
  const char* reachLine;
};

Rope ropeOf(uint8_t code) {
  if (code == itemCode::magicRope) return {241000, " Your magic rope has a reach of 241,000 feet."};
  if (code == itemCode::longRope) return {100000, " Your long rope has a reach of 100,000 feet."};
  return {50000, " Your short rope has a reach of 50,000 feet."};
}

// The most the climber can pull the target up: the rope must reach down to him, and each foot
// costs 3 life. Never below 0, so that a climber whose life is below zero is told the rope is too
// short instead of being asked for an amount no answer can satisfy.
int32_t mostFeet(const ClimberRecord& c, const ClimberRecord& target, const Rope& rope) {
  int64_t diff = static_cast<int64_t>(c.height) - target.height;
  int64_t most = diff <= rope.reach ? diff : 0;
  most = std::min<int64_t>(most, c.life / lifePerFoot);
  return static_cast<int32_t>(std::max<int64_t>(most, 0));
}

int32_t askFeet(char gender, int32_t most) {
  for (;;) {
    gotoXY(1, whereY() - 1);
    clearToEndOfLine();
    textColor(colour::lightGreen);
    writeText(std::string(" How many feet do you wish to pull ") + himOrHer(gender) + " up (0 - " + formatThousands(most) +
              ") : ");
    textColor(colour::lightCyan);
    int64_t feet = typedNumber(readLine(6, 47, 58, false, true));
    writeLine();
    if (feet <= most) return static_cast<int32_t>(feet);
  }
}

void offerPull(ClimberRecord& c, ClimberRecord& target, const Rope& rope, int32_t most) {
  textColor(colour::lightCyan);
  blankLine();
  writeText(rope.reachLine);
  writeText("  It will cost you ");
  textColor(colour::yellow + colour::blink);
  writeText("3");
  textColor(colour::lightCyan);
  writeLine(" life per foot.");
  writeLine();
  writeText(std::string(target.gender == 'M' ? " He" : " She") + " is at " + formatThousands(target.height) +
            " feet.  The most you can pull " + himOrHer(target.gender) + " up is " + formatThousands(most) + ".");
  writeLine();
  writeLine();
  int32_t feet = askFeet(target.gender, most);
  addClamped(target.height, feet);
  addClamped(c.life, -static_cast<int64_t>(lifePerFoot) * feet);
  blankLine();
  textColor(colour::cyan);
  writeText(" " + target.alias + " is now at ");
  textColor(colour::yellow);
  writeText(formatThousands(target.height));
  textColor(colour::cyan);
  writeLine(" feet.");
  if (feet > 0)
    postEventNotice(target.alias,
                    " \\ye " + c.alias + "\\lc passed you down a rope and pulled you up\\lg " + formatThousands(feet) +
                        "\\lc feet.",
                    "");
}

void throwDown(ClimberRecord& c, ClimberRecord& target, const Rope& rope) {
  if (target.height >= c.height) {
    textColor(colour::lightGreen);
    blankLine();
    writeLine(" \"How do you throw a rope DOWN to someone who is obviously higher than you?\"");
    return;
  }
  int32_t most = mostFeet(c, target, rope);
  if (most == 0) {
    textColor(colour::lightRed);
    writeLine(" Unfortunately, your rope just isn't long enough to reach that climber.");
    return;
  }
  offerPull(c, target, rope, most);
}

}  // namespace

void useRope(int compartment) {
  ClimberRecord& c = door->callersClimber();
  int slot = askClimberForItem(" Enter the climber to throw a rope down to ",
                               " You hit yourself in the face with the rope.  That was productive.");
  if (slot != 0) throwDown(c, door->climbers[slot], ropeOf(packItem(c, compartment)));
}
