// The fourth and last initiation cannot be failed: the climber passes it by choosing one of four
// punishments, and pays for it.
#include <string>

#include "console/colours.h"
#include "console/console.h"
#include "console/word_choice.h"
#include "data/climber_table.h"
#include "data/news_log.h"
#include "door/door_state.h"
#include "door/initiations/initiation_screen.h"
#include "door/initiations/initiations.h"
#include "door/session/dialogue.h"

namespace {

constexpr const char* punishments[] = {
    " Be returned to the base of this mountain.",
    " Lose all your magic and be banished for one day.",
    " Lose all your magic and life points.",
    " Lose 1/2 your height, 1/3 your life, and 1/3 your magic.",
};

void offerPunishments() {
  writeLine();
  writeLines(colour::white, {" \"This is your final initiation,\" says the Vek-Lord, \"and I have made it",
                             " impossible to fail. You will pass it, climber, whatever you do. But you will",
                             " pay for the privilege, and you will lose dearly; only the manner of it is",
                             " yours to choose.\""});
  writeLine();
  writeLines(colour::lightCyan, {" \"In order to pass this initiation, you must select a punishment!\""});
  writeLine();
  char digit = '1';
  for (const char* punishment : punishments) {
    textColor(colour::lightMagenta);
    writeText(" [");
    textColor(colour::lightCyan);
    writeText(std::string(1, digit++));
    textColor(colour::lightMagenta);
    writeText("] ");
    textColor(colour::lightBlue);
    writeLine(punishment);
  }
  writeLine();
}

void toTheBottom(ClimberRecord& c) {
  writeLines(colour::lightCyan, {" The Vek-Lord yawns. \"The bottom of the mountain? How dull of you. I had",
                                 " hoped for something more amusing, but a choice is a choice.\" He waves a",
                                 " hand, and the mountain drops away beneath you."});
  writeLines(colour::green, {" You materialize at the bottom of the mountain, surrounded by neophytes..."});
  c.height = 0;
  appendNews({R"(   \lc)" + c.alias + R"(\wh chose to be placed at the \lrbottom\wh of the Mountain to pass the final )" +
              "initiation."});
}

void magicAndBanish(ClimberRecord& c) {
  writeLines(colour::lightCyan, {" The Vek-Lord rubs his hands together. \"Ah, I do so enjoy taking things",
                                 " away from climbers. And not seeing your face for a whole day will be a",
                                 " pleasure of its own.\""});
  writeLines(colour::lightBlue, {" \"One for me, none for you... God this is fun! Just think.. a whole day.\""});
  c.magic = 0;
  c.banished = 1;
  std::string his = hisOrHer(c.gender);
  appendNews({R"(   \lb)" + c.alias + R"(\lc chose to lose \lrall\lc )" + his + R"( magic points\lc and be banished )" +
              "for a day in order to pass " + (c.gender == 'M' ? "the" : "her") + " final initiation."});
}

void magicAndLife(ClimberRecord& c) {
  writeLines(colour::cyan, {" \"Not a wise choice,\" says the Vek-Lord, shaking his head. \"Without life and",
                            " without magic you will have nothing to protect you from the other climbers.",
                            " But as you wish...\""});
  writeLines(colour::lightCyan, {" Taking his time, he slowly drains away all of your life and magic ..."});
  c.magic = 0;
  c.life = 0;
  appendNews({R"(   \lc)" + c.alias + R"(\lb chose to lose \whall\lb )" + hisOrHer(c.gender) +
              R"( magic\lb and life points.)"});
}

void shareOfAll(ClimberRecord& c) {
  writeLines(colour::lightBlue, {" \"A popular choice,\" nods the Vek-Lord, \"and a wise one. Most who reach",
                                 " this place choose the same.\""});
  writeLines(colour::lightCyan, {" He points a finger at you, and you feel your height, your life and your",
                                 " magic shrink as he adjusts them to his liking."});
  c.height -= c.height / 2;
  c.life -= c.life / 3;
  c.magic -= c.magic / 3;
  std::string his = hisOrHer(c.gender);
  appendNews({R"(   \cy)" + c.alias + R"(\lc chose to lose \lr1/3\lc of )" + his + R"( magic,\lc life and 1/2 of )" +
              his + " height in order to pass the final initiation."});
}

}  // namespace

void punishmentInitiation() {
  ClimberRecord& c = door->callersClimber();
  beginInitiation(c);
  offerPunishments();
  textColor(colour::white);
  writeText("  Your choose: ");
  char choice = cycleChoice({"Bottom of Mountain", "Magic & Banish", "Magic & Life", "1/2 Height & 1/3 LP / MP"},
                            "1234", 1);
  writeLine();
  writeLine();
  switch (choice) {
    case '1': toTheBottom(c); break;
    case '2': magicAndBanish(c); break;
    case '3': magicAndLife(c); break;
    default: shareOfAll(c); break;
  }
  c.initiationPassed[3] = 'Y';
  endInitiation();
}
