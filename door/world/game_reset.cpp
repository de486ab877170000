#include "door/world/game_reset.h"

#include "base/letter_case.h"
#include "console/colours.h"
#include "console/console.h"
#include "data/climber_table.h"
#include "data/elementals.h"
#include "data/event_notice.h"
#include "data/file_names.h"
#include "data/game_dir.h"
#include "data/game_state.h"
#include "data/in_use_lock.h"
#include "data/league_news.h"
#include "data/news_log.h"
#include "data/sides.h"
#include "door/door_state.h"
#include "host/program_end.h"

namespace {

void resetClimber(ClimberRecord& c) {
  c.life = door->gameState.startLife;
  c.magic = door->gameState.startMagic;
  c.height = 0;
  c.turns = door->gameState.startTurns;
  c.stoppedTime = c.drankWater = c.shielded = 'N';
  c.elemental = elemental::unset;
  c.iceBlocked = c.cold = c.banished = 0;
  for (char& passed : c.initiationPassed) passed = 'N';
  c.bankMagic = 0;
  c.esteem = 100;
  c.prayersToday = 0;
  c.position = side::north;
  c.reserved318 = 0;
  c.initiationTriedToday = 0;
  for (uint8_t& compartment : c.pack) compartment = 0;
  c.reserved325 = 100;
  c.reserved326 = 1;
  c.reserved327 = 1;
}

}  // namespace

bool resetRequested(const std::vector<std::string>& arguments) {
  for (const std::string& word : arguments)
    if (upperCopy(word) == "RESET") return true;
  return false;
}

void resetGame(ResetCause cause) {
  removeGameFile(messagesFileName);
  // The reset starts from the tables as this run holds them: in the middle of a session they hold
  // what the files do not yet (a newcomer, his day's rest, the magic given to the Trading Post).
  for (int slot = 1; slot <= climberSlots; ++slot) resetClimber(door->climbers[slot]);
  saveClimberTable(door->climbers);
  door->gameState.dialPercent = 0;
  for (Staff staff : {Staff::thunder, Staff::gold, Staff::heaven, Staff::platinum})
    staffHolder(door->gameState, staff) = overlordHolder;
  saveGameState(door->gameState);
  saveEventNotices({});
  if (cause == ResetCause::dialReset) {
    appendNews({R"(  \lcThe Mystic Dial reached 100% percent today.  As a punishment for allowing this to happen the \lrVek Lord\lc reset all players to the beginings of the game.)"});
    noteLeagueDialReset();
    return;
  }
  appendNews({R"(  \lgThe mighty power of your \lcSysop\lg convinced the Vek Lord to reset this fine mountain.)"});
  writeLine();
  textColor(colour::lightCyan);
  writeLine(" Vekhold is now reset and awaiting new victims.");
  releaseInUseLock(door->lock);
  endProgram(4);
}
