#include "door/shell/startup.h"

#include "console/colours.h"
#include "console/console.h"
#include "console/input.h"
#include "console/pause_prompt.h"
#include "data/climber_table.h"
#include "data/error_log.h"
#include "data/event_notice.h"
#include "data/file_names.h"
#include "data/game_dir.h"
#include "data/game_state.h"
#include "data/in_use_lock.h"
#include "data/items.h"
#include "data/news_log.h"
#include "door/check_file.h"
#include "door/door_state.h"
#include "door/world/daily_maintenance.h"
#include "door/world/game_reset.h"
#include "host/host.h"
#include "host/program_end.h"

namespace {

void refuseWithoutAnsi() {
  writeLine();
  textColor(colour::lightGreen);
  writeLine(" The Vek-Lords voice booms from the heavens above...:");
  writeLine();
  textColor(colour::lightCyan);
  writeLine(" \"To play on my mountain one must have minimum ANSI compatibility, if you ");
  writeLine(" can support at least Monochrome then change your settings on the BBS... \"");
  writeLine();
  pausePrompt();
  endProgram(5);
}

void refuseWithoutConfiguration() {
  textColor(colour::lightRed);
  writeLine(" File VEKHOLD.CFG not found -- please run VHEDIT.EXE to setup your game.");
  writeLine();
  delayMilliseconds(600);
  endProgram(6);
}

// A configuration that is there but cannot be read (its permissions, or not a plain file) is not
// missing: the sysop needs to hear which.
void refuseUnreadableConfiguration() {
  textColor(colour::lightRed);
  writeLine(" File VEKHOLD.CFG cannot be read -- please check that the door may read it.");
  writeLine();
  delayMilliseconds(600);
  endProgram(6);
}

void refuseGameInUse() {
  clearScreen();
  writeLine();
  textColor(colour::lightGreen);
  writeLine(" Vekhold is currently in use by another climber.  If you are the only");
  writeLine("user on-line - then please advise the SySop to delete the INUSE.VEK file.");
  writeLine();
  writeLine("  Thank you for playing... ");
  writeLine();
  pausePrompt();
  endProgram(0);
}

// Every data file the game needs, created when missing; the ones the sysop should know were
// missing are logged.
void prepareDataFiles() {
  checkFile(itemsFileName, CheckMode::create);
  ensureItemsFile();
  checkFile(scoresFileName, CheckMode::create);
  ensureScoresFile();
  if (!checkFile(messagesFileName, CheckMode::create)) writeGameFileAtomic(messagesFileName, "+++\r\n");
  writeGameFileAtomic(workFileName, "");
  // The mail's work file holds a rewrite that a kill cut short: the mail file itself is whole.
  removeGameFile(swapFileName);
  if (!gameFileExists(eventsFileName)) writeGameFileAtomic(eventsFileName, "");
  checkFile(gameFileName, CheckMode::create);
  ensureGameFile();
  ensureNewsLog(todayLogName);
  ensureNewsLog(yesterdayLogName);
}

// A notice a kill cut short is the one damage the game mends itself: every whole notice before it
// stays, and the sysop hears of it.
void checkEventNotices() {
  if (size_t cut = cutPartialNotice())
    appendErrorLogEntry(std::string(eventsFileName) + " ended in " + std::to_string(cut) +
                        " bytes of a notice cut short, which were removed -- Program continued.");
}

// A damaged file must stop the game before anything is written over it.
void loadTables() {
  door->gameState = loadGameState();
  door->climbers = loadClimberTable();
  checkEventNotices();
  checkItemsFile();
}

}  // namespace

void openGameFiles() {
  finishInterruptedCommit();
  removeLeftoverCopies();
  prepareDataFiles();
  loadTables();
  door->startupComplete = true;
}

void startUp(const std::vector<std::string>& arguments) {
  CallerRecord caller = readCallerRecord();
  door->me = caller.userName;
  if (caller.ansi != 1) refuseWithoutAnsi();
  setPlainTextOutput(false);
  if (!checkFile(configFileName, CheckMode::halt)) {
    if (gameFileOpens(configFileName) == FileOpens::unreadable) refuseUnreadableConfiguration();
    refuseWithoutConfiguration();
  }
  if (takeInUseLock(door->lock, door->me) == LockOutcome::inUse) refuseGameInUse();
  openGameFiles();
  if (maintenanceDue()) dailyMaintenance();
  if (resetRequested(arguments)) resetGame(ResetCause::sysopReset);
}
