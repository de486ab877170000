#include "door/session/session_entry.h"

#include <string>

#include "console/colours.h"
#include "console/console.h"
#include "console/line_editor.h"
#include "console/pause_prompt.h"
#include "console/text.h"
#include "console/word_choice.h"
#include "data/clamped.h"
#include "data/climber_table.h"
#include "data/elementals.h"
#include "data/game_state.h"
#include "data/news_log.h"
#include "door/door_state.h"
#include "door/world/game_reset.h"
#include "host/random.h"

namespace {

const char* nightQuality(int64_t total, int32_t height) {
  if (total >= height / 8) return "    You had a AMAZING";
  if (total >= height / 11) return "    You had a GREAT";
  if (total >= height / 13) return "    You had a GOOD";
  if (total >= height / 14) return "    You had a BAD";
  return "    You had a TERRIBLE";
}

void staffOfGold(ClimberRecord& c) {
  if (door->gameState.goldHolder != c.alias) return;
  textColor(colour::lightCyan);
  writeLine();
  writeText("  Your Staff of Gold grants you ");
  textColor(colour::lightGreen);
  writeText("25,000 ");
  textColor(colour::lightCyan);
  writeText("life points and ");
  textColor(colour::lightRed);
  writeText("50,000 ");
  textColor(colour::lightCyan);
  writeLine("magic points.");
  addClamped(c.life, 25000);
  addClamped(c.magic, 50000);
}

std::string trimmedSpaces(const std::string& text) {
  size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string chooseAlias(int slot) {
  for (;;) {
    textColor(colour::lightCyan);
    writeLine(" \"Who would you like to be known as, ENTER for your real name:\" ");
    writeText(" ");
    std::string candidate = trimmedSpaces(readLine(25, 31, 128, false, true));
    if (candidate.empty()) candidate = door->me;
    if (!aliasAcceptable(door->climbers, candidate, slot)) {
      writeLine();
      textColor(colour::lightRed);
      writeLine(" \"That is unacceptable - pick another!\" mumbles The Vek-Lord.");
      writeLine();
      continue;
    }
    writeLine();
    writeLine();
    writeText(" Is " + candidate + " what you wish to be known as? ");
    char answer = chooseWord({"Yes", "No"}, "YN");
    writeLine();
    if (answer == 'Y') return candidate;
  }
}

void welcome(int slot) {
  textColor(colour::yellow);
  writeLine("   Welcome to the fabulous world of the Vek Lord.  You are about to begin your");
  writeLine("   climb up his mountain, where only the strongest, the smartest and the most");
  writeLine("   cunning ever reach the peak.");
  writeLine();
  writeText("   You will start off on the bottom of the mountain with " + std::to_string(door->gameState.startLife) +
            " life points");
  writeLine();
  writeText(" and " + std::to_string(door->gameState.startMagic) + " magic points. ");
  writeLine();
  writeLine();
  writeText("   You are now player number ");
  textColor(colour::cyan);
  writeText(std::to_string(slot));
  textColor(colour::yellow);
  writeLine(" on the mountain.... If you do not play");
  writeText(" for ");
  textColor(colour::lightGreen);
  writeText(std::to_string(door->gameState.daysTillDeletion));
  textColor(colour::yellow);
  writeLine(" days your character will be killed off to make room for more players.");
  writeLine();
}

}  // namespace

void separatorLine() {
  textColor(colour::lightBlue);
  writeLine(std::string(16, ' ') + std::string(10, '\xC4') + std::string(28, '\xCD') + std::string(10, '\xC4'));
}

void nightlyRest() {
  ClimberRecord& c = door->climbers[door->current];
  bool sleep = c.elemental == elemental::sleep;
  int32_t q = c.height / 17;
  if (q <= 0) q = 100;
  int64_t lifeGain = randomNumber(q) + 500;
  if (sleep) lifeGain += lifeGain / 3;
  q = c.height / 15;
  if (q <= 0) q = 200;
  int64_t magicGain = randomNumber(q) + 700;
  if (sleep) magicGain += magicGain / 3;
  addClamped(c.magic, magicGain);
  addClamped(c.life, lifeGain);
  if (sleep) {
    textColor(colour::lightCyan);
    writeLine("       Your elemental of sleep helped you get a better nights sleep ...");
    writeLine();
  }
  textColor(colour::yellow);
  writeText(nightQuality(lifeGain + magicGain, c.height));
  writeText(" night of sleep, you gained ");
  textColor(colour::lightGreen);
  writeText(formatThousands(static_cast<int32_t>(lifeGain)));
  textColor(colour::yellow);
  writeText(" life points and ");
  textColor(colour::lightGreen);
  writeLine(formatThousands(static_cast<int32_t>(magicGain)));
  textColor(colour::yellow);
  writeLine("     magic points.");
  staffOfGold(c);
}

void newClimberDialogue() {
  ClimberRecord& c = door->climbers[door->current];
  welcome(door->current);
  c.alias = chooseAlias(door->current);
  if (randomNumber(10) < 5) appendNews({R"(   \mg)" + c.alias + R"( \lmhas decided to attempt climbing the mountain.)"});
  else appendNews({R"(   \lcThe \lrVek Lord\lc welcomes a new player on the Mountain: \lr)" + c.alias + R"(\lc.)"});
  writeLine();
  textColor(colour::lightCyan);
  writeText(" \"Which gender will your character be?\" ");
  c.gender = chooseWord({"Male", "Female"}, "MF");
  textColor(colour::cyan);
  writeLine();
}

void entryPenalties() {
  ClimberRecord& c = door->climbers[door->current];
  if (c.shielded == 'Y') {
    c.shielded = 'N';
    textColor(colour::lightRed);
    writeLine("     Shield Dissolvement -- Your body is no longer protected from harm ...");
    writeLine();
    separatorLine();
  }
  if (c.banished == 1 && c.daysAway != 0) {
    textColor(colour::lightGreen);
    writeLine(" Someone has cast the Banish spell upon you! The Vek-Lord refuses to let you");
    writeLine(" play your turns until the spell has worn off.  This should occur sometime ");
    writeLine(" after what you mortals refer to as 'midnight'. ");
    writeLine();
    textColor(colour::lightCyan);
    writeLine(" \"Now begone!\" screams The Vek-Lord.");
    c.banished = 0;
    c.turns = 0;
    c.daysAway = 0;
    appendNews({R"(   \lc)" + c.alias + R"(\lg tried to play but was \lrBanished\lg.)"});
    writeLine();
    pausePrompt();
  } else if (c.iceBlocked == 1 && c.turns >= 1) {
    c.iceBlocked = 0;
    c.turns = 1;
    textColor(colour::lightCyan);
    writeLine(" Someone has created a ice-block around you.  You spend all but one turn");
    writeLine("thawing the ice off of you.");
    separatorLine();
    writeLine();
    pausePrompt();
  }
}

void dialCatastrophe() {
  textColor(colour::cyan);
  writeLine();
  writeLine(" A thundering sound develops under your feet, and the laughter of The Vek-Lord");
  writeLine(" rolls down the mountain.  The ground shakes, the rocks split open and every");
  writeLine(" climber is swallowed whole.");
  textColor(colour::yellow);
  writeLine(" The mystic dial has reached 100%, all the divine powers of the mountain come");
  writeLine(" undone at once.  When the dust settles you find yourself at the foot of the");
  writeLine(" mountain again, like every other climber.");
  writeLine();
  resetGame(ResetCause::dialReset);
  textColor(colour::lightGreen);
  writeLine(" \"Perhaps next time you will be quicker to prevent this...\"");
  // The status panel is drawn over all of this next: the caller must get to read it first.
  pausePrompt();
}
