// The Trading Post's exchange: an old dwarf trades life for magic and magic for life, and
// haggles. He opens below a ceiling he keeps to himself; a bid at or above it, or a fourth bid,
// ends the talk; a bid close enough to his offer (or below it) is taken as bid. Every sum is
// computed wide: a bid or an amount may be typed as large as the field takes.
#include <algorithm>
#include <cstdint>
#include <string>

#include "console/colours.h"
#include "console/console.h"
#include "console/line_editor.h"
#include "console/text.h"
#include "console/word_choice.h"
#include "data/clamped.h"
#include "data/climber_table.h"
#include "door/door_state.h"
#include "door/social/amount_question.h"
#include "door/social/post_rooms.h"
#include "host/random.h"

namespace {

constexpr int maxBids = 4;

struct Haggle {
  int64_t amount;   // what the climber gives
  int64_t ceiling;  // a bid this high is refused
  int64_t offer;
  int64_t lastBid = 0;
  int bids = 0;
};

Haggle forLife(int64_t life) {
  int64_t ceiling = life / (randomNumber(3) + 4);
  int64_t b = life / 6;
  return {.amount = life, .ceiling = ceiling, .offer = b / 4 + b / 2};
}

Haggle forMagic(int64_t magic) {
  int64_t ceiling = magic * (randomNumber(3) + 3);
  return {.amount = magic, .ceiling = ceiling, .offer = ceiling / 4 + ceiling / 2};
}

// One direction of the trade, with its own lines.
struct Trade {
  const char* question;
  const char* unit;  // what the dwarf pays: " magic." or " life."
  const char* yes;
  int refusalColour;
  const char* no;
  const char* tooManyBids;
  const char* tooHigh;
  int acceptColour;
  const char* accepted;
  int32_t ClimberRecord::*gives;
  int32_t ClimberRecord::*gets;
  Haggle (*open)(int64_t amount);  // the dwarf's ceiling and first offer for what is given
};

const Trade lifeToMagic{.question = " \"How many life points would you like to exchange?\" [0-",
                        .unit = " magic.\"",
                        .yes = " \"Thanks, and have a nice day - Next!\" shouts the old guy.",
                        .refusalColour = colour::lightRed,
                        .no = " \"Then move along! And don't waste me' time again...\" he snarls.",
                        .tooManyBids = " \"Forget it, I have better things to do!\"",
                        .tooHigh = " \"Are you nuts? Get lost!\"",
                        .acceptColour = colour::lightGreen,
                        .accepted = " \"Great, I'll settle for that!",
                        .gives = &ClimberRecord::life,
                        .gets = &ClimberRecord::magic,
                        .open = forLife};

const Trade magicToLife{.question = " \"How much magic would you like to exchange?\" [0-",
                        .unit = " life.\"",
                        .yes = " \"A pleasure doing business with you!\" he shouts.",
                        .refusalColour = colour::red,
                        .no = " \"Fine, we don't want your business anyways!\"",
                        .tooManyBids = " \"Go waste someone else's time!\"",
                        .tooHigh = " \"Your trying to rip me off!\"",
                        .acceptColour = colour::green,
                        .accepted = " \"I could have twice this!  But I'll take it.",
                        .gives = &ClimberRecord::magic,
                        .gets = &ClimberRecord::life,
                        .open = forMagic};

void settle(ClimberRecord& c, const Trade& trade, const Haggle& h, int64_t paid) {
  addClamped(c.*trade.gives, -h.amount);
  addClamped(c.*trade.gets, paid);
}

// A bid; true when the haggle goes on.
bool counterBid(ClimberRecord& c, const Trade& trade, Haggle& h) {
  int64_t previous = h.lastBid;
  ++h.bids;
  writeText(" \"You offer?\" ");
  int64_t offered = typedNumber(readLine(8, 47, 58, false, true));
  h.lastBid = offered;
  if (previous == 0) previous = offered + 1;
  writeLine();
  if (previous > offered) h.offer += (offered - h.offer) / 8;
  if (h.bids >= maxBids) {
    textColor(trade.refusalColour);
    writeLine(trade.tooManyBids);
  } else if (offered >= h.ceiling) {
    textColor(trade.refusalColour);
    writeLine(trade.tooHigh);
  } else if (offered - h.offer <= h.offer / 40) {
    textColor(trade.acceptColour);
    writeLine(trade.accepted);
    settle(c, trade, h, offered);
  } else {
    return true;
  }
  return false;
}

// One offer and the climber's answer; true when the haggle goes on.
bool haggleStep(ClimberRecord& c, const Trade& trade, Haggle& h) {
  textColor(colour::yellow);
  writeLine(" \"I'll give you " + formatThousands(static_cast<int32_t>(h.offer)) + trade.unit);
  writeLine();
  textColor(colour::lightCyan);
  writeText(" \"Is it a deal?\" he asks ");
  char answer = chooseWord({"Yes", "No", "Deal"}, "YND");
  writeLine();
  if (answer == 'Y') {
    writeLine(trade.yes);
    settle(c, trade, h, h.offer);
    return false;
  }
  if (answer == 'N') {
    textColor(trade.refusalColour);
    writeLine(trade.no);
    return false;
  }
  return counterBid(c, trade, h) && h.ceiling > 0;
}

void exchange(ClimberRecord& c, const Trade& trade) {
  int64_t amount = askAmount({.text = trade.question, .colour = -1, .maxLen = 8}, c.*trade.gives);
  Haggle h = trade.open(amount);
  if (amount == 0) return;
  while (haggleStep(c, trade, h)) {
  }
}

}  // namespace

void exchangeRoom() {
  ClimberRecord& c = door->callersClimber();
  writeLine();
  textColor(colour::yellow);
  writeLine(" You move over to the steal cage in the center of the room.  An elderly Dwarf");
  writeLine("puts down the book he's reading and turns towards you.");
  writeLine();
  textColor(colour::lightCyan);
  writeText(" \"What do you want to exchange?\" ");
  char choice = chooseWord({"Life to Magic", "Magic to Life", "Nothing"}, "LMN");
  writeLine();
  if (choice == 'L') exchange(c, lifeToMagic);
  else if (choice == 'M') exchange(c, magicToLife);
}
