#include "door/world/overlord_events.h"

#include <string>

#include "console/colours.h"
#include "console/console.h"
#include "console/pause_prompt.h"
#include "data/clamped.h"
#include "data/climber_table.h"
#include "data/event_notice.h"
#include "data/game_state.h"
#include "data/news_log.h"
#include "door/door_state.h"
#include "host/random.h"

namespace {

constexpr const char* bigMagicSignature = R"(                         \wh           - The Vek-Lord - )";

// Applies the night's rule for draw r to the climber and posts its notice.
void nightlyEvent(ClimberRecord& c, int r, NoticeChanges& notices) {
  auto notify = [&](const char* line1, const char* line2) { postLater(notices, c.alias, line1, line2); };
  if (r >= 180) {
    addClamped(c.magic, 15000);
    notify(R"(\lc  "I hope \lr15,000 \lcMagic points will help you on the mountain.")", bigMagicSignature);
  } else if (r >= 150) {
    addClamped(c.magic, 10000);
    notify(R"( \lc "Heres \lr10,000 \lcMagic points to help your journey on the mountain.")",
           R"(                       \rd             - The Vek-Lord - )");
  } else if (r >= 110) {
    addClamped(c.magic, 5000);
    notify(R"(\lc  "\lr5,000\lc Magic points should help you some...")",
           R"(                \ye                    - The Vek-Lord - )");
  } else if (r >= 90) {
    addClamped(c.life, 20000);
    notify(R"(  "\lg20,000\lc Life points should make climbing more fun for you.")",
           R"(              \lg                      - The Vek-Lord - )");
  } else if (r >= 60) {
    addClamped(c.life, 10000);
    notify(R"( \lc "I have granted you\lr 10,000 \lcLife points to help you on the Mountain.")",
           R"(                                \gr    - The Vek-Lord - )");
  } else if (r >= 40 && c.height <= 100000) {
    addClamped(c.height, 10000);
    notify(R"( \lc "I pulled you \lr10,000 \lcfeet closer to the peak of the Mountain.")",
           R"(                              \lb      - The Vek-Lord - )");
  } else if (r >= 20 && r <= 39) {
    addClamped(c.turns, 10);
    notify(R"( \lg "I granted you an extra \ye10 \lgturns in case you play today ...")",
           R"(                              \lc      - The Vek-Lord - )");
  } else if (r >= 15 && r <= 19 && c.shielded == 'Y') {
    c.shielded = 'N';
    notify(R"( \lrYour magical shield malfunctioned last night!")", "");
  } else if (r >= 7 && r <= 14) {
    c.cold = 1;
    notify(R"( \lb You really feel sick today...)", "");
  } else {
    addClamped(c.magic, -2500);
    if (c.magic < 0) c.magic = 0;
    notify(R"(\lr  You seem to have lost 2,500 magic during the night.")",
           R"(  \lg                                  - The Vek-Lord - )");
  }
}

const char* const rumours[] = {
    R"(   \lcThe \yeVek-Lord\lc has gotten a cold.  He is in a bad mood today.)",
    R"(   \whA mysterious outbreak of the flu virus has occured.)",
    R"(   \lgThe Vek-Lord\lg turned the mystic dial back 1% today.)",
    R"(   \grTalk of a traitor on the mountain rises.. the Vek-Lord becomes angry.)",
    R"(   \lbThe \lcVek-Lord\lc handed out gifts to his favorite disciples.)",
    R"(   \lrThere is much talk of climber plotting against the top player!)",
    R"(   \lcThe Vek-Lord\lb encourages all climbers to read the SL-VEK message base!)",
    R"(   \lrTalk surrounds the \whrumour\lr of a new person taking the position of The Vek-Lord.)",
    R"(   \mgA peace has fallen on the mountain, sleeping will be more profitable.)",
    R"(   \lgThe \yeVek-Lord\lg is pleased - more climbers are coming to his mountain.)",
    R"(   \lcIt would be wise not to drink the water from the \yesprings\lc today.)",
    R"(   \yeMuch rain over the past day has made climbing much more dificult.)",
    R"(   \lcThe Vek-Lord is looking for someone to help him in his duties...)",
};

struct StaffGift {
  Staff staff;
  int atLeast;  // the draw 0..99 that gives it
  const char* name;
  const char* saying[2];
  const char* newsBefore;
  const char* newsAfter;
};

const StaffGift staffGifts[] = {
    {.staff = Staff::thunder,
     .atLeast = 90,
     .name = "Thunder",
     .saying = {"  \"Strike down your rivals with lightning bolts from the sky,\"",
                "  \"but mind you do not waste the storm,\" he rumbles."},
     .newsBefore = R"(   \lcThe Vek Lord Granted \lb)",
     .newsAfter = R"(\lc the Staff of Thunder.)"},
    {.staff = Staff::gold,
     .atLeast = 95,
     .name = "Gold",
     .saying = {"  \"Every first call of a day it will fill your pockets with",
                "  extra points,\" he says, \"so long as you keep it.\""},
     .newsBefore = R"(   \lgThe Vek Lord Granted \ye)",
     .newsAfter = R"(\lg the Staff of Gold.)"},
    {.staff = Staff::heaven,
     .atLeast = 95,
     .name = "Heaven",
     .saying = {"  \"With this staff the mountain will rise beneath your feet",
                "  and you will climb with ease,\" he laughs."},
     .newsBefore = R"(   \lbThe Vek Lord Granted \wh)",
     .newsAfter = R"(\lb the Staff of Heaven.)"},
    {.staff = Staff::platinum,
     .atLeast = 85,
     .name = "Platinum",
     .saying = {"  \"Hold it close and the harm others wish on you will pass", "  you by,\" he whispers."},
     .newsBefore = R"(   \grThe Vek Lord Granted \cy)",
     .newsAfter = R"(\gr the Staff of Platinum.)"},
};

void giveStaff(const StaffGift& gift) {
  ClimberRecord& c = door->callersClimber();
  textColor(colour::lightBlue);
  writeLine();
  writeLine(std::string("  The Vek Lord becomes bored.  He gives you the Staff of ") + gift.name + "!");
  writeLine(gift.saying[0]);
  writeLine(gift.saying[1]);
  writeLine();
  staffHolder(door->gameState, gift.staff) = c.alias.substr(0, 25);
  door->gameState.staffGivenToday = 1;
  // Saved at once, before the pause: the staff is his from now on, however the call ends.
  saveGameState(door->gameState);
  appendNews({gift.newsBefore + c.alias + gift.newsAfter});
  pausePrompt();
}

}  // namespace

void overlordGifts(NoticeChanges& notices) {
  for (int slot = 1; slot <= climberSlots; ++slot) {
    int a = randomNumber(100);
    if (a > 35 || slotIsFree(door->climbers[slot])) continue;
    nightlyEvent(door->climbers[slot], randomNumber(200), notices);
  }
}

void overlordRumour() {
  if (randomNumber(100) < 85) return;
  int r = randomNumber(27);  // the first rumour has three chances in 27, the others two
  appendNews({rumours[r <= 2 ? 0 : (r - 1) / 2]});
}

void overlordStaffGift() {
  for (const StaffGift& gift : staffGifts) {
    if (door->gameState.staffGivenToday != 0) break;
    if (!overlordHolds(door->gameState, gift.staff)) continue;
    if (randomNumber(100) >= gift.atLeast) giveStaff(gift);
  }
}
