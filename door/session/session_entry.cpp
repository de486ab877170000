#include "door/session/session_entry.h"

#include <string>

#include "console/colours.h"
#include "console/console.h"
#include "console/layout.h"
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
#include "door/session/event_notices.h"
#include "door/session/panels.h"
#include "door/session/status_panel.h"
#include "door/world/game_reset.h"
#include "door/world/overlord_events.h"
#include "host/random.h"

namespace {

// The magic a climber carries at the day's first entry to be offered a lottery ticket.
constexpr int32_t lotteryMagic = 20000;

const char* nightQuality(int64_t total, int32_t height) {
  if (total >= height / 8) return "    You had a AMAZING";
  if (total >= height / 11) return "    You had a GREAT";
  if (total >= height / 13) return "    You had a GOOD";
  if (total >= height / 14) return "    You had a BAD";
  return "    You had a TERRIBLE";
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

// What an entry does to the caller's climber.
struct EntryChanges {
  enum class Kind { newClimber, firstOfDay, again } kind = Kind::again;
  int16_t turnsAtEntry = 0;
  int64_t lifeGain = 0, magicGain = 0;  // the night's rest
  bool goldPaid = false;                // the Staff of Gold's share
  bool shieldGone = false, banished = false, thawed = false;
};

void nightlyRest(ClimberRecord& c, EntryChanges& changes) {
  bool sleep = c.elemental == elemental::sleep;
  int32_t q = c.height / 17;
  if (q <= 0) q = 100;
  changes.lifeGain = randomNumber(q) + 500;
  if (sleep) changes.lifeGain += changes.lifeGain / 3;
  q = c.height / 15;
  if (q <= 0) q = 200;
  changes.magicGain = randomNumber(q) + 700;
  if (sleep) changes.magicGain += changes.magicGain / 3;
  addClamped(c.magic, changes.magicGain);
  addClamped(c.life, changes.lifeGain);
  changes.goldPaid = door->gameState.goldHolder == c.alias;
  if (!changes.goldPaid) return;
  addClamped(c.life, 25000);
  addClamped(c.magic, 50000);
}

// Shield gone, banishment, ice block: what the other climbers did while he was away.
void penalties(ClimberRecord& c, EntryChanges& changes) {
  changes.shieldGone = c.shielded == 'Y';
  c.shielded = 'N';
  if (c.banished == 1 && changes.kind != EntryChanges::Kind::again) {
    changes.banished = true;
    c.banished = 0;
    c.turns = 0;
    appendNews({R"(   \lc)" + c.alias + R"(\lg tried to play but was \lrBanished\lg.)"});
  } else if (c.iceBlocked == 1 && c.turns >= 1) {
    changes.thawed = true;
    c.iceBlocked = 0;
    c.turns = 1;
  }
}

// Everything the entry does to the record is done here, before the first thing is shown. The
// caller may hang up, stay silent or run out of time at any of the entry's pauses, and each of
// those exits saves the table as it stands then: so what the entry grants is in the record
// together with what stops it being granted again, daysAway 0 (a new climber's comes once he
// is made), and a penalty cannot be dodged by leaving before it is shown.
EntryChanges changeRecordForEntry(ClimberRecord& c) {
  EntryChanges changes;
  changes.kind = c.daysAway == 255 ? EntryChanges::Kind::newClimber
                 : c.daysAway == 0 ? EntryChanges::Kind::again
                                   : EntryChanges::Kind::firstOfDay;
  changes.turnsAtEntry = c.turns;
  door->session.firstEntryToday = changes.kind != EntryChanges::Kind::again;
  if (changes.kind == EntryChanges::Kind::firstOfDay) nightlyRest(c, changes);
  penalties(c, changes);
  // A banishment takes the whole day: the day's gifts at entry (the staff, the lottery ticket)
  // are not his either, as for a climber who has entered today already.
  if (changes.banished) door->session.firstEntryToday = false;
  if (changes.kind == EntryChanges::Kind::firstOfDay) c.daysAway = 0;
  return changes;
}

void showStaffOfGold() {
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
}

void showNightlyRest(const ClimberRecord& c, const EntryChanges& changes) {
  if (c.elemental == elemental::sleep) {
    textColor(colour::lightCyan);
    writeLine("       Your elemental of sleep helped you get a better nights sleep ...");
    writeLine();
  }
  textColor(colour::yellow);
  writeText(nightQuality(changes.lifeGain + changes.magicGain, c.height));
  writeText(" night of sleep, you gained ");
  textColor(colour::lightGreen);
  writeText(formatThousands(static_cast<int32_t>(changes.lifeGain)));
  textColor(colour::yellow);
  writeText(" life points and ");
  textColor(colour::lightGreen);
  writeLine(formatThousands(static_cast<int32_t>(changes.magicGain)));
  textColor(colour::yellow);
  writeLine("     magic points.");
  if (changes.goldPaid) showStaffOfGold();
}

void welcomeBack(int16_t turns) {
  textColor(colour::yellow);
  writeText("                Welcome back, you have ");
  textColor(colour::cyan);
  writeText(formatThousands(turns));
  textColor(colour::yellow);
  writeLine(" turns left for today. ");
}

void newClimberDialogue(ClimberRecord& c) {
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

void separatorLine() {
  textColor(colour::lightBlue);
  writeLine(std::string(16, ' ') + std::string(10, '\xC4') + std::string(28, '\xCD') + std::string(10, '\xC4'));
}

void titleLine() {
  textColor(colour::lightBlue);
  writeText("  " + std::string(15, '\xC4') + std::string(12, '\xCD') + " ");
  textColor(colour::lightCyan);
  writeText("Vekhold  ");
  textColor(colour::cyan);
  writeText("v");
  textColor(colour::lightCyan);
  writeText("1.10");
  textColor(colour::lightBlue);
  writeText(" " + std::string(12, '\xCD') + std::string(15, '\xC4') + " ");
  writeLine();
  writeLine();
}

void showPenalties(const EntryChanges& changes) {
  if (changes.shieldGone) {
    textColor(colour::lightRed);
    writeLine("     Shield Dissolvement -- Your body is no longer protected from harm ...");
    writeLine();
    separatorLine();
  }
  if (changes.banished) {
    textColor(colour::lightGreen);
    writeLine(" Someone has cast the Banish spell upon you! The Vek-Lord refuses to let you");
    writeLine(" play your turns until the spell has worn off.  This should occur sometime ");
    writeLine(" after what you mortals refer to as 'midnight'. ");
    writeLine();
    textColor(colour::lightCyan);
    writeLine(" \"Now begone!\" screams The Vek-Lord.");
    writeLine();
    pausePrompt();
  } else if (changes.thawed) {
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

}  // namespace

void sessionEntry(const SessionParts& parts) {
  ClimberRecord& c = door->callersClimber();
  door->session.sneezeCount = 0;
  EntryChanges changes = changeRecordForEntry(c);
  useFullWindow();
  clearScreen();
  titleLine();
  switch (changes.kind) {
    case EntryChanges::Kind::newClimber:
      newClimberDialogue(c);
      c.daysAway = 0;
      break;
    case EntryChanges::Kind::again: welcomeBack(changes.turnsAtEntry); break;
    case EntryChanges::Kind::firstOfDay: showNightlyRest(c, changes); break;
  }
  writeLine();
  separatorLine();
  pausePrompt();
  showPenalties(changes);
  // A once-a-day gift at entry (the staff gift here, the lottery offer further down) asks
  // door->session.firstEntryToday, never daysAway, and makes its change together with what stops
  // it being made twice, before its first pause: a caller who leaves at a pause before it loses
  // the day's chance, and one who leaves after it keeps what he got.
  if (door->session.firstEntryToday) overlordStaffGift();
  parts.readNewMail();
  pausePrompt();
  clearScreen();
  showEventNotices();
  door->session.quitFlag = false;
  if (door->gameState.dialPercent >= 100) dialCatastrophe();
  if (door->session.firstEntryToday && c.magic >= lotteryMagic) parts.lottery();
  door->session.weather = 1;
  drawStatusPanel();
  door->session.lastRow = 2;
}
