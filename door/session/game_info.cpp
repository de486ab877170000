#include "door/session/game_info.h"

#include <string>

#include "console/colours.h"
#include "console/console.h"
#include "console/pause_prompt.h"
#include "data/climber_table.h"
#include "data/elementals.h"
#include "data/game_state.h"
#include "data/items.h"
#include "door/door_state.h"
#include "door/session/panels.h"
#include "door/session/status_panel.h"

namespace {

void framedTitle(int colour, const std::string& title, int afterColour = -1, const std::string& after = "") {
  textColor(colour::lightBlue);
  writeText("\xC4\xC4\xC4\xCD[ ");
  textColor(colour);
  writeText(title);
  if (afterColour >= 0) {
    textColor(afterColour);
    writeText(after);
  }
  textColor(colour::lightBlue);
  writeText("]\xCD" + std::string(19, '\xC4'));
  writeLine();
}

void yesNo(const char* label, char flag, int yesColour, int noColour) {
  textColor(colour::lightBlue);
  writeText(label);
  textColor(flag == 'Y' ? yesColour : noColour);
  writeLine(flag == 'Y' ? "Yes" : "No");
}

void staffsHeld(int slot) {
  textColor(colour::lightBlue);
  writeText(" Staffs    : ");
  const struct {
    Staff staff;
    int colour;
    const char* name;
  } staffs[] = {{Staff::thunder, colour::white, "Thunder  "},
                {Staff::gold, colour::yellow, "Gold  "},
                {Staff::heaven, colour::lightBlue, "Heaven  "},
                {Staff::platinum, colour::brown, "Platinum  "}};
  bool any = false;
  for (const auto& s : staffs) {
    if (!holds(door->gameState, s.staff, door->climbers[slot].alias)) continue;
    any = true;
    textColor(s.colour);
    writeText(s.name);
  }
  if (!any) {
    textColor(colour::lightCyan);
    writeText("None  ");
  }
  writeLine();
  writeLine();
}

void initiations(const ClimberRecord& c) {
  const char* names[] = {" Passed Initiations :  First ", "  Second ", "  Third ", "  Fourth "};
  for (int k = 0; k < 4; ++k) {
    textColor(colour::cyan);
    writeText(names[k]);
    textColor(colour::lightGreen);
    writeText(c.initiationPassed[k] == 'Y' ? "(Yes)" : "(No)");
  }
  writeLine();
  writeLine();
}

void items(const ClimberRecord& c) {
  textColor(colour::lightBlue);
  writeText(" Items        : (");
  for (int k = 0; k < 5; ++k) {
    if (k > 0) {
      textColor(colour::white);
      writeText("/");
    }
    textColor(colour::lightCyan);
    writeText(itemName(c.pack[k]));
  }
  textColor(colour::lightBlue);
  writeText(")");
  writeLine();
  writeLine();
}

}  // namespace

std::string locationName(int32_t height) {
  if (height <= 5000) return "Entrance of Vekhold";
  if (height <= 25000) return "Bottom of the Mountain";
  if (height <= 65000) return "Lower Regions";
  if (height <= 100000) return "Middle Regions";
  if (height <= 145000) return "Upper Barren Regions";
  if (height <= 185000) return "Snowy Regions";
  if (height <= 237000) return "Polar Regions";
  return "Peak of Vekhold";
}

void gameInfo() {
  ClimberRecord& c = door->callersClimber();
  useFullWindow();
  clearScreen();
  giveTurnBack();
  framedTitle(colour::lightGreen, "Game Info ");
  textColor(colour::cyan);
  writeText(" Last Climber : ");
  textColor(colour::lightCyan);
  writeLine(door->gameState.lastClimber);
  textColor(colour::cyan);
  writeText(" Total Climber's Today : ");
  textColor(colour::lightCyan);
  writeText(std::to_string(door->gameState.climbersToday));
  textColor(colour::cyan);
  writeText("    Mystic Dial : ");
  textColor(door->gameState.dialPercent > 90 ? colour::lightRed + colour::blink : colour::lightCyan);
  writeLine(std::to_string(door->gameState.dialPercent) + " %");
  framedTitle(colour::lightGreen, c.alias, colour::yellow, " (Human) ");
  writeLine();
  textColor(colour::lightBlue);
  writeText(" Location  : ");
  textColor(colour::yellow);
  writeLine(locationName(c.height));
  writeLine();
  textColor(colour::lightBlue);
  writeText(" Elemental : ");
  if (const char* name = elementalName(c.elemental)) {
    textColor(colour::white);
    writeLine(name);
  }
  staffsHeld(door->current);
  initiations(c);
  yesNo(" Stopped Time : ", c.stoppedTime, colour::yellow + colour::blink, colour::yellow);
  yesNo(" Drank Water  : ", c.drankWater, colour::yellow + colour::blink, colour::yellow);
  yesNo(" Shielded     : ", c.shielded, colour::white, colour::white);
  textColor(colour::lightBlue);
  writeLine();
  writeText(" Esteem       : ");
  textColor(colour::lightCyan);
  writeLine(std::to_string(c.esteem) + "%");
  writeLine();
  items(c);
  writeLine(" This game has been running for " + std::to_string(door->gameState.gameDays) + " days.");
  writeLine();
  pausePrompt();
  drawStatusPanel();
}
