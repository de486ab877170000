// DK: the mountain's spring. The first good drink of a day gives life, less the higher the
// climber stands; a second one is too much mineral for the body and ends the day.
#include <cstdint>

#include "console/colours.h"
#include "console/console.h"
#include "console/input.h"
#include "console/text.h"
#include "data/clamped.h"
#include "data/climber_table.h"
#include "data/news_log.h"
#include "door/door_state.h"
#include "door/session/dialogue.h"
#include "door/spells/boons.h"
#include "door/spells/spell_rules.h"
#include "host/random.h"

namespace {

constexpr int32_t springLifePrice = 100;

int32_t lifeFromWater(int32_t height) {
  if (height <= 10000) return randomNumber(20000) + 3500;
  if (height <= 40000) return randomNumber(18000) + 3000;
  if (height <= 85000) return randomNumber(15000) + 2000;
  if (height <= 130000) return randomNumber(13000) + 2000;
  if (height <= 185000) return randomNumber(10000) + 2000;
  return randomNumber(6000) + 2000;
}

void searchForWater(const char* search, const char* found) {
  textColor(colour::lightCyan);
  writeText(search);
  delayMilliseconds(500);
  writeLine(found);
}

void overdose(ClimberRecord& c) {
  blankLine();
  searchForWater(" You search around for water ...", " and find some nearby.");
  blankLine();
  textColor(colour::lightRed);
  writeLine(" Unfourtunately it would appear that the water has an extremely high mineral");
  writeLine("content.  Your body is unable to handle this second dose of spring water and");
  writeLine("you find yourself slipping into darkness ...");
  blankLine();
  textColor(colour::lightCyan);
  writeLine(c.turns <= 1 ? " ... when you finally wake up, you find you have no turns left..."
                         : " ... when you finally wake up you find you only have one turn left!");
  if (randomNumber(10) <= 5) appendNews({R"(   \lc"Ask \lr)" + c.alias + R"(\lc if too much water is good for you!")"});
  else appendNews({R"(   \lg)" + c.alias + R"(\lc passed out from an \yeoverdose\lc of minerals.)"});
  c.life -= springLifePrice;
  c.turns = c.turns <= 1 ? 0 : 1;
}

void firstDose(ClimberRecord& c) {
  int32_t gain = lifeFromWater(c.height);
  blankLine();
  if (randomNumber(255) < 100) {
    searchForWater(" You Search around for water ...", " but are unable to find any.");
    return;
  }
  c.drankWater = 'Y';
  searchForWater(" You Search around for water ...", " and find some nearby!");
  textColor(colour::lightGreen);
  writeText(" The minerals in the water help you gain ");
  textColor(colour::green);
  writeText(formatThousands(gain));
  textColor(colour::lightGreen);
  writeLine(" life points!");
  addClamped(c.life, gain);
}

}  // namespace

void drinkCommand() {
  ClimberRecord& c = door->callersClimber();
  if (c.height < 5000)
    return refuseSpell({Where::messageLine, " \"There is no water present this low down.\" mumbles The Vek-Lord."});
  if (c.life < springLifePrice)
    return refuseSpell(
        {Where::messageLine, " \"Am I supposed to supply the 100 life?\" questions The Vek-Lord.", colour::lightGreen});
  commandName("Drink");
  c.life -= springLifePrice;
  if (c.drankWater == 'Y') overdose(c);
  else firstDose(c);
}
