#include "door/session/play_session.h"

#include <string>

#include "base/letter_case.h"
#include "console/colours.h"
#include "console/console.h"
#include "console/input.h"
#include "console/layout.h"
#include "console/line_editor.h"
#include "console/pause_prompt.h"
#include "console/text.h"
#include "data/clamped.h"
#include "data/climber_table.h"
#include "data/elementals.h"
#include "data/game_state.h"
#include "data/news_log.h"
#include "data/saved_tables.h"
#include "door/door_state.h"
#include "door/program_exits.h"
#include "door/session/commands.h"
#include "door/session/panels.h"
#include "door/session/session_entry.h"
#include "door/session/status_panel.h"
#include "host/host.h"
#include "host/random.h"


namespace {

// Finds or makes the caller's climber; false when the mountain is full.
bool takeClimber() {
  door->current = 0;
  door->climbers = loadClimberTable();
  door->current = findClimberByRealName(door->climbers, door->me);
  if (door->current != 0) return true;
  door->current = findFreeSlot(door->climbers);
  if (door->current != 0) {
    initNewClimber(door->climbers, door->current, door->me, door->gameState);
    return true;
  }
  textColor(colour::lightBlue);
  writeLine();
  writeLine("  The Vek-Lord speaks: \"The mountain is currently full, please try again");
  writeLine(" tomorrow, perhaps someone will have given up.\"");
  writeLine();
  pausePrompt();
  return false;
}

// ---- the turn's upkeep ----

const char* sneezeLine(int count) {
  switch (count) {
    case 1: return " Achooooo! Geeze that hurt...";
    case 2: return "Ahhh.. Ahhhh.. Achooooo!";
    case 3: return "Achoo ... Sniff.";
    case 4: return "*Wheeze*. Sniff..O-Ohhhtrivin.";
    case 5: return "Cough.. <Blowing Sound>.. Ahhh.";
    case 6: return "Cough-Cough.. Achhooooo...";
    default: return "Achooooo! *Sniffle*";
  }
}

const char* sneezeRemark(int draw) {
  switch (draw) {
    case 1: return "\"Ever hear of Chicken noodle soup?\" asks the Vek-Lord.";
    case 2: return "\"I give that 2 points!\" smiles the Vek-Lord.";
    case 3: return "\"Wow! 6 on the richter...\" muses the Vek-Lord.";
    case 4: return "\"Did you know each sneeze kills 1600 brain cells?\" asks the Vek-Lord.";
    default: return "\"You should really do something about that cold.\" grins the Vek-Lord.";
  }
}

void theCold(ClimberRecord& c) {
  if (c.life <= 200 || randomNumber(8) < door->session.sneezeCount) {
    c.cold = 0;
    showMessage(colour::lightBlue, " Ah, good your cold seems to have finally disappeared.");
    return;
  }
  ++door->session.sneezeCount;
  if (c.cold == 2) door->session.sneezeCount = 9;
  int32_t cost = c.life / 8;
  inUpperPanel([&] {
    startMessageLine();
    textColor(colour::lightGreen);
    writeText(sneezeLine(door->session.sneezeCount));
    writeText(" That cost you ");
    textColor(colour::yellow);
    writeText(formatThousands(cost));
    textColor(colour::lightGreen);
    writeText(" life points...");
  });
  if (door->session.sneezeCount == 1)
    appendNews({R"(   \lb)" + c.alias + R"(\lc seems to have come down with a nasty cold.)"});
  c.life -= cost;
  showSecondMessage(colour::white, sneezeRemark(randomNumber(5)));
}

void upkeep(ClimberRecord& c) {
  if (randomNumber(10) >= 4) door->session.weather = static_cast<uint8_t>(randomNumber(20));
  if (c.elemental >= elemental::knowledge && c.elemental <= elemental::hurling && randomNumber(100) > 91) {
    showMessage(colour::white, "Your elemental has returned to the eternal plain.");
    c.elemental = elemental::none;
  } else if (c.cold != 0 && randomNumber(10) > 6) {
    theCold(c);
  }
  if (c.elemental == elemental::malice) {
    c.life -= c.life / 10;
    c.magic -= c.magic / 14;
  }
  if (minutesLeft() <= 2 && !door->session.timeWarningShown) {
    inUpperPanel([] {
      startMessageLine();
      textColor(colour::lightCyan);
      writeText(" Warning!! You have less than ");
      textColor(colour::lightRed + colour::blink);
      writeText("2 ");
      textColor(colour::lightCyan);
      writeLine("minutes remaining.");
    });
    door->session.timeWarningShown = true;
  }
}

// The prompt at the top of the lower panel; returns the entry, upper-cased, with the panel
// cleared of the last command's output.
std::string readCommand() {
  gotoXY(1, 1);
  clearToEndOfLine();
  textColor(colour::yellow);
  writeText("(");
  textColor(colour::cyan);
  writeText("?=Help\\[Enter]=Status");
  textColor(colour::yellow);
  writeText(")");
  textColor(colour::lightCyan);
  writeText(": ");
  textColor(colour::green);
  int column = whereX(), row = whereY();
  std::string entry = readLine(2, 31, 128, true, false);
  gotoXY(column, row);
  clearToEndOfLine();
  for (int r = 2; door->session.lastRow >= 2 && r <= door->session.lastRow; ++r) {
    gotoXY(1, r);
    clearToEndOfLine();
  }
  textColor(colour::lightGreen);
  upperCase(entry);
  clearMessages();
  gotoXY(column, row);
  return entry;
}

void turnLoop(const SessionParts& parts) {
  ClimberRecord& c = door->callersClimber();
  if (c.turns <= 0) return;
  do {
    door->session.lastRow = whereY();
    updateStatusPanel();
    parts.checkInitiation();
    refreshTimeLeft(whereX(), whereY());
    addClamped(c.turns, -1);
    upkeep(c);
    useLowerPanel();
    checkTimeUp();
    runCommand(parts.commands, readCommand());
    if (c.turns < 1) door->session.quitFlag = true;
  } while (!door->session.quitFlag);
}

void outOfTurns() {
  updateStatusPanel();
  delayMilliseconds(50);
  clearMessages();
  showMessage(colour::yellow, " \"Outta turns! See you tomorrow...\"");
  useFullWindow();
  gotoXY(1, 24);
  clearToEndOfLine();
  pausePrompt();
}

}  // namespace

void playSession(const SessionParts& parts) {
  if (!callerOnline()) forcedExit(ForcedExitReason::carrierLost);
  if (!takeClimber()) return;
  sessionEntry(parts);
  turnLoop(parts);
  ClimberRecord& c = door->callersClimber();
  if (c.turns == 0) outOfTurns();
  addClamped(door->gameState.climbersToday, 1);
  door->gameState.lastClimber = c.alias.substr(0, 30);
  saveTablesTogether(door->climbers, door->gameState);
  useFullWindow();
}
