#include "door/world/daily_maintenance.h"

#include "console/colours.h"
#include "console/console.h"
#include "console/input.h"
#include "data/clamped.h"
#include "data/climber_table.h"
#include "data/event_notice.h"
#include "data/game_state.h"
#include "data/news_log.h"
#include "door/door_state.h"
#include "door/world/overlord_events.h"
#include "host/clock.h"
#include "host/random.h"

namespace {

constexpr const char* staffSignature = R"(                                      - The Vek Lord -       )";

struct Reclaim {
  int upTo;  // the draw s of 0..19 that selects it, from the previous row's bound
  Staff staff;
  const char* line1;
  const char* line2;
  const char* news;
};

const Reclaim reclaims[] = {
    {.upTo = 5,
     .staff = Staff::platinum,
     .line1 = "  I think you have had use of the Staff of Platinum long enough...",
     .line2 = staffSignature,
     .news = R"( \lmThe Vek Lord took back the Staff of Platinum today.)"},
    {.upTo = 10,
     .staff = Staff::thunder,
     .line1 = "  Lets let someone else try the Staff of Thunder ...",
     .line2 = staffSignature,
     .news = R"( \lrThe Staff of Thunder has returned to the possesion of The Vek Lord.)"},
    {.upTo = 15,
     .staff = Staff::heaven,
     .line1 = "  I think it is time I give someone else the Staff of Heaven.",
     .line2 = staffSignature,
     .news = R"( \lbThe Staff of Heaven is no longer held by a player on the Mountain.)"},
    {.upTo = 19,
     .staff = Staff::gold,
     .line1 = "  Did you really need all of those magic and life points from the Staff of ",
     .line2 = "   of Gold?                              - The Vek Lord -       ",
     .news = R"( \brSomeone else now stands a chance of holding the Staff of Gold!)"},
};

void progress(const char* text) {
  writeLine(std::string(" \xFB ") + text);
}

// What the day's work posts and appends, written with the tables in one commit at its end.
struct DayChanges {
  NoticeChanges notices;
  LogTurnover news;
};

void reclaimStaff(DayChanges& day) {
  if (randomNumber(100) > 10) return;
  int s = randomNumber(20);
  for (const Reclaim& reclaim : reclaims) {
    if (s > reclaim.upTo) continue;
    std::string& holder = staffHolder(door->gameState, reclaim.staff);
    if (holder == overlordHolder) return;
    postLater(day.notices, holder, reclaim.line1, reclaim.line2);
    holder = overlordHolder;
    appendNewsLater(day.news, {reclaim.news});
    return;
  }
}

struct Construction {
  int32_t needs;
  const char* news;
};

const Construction construction[] = {
    {5000, R"( \lcThe bar is now open at the \yeTrading Post\lc.  You should stop in and try the \yeOrkin Special\lc.)"},
    {20000, R"( \cyThe kitchen has opened up at the \yeTrading Post\cy.  Why not feed those hunger pains?)"},
    {80000, R"( \lgHave some extra magic?  Want to make sure it won't get stolen?  Drop into the \yeTrading Post\lg and make a deposit at the newly opened bank!)"},
    {160000, R"( \lcAn exchange center has been developed at the \yeTrading Post\lc, if you need to change some magic into life - come see us!)"},
    {350000, R"( \grConstruction has finally slowed down at the \yeTrading Post\gr.  Why not stop in, have a drink and chit-chat with Orkin?)"},
};

void buildTradingPost(DayChanges& day) {
  uint8_t& stage = door->gameState.tradingPostStage;
  if (stage < 5 && door->gameState.tradingPostFunds >= construction[stage].needs) {
    appendNewsLater(day.news, {construction[stage].news});
    ++stage;
  }
  door->gameState.tradingPostFunds = (std::min<int>(stage, 5) + 1) * 500;
}

void removeClimber(int slot, DayChanges& day) {
  ClimberRecord& c = door->climbers[slot];
  for (Staff staff : {Staff::thunder, Staff::platinum, Staff::gold, Staff::heaven})
    if (staffHolder(door->gameState, staff) == c.alias) staffHolder(door->gameState, staff) = overlordHolder;
  removeLater(day.notices, c.alias);
  const std::string& name = c.alias.empty() ? c.realName : c.alias;
  if (randomNumber(10) < 5) appendNewsLater(day.news, {R"(   \lcThe Vek Lord removed \wh)" + name + R"( \lcbecause of inactivity.)"});
  else appendNewsLater(day.news, {R"(   \lr)" + name + R"(\lc was zapped by the Vek-Lord for inactivity.... )"});
  clearClimberSlot(door->climbers, slot);
}

void newDayFor(ClimberRecord& c) {
  c.daysAway = slotIsFree(c) ? 0 : clampTo<uint8_t>(c.daysAway + 1);
  c.turns = door->gameState.startTurns;
  c.stoppedTime = 'N';
  c.drankWater = 'N';
  c.esteem = static_cast<uint8_t>(std::min(c.esteem + 2, 100));
  c.prayersToday = 0;
  c.reserved318 = 0;
  c.initiationTriedToday = 0;
}

// Everything the day changed, in one commit: a kill at any point leaves the files either as they
// were, and the next start does the day's work again, or as the whole day's work left them.
void saveDay(const DayChanges& day) {
  StagedFiles staged;
  stageNoticeChanges(staged, day.notices);
  stageLogTurnover(staged, day.news);
  stageClimberTable(staged, door->climbers);
  stageGameState(staged, door->gameState);
  commitStagedFiles(staged);
}

}  // namespace

bool maintenanceDue() { return clockNow().day != door->gameState.lastMaintenanceDay; }

void dailyMaintenance() {
  door->gameState.lastMaintenanceDay = static_cast<int16_t>(clockNow().day);
  textColor(colour::white);
  writeLine(" \xFE The Vek-Lord walks down among the lands ...");
  flushOutput();  // the caller has it while the day's work is done
  setLocalOnly(true);
  writeLine();
  textColor(colour::lightCyan);
  progress("Verifying the Staffs of Power");
  door->gameState.staffGivenToday = door->gameState.thunderUsesToday = door->gameState.heavenUsesToday = 0;
  DayChanges day;
  reclaimStaff(day);
  progress("Orkin is buying supplies for the Trading Post");
  buildTradingPost(day);
  progress("Updating the climbing logs");
  turnLogsLater(day.news);
  door->gameState.climbersToday = 0;
  door->gameState.lastClimber = "The Vek-Lord";
  addClamped(door->gameState.gameDays, 1);
  progress("Removing inactive climbers");
  for (int slot = 1; slot <= climberSlots; ++slot) {
    ClimberRecord& c = door->climbers[slot];
    if (c.daysAway >= door->gameState.daysTillDeletion && !slotIsFree(c)) removeClimber(slot, day);
    else newDayFor(c);
  }
  progress("Random events");
  overlordGifts(day.notices);
  saveDay(day);
  setLocalOnly(false);
}
