#include "door/session/game_info.h"

#include <string>

#include "console/console.h"
#include "console/pause_prompt.h"
#include "data/clamped.h"
#include "data/climber_table.h"
#include "data/game_state.h"
#include "data/items.h"
#include "door/session/panels.h"
#include "door/session/status_panel.h"

namespace {

void framedTitle(int colour, const std::string& title, int afterColour = -1, const std::string& after = "") {
  textColor(9);
  writeText("\xC4\xC4\xC4\xCD[ ");
  textColor(colour);
  writeText(title);
  if (afterColour >= 0) {
    textColor(afterColour);
    writeText(after);
  }
  textColor(9);
  writeText("]\xCD" + std::string(19, '\xC4'));
  writeLine();
}

const char* elementalName(uint8_t elemental) {
  static const char* const names[] = {"None", "Knowledge", "Sleep", "Ascending", "Hurling", "Malice", "Forming"};
  return elemental >= 1 && elemental <= 7 ? names[elemental - 1] : nullptr;
}

void yesNo(const char* label, char flag, int yesColour, int noColour) {
  textColor(9);
  writeText(label);
  textColor(flag == 'Y' ? yesColour : noColour);
  writeLine(flag == 'Y' ? "Yes" : "No");
}

void staffsHeld(int slot) {
  textColor(9);
  writeText(" Staffs    : ");
  const struct {
    Staff staff;
    int colour;
    const char* name;
  } staffs[] = {{Staff::thunder, 15, "Thunder  "}, {Staff::gold, 14, "Gold  "}, {Staff::heaven, 9, "Heaven  "},
                {Staff::platinum, 6, "Platinum  "}};
  bool any = false;
  for (const auto& s : staffs) {
    if (!holds(s.staff, slot)) continue;
    any = true;
    textColor(s.colour);
    writeText(s.name);
  }
  if (!any) {
    textColor(11);
    writeText("None  ");
  }
  writeLine();
  writeLine();
}

void initiations(const ClimberRecord& c) {
  const char* names[] = {" Passed Initiations :  First ", "  Second ", "  Third ", "  Fourth "};
  for (int k = 0; k < 4; ++k) {
    textColor(3);
    writeText(names[k]);
    textColor(10);
    writeText(c.initiationPassed[k] == 'Y' ? "(Yes)" : "(No)");
  }
  writeLine();
  writeLine();
}

void items(const ClimberRecord& c) {
  textColor(9);
  writeText(" Items        : (");
  for (int k = 0; k < 5; ++k) {
    if (k > 0) {
      textColor(15);
      writeText("/");
    }
    textColor(11);
    writeText(itemName(c.pack[k]));
  }
  textColor(9);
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
  ClimberRecord& c = climbers[current];
  useFullWindow();
  clearScreen();
  addClamped(c.turns, 1);
  framedTitle(10, "Game Info ");
  textColor(3);
  writeText(" Last Climber : ");
  textColor(11);
  writeLine(gameState.lastClimber);
  textColor(3);
  writeText(" Total Climber's Today : ");
  textColor(11);
  writeText(std::to_string(gameState.climbersToday));
  textColor(3);
  writeText("    Mystic Dial : ");
  textColor(gameState.dialPercent > 90 ? 140 : 11);
  writeLine(std::to_string(gameState.dialPercent) + " %");
  framedTitle(10, c.alias, 14, " (Human) ");
  writeLine();
  textColor(9);
  writeText(" Location  : ");
  textColor(14);
  writeLine(locationName(c.height));
  writeLine();
  textColor(9);
  writeText(" Elemental : ");
  if (const char* name = elementalName(c.elemental)) {
    textColor(15);
    writeLine(name);
  }
  staffsHeld(current);
  initiations(c);
  yesNo(" Stopped Time : ", c.stoppedTime, 142, 14);
  yesNo(" Drank Water  : ", c.drankWater, 142, 14);
  yesNo(" Shielded     : ", c.shielded, 15, 15);
  textColor(9);
  writeLine();
  writeText(" Esteem       : ");
  textColor(11);
  writeLine(std::to_string(c.esteem) + "%");
  writeLine();
  items(c);
  writeLine(" This game has been running for " + std::to_string(gameState.gameDays) + " days.");
  writeLine();
  pausePrompt();
  drawStatusPanel();
}
