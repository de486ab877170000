// PY: a prayer to the Vek-Lord, answered by the roll of a 5,000-sided die; he grows tired of a
// climber who prays too often in one day.
#include "door/spells/boons.h"

#include <cstdint>

#include "console/colours.h"
#include "console/console.h"
#include "console/input.h"
#include "data/clamped.h"
#include "data/climber_table.h"
#include "data/news_log.h"
#include "door/door_state.h"
#include "door/session/dialogue.h"
#include "door/session/panels.h"
#include "door/spells/spell_rules.h"
#include "host/random.h"

namespace {

constexpr int32_t price = 5000;

void loseMagic(ClimberRecord& c, int32_t amount) { c.magic = std::max<int32_t>(c.magic - amount, 0); }

// What a roll brings: the line on the message line, after the effect is applied.
struct Answer {
  int low, high;  // rolls of Random(5000), both included
  int colour;
  const char* (*answer)(ClimberRecord&);
};

// The overlord's two greatest gifts, a million and a hundred thousand magic points, have no rolls
// of their own: no roll reaches them.
const Answer answers[] = {
    {.low = 4971, .high = 4999, .colour = colour::yellow,
     .answer = [](ClimberRecord& c) {
       addClamped(c.magic, 350000);
       appendNews({R"(   \gr)" + c.alias + R"(\lg was granted \ye350,000\lg Magic points by the Vek-Lord.)"});
       return " With a flash of Lightening the Vek-Lord grants you 350,000 magic! ";
     }},
    {.low = 3301, .high = 4299, .colour = colour::lightBlue,
     .answer = [](ClimberRecord& c) {
       addClamped(c.magic, 10000);
       return " The Vek Lord grants you 10,000 magic points.... ";
     }},
    {.low = 3001, .high = 3149, .colour = colour::green,
     .answer = [](ClimberRecord& c) {
       addClamped(c.magic, 15000);
       return " A pouch of 15,000 magic points appears before you. ";
     }},
    {.low = 2601, .high = 2799, .colour = colour::lightGreen,
     .answer = [](ClimberRecord& c) {
       addClamped(c.turns, 5);
       return " The Vek-Lord grants you 5 turns. ";
     }},
    {.low = 2301, .high = 2399, .colour = colour::lightCyan,
     .answer = [](ClimberRecord& c) {
       addClamped(c.turns, 25);
       return " The Vek-Lord grants you 25 turns! ";
     }},
    {.low = 1801, .high = 1999, .colour = colour::lightMagenta,
     .answer = [](ClimberRecord& c) {
       addClamped(c.life, 25000);
       return " The Vek-Lord grants you 25,000 life points... ";
     }},
    {.low = 1501, .high = 1599, .colour = colour::magenta,
     .answer = [](ClimberRecord& c) {
       addClamped(c.life, 50000);
       return " Snapping his fingers he grants you 50,000 Life points!";
     }},
    {.low = 926, .high = 1099, .colour = colour::magenta,
     .answer = [](ClimberRecord& c) {
       loseMagic(c, 5000);
       return " The Vek-Lord appears to be in a bad mood.  He removes 5,000 magic!";
     }},
    // The lifts never carry a climber past the peak at 241,000 feet.
    {.low = 801, .high = 899, .colour = colour::yellow,
     .answer = [](ClimberRecord& c) {
       if (c.height >= 236000) return " \"Aren't you an extremely annoying one?\" Quizzes The Vek-Lord.";
       c.height += 5000;
       return " In a flash The Vek-Lord lifts you up 5,000 feet.";
     }},
    {.low = 401, .high = 599, .colour = colour::brown,
     .answer = [](ClimberRecord& c) {
       if (c.height >= 150000) return " \"Ugly! UGLY! Ick, IIIiiiick!\" Laughs The Vek-Lord.";
       c.height += 15000;
       return " The Vek-Lord pulls you 15,000 feet up the mountain.";
     }},
    {.low = 176, .high = 299, .colour = colour::lightMagenta,
     .answer = [](ClimberRecord& c) {
       c.height = std::max<int32_t>(c.height - 10000, 0);
       return " The Vek-Lord is not pleased.  He demotes you 10,000 feet!";
     }},
    {.low = 76, .high = 124, .colour = colour::lightMagenta,
     .answer = [](ClimberRecord&) {
       int8_t& dial = door->gameState.dialPercent;
       if (dial > 5 && dial < 95) dial = static_cast<int8_t>(dial >= 50 ? dial - 3 : dial + 3);
       return " The Vek-Lord plays with the settings on the mystic dial!";
     }},
};

void answerByRoll(ClimberRecord& c, int roll) {
  for (const Answer& a : answers) {
    if (roll < a.low || roll > a.high) continue;
    const char* line = a.answer(c);
    showMessage(a.colour, line);
    return;
  }
  showMessage(colour::red, " There is no response from the heavens above.");
}

void answer(ClimberRecord& c, int roll) {
  if (c.prayersToday == 9) {
    showMessage(colour::lightRed, " \"You again!? I have much better things to do then deal with you.\"");
  } else if (c.prayersToday == 16) {
    showMessage(colour::lightRed, " \"I am beginning to tire of you mortal!\" mumbles the Vek-Lord.");
  } else if (c.prayersToday >= 25) {
    showMessage(colour::lightRed, " \"For this continued intrusion, I remove 10,000 magic.\" ");
    loseMagic(c, 10000);
  } else {
    answerByRoll(c, roll);
  }
}

}  // namespace

void prayCommand() {
  ClimberRecord& c = door->callersClimber();
  if (!spellMayBegin(
          {.height = 120000,
           .tooLow = {Where::messageLine, " \"You don't know how to cast that spell yet!\""},
           .magic = price,
           .tooPoor = {Where::messageLine, " \"What a pathetic excuse for Magic points.\" laughs The Vek-Lord. "},
           .dial = DialFailure{
               .threshold = 83,
               .always = false,
               .line = {Where::messageLine, " Nothing seems to occur.  Someone whispers: \".. mystic dial ..\""}}}))
    return;
  commandName("Pray");
  c.magic -= price;
  addClamped(c.prayersToday, 1);
  int roll = randomNumber(5000);
  textColor(colour::cyan);
  for (const char* line : {" Dropping your pack from your shoulder you find a clear place to kneel.  You",
                           "open you pack and withdraw a packet of silver powder, you draw circle in the",
                           "dirt and kneel in the middle of it.  You begin to chant towards the heavens."}) {
    writeLine();
    writeText(line);
  }
  writeLine();
  delayMilliseconds(400);
  answer(c, roll);
}
