#include "door/shell/opening_menu.h"

#include <string>

#include "console/colours.h"
#include "console/console.h"
#include "console/input.h"
#include "console/layout.h"
#include "console/word_choice.h"
#include "data/climber_table.h"
#include "door/door_state.h"
#include "door/program_exits.h"
#include "door/session/play_session.h"
#include "door/shell/command_table.h"
#include "door/shell/node_messages.h"
#include "door/social/viewers.h"
#include "door/world/overlord_events.h"
#include "host/host.h"

namespace {

constexpr int boxColumn = 12;
constexpr int boxWidth = 58;  // columns 12..69, the last one the dark-grey edge

void frameRow(uint8_t leftGlyph, uint8_t fillGlyph) {
  gotoXY(boxColumn, whereY());
  textBackground(colour::lightGrey);
  textColor(colour::white);
  writeChar(leftGlyph);
  writeText(std::string(boxWidth - 2, static_cast<char>(fillGlyph)));
  textColor(colour::darkGrey);
  writeChar(leftGlyph == 0xDB ? 0xDB : fillGlyph);
  textBackground(colour::black);
  writeLine();
}

// One row inside the frame: the white edge, the inside on black, the dark-grey edge.
void insideRow(const std::string& left, const std::string& right, int colour) {
  gotoXY(boxColumn, whereY());
  textBackground(colour::lightGrey);
  textColor(colour::white);
  writeChar(0xDB);
  textBackground(colour::black);
  textColor(colour);
  std::string inside = "   " + left;
  inside.resize(28, ' ');
  inside += right;
  inside.resize(boxWidth - 2, ' ');
  writeText(inside);
  textBackground(colour::lightGrey);
  textColor(colour::darkGrey);
  writeChar(0xDB);
  textBackground(colour::black);
  writeLine();
}

void titleRow() {
  gotoXY(boxColumn, whereY());
  textBackground(colour::lightGrey);
  textColor(colour::white);
  writeChar(0xDB);
  textBackground(colour::black);
  const std::string title = "  Vekhold Version 1.10 - Opening Menu  ";
  int before = (boxWidth - 2 - static_cast<int>(title.size())) / 2;
  writeText(std::string(before, ' '));
  textColor(colour::yellow);
  writeText(title);
  writeText(std::string(boxWidth - 2 - before - title.size(), ' '));
  textBackground(colour::lightGrey);
  textColor(colour::darkGrey);
  writeChar(0xDB);
  textBackground(colour::black);
  writeLine();
}

void drawMenuBox() {
  frameRow(0xDF, 0xDF);
  titleRow();
  insideRow("", "", colour::white);
  insideRow("Play Vekhold", "Yesterdays Climbing Log", colour::white);
  insideRow("Todays Climbing Log", "View Climbers Rankings", colour::white);
  insideRow("Climbing Guide", "Exit Vekhold", colour::white);
  frameRow(0xDC, 0xDC);
}

}  // namespace

void openingMenu() {
  door->session.timeWarningShown = false;
  overlordRumour();
  door->current = findClimberByRealName(door->climbers, door->me);
  for (;;) {
    if (!callerOnline()) forcedExit(ForcedExitReason::carrierLost);
    refreshTimeLeft(whereX(), whereY());
    checkTimeUp();
    showNodeMessages();
    clearScreen();
    writeLine();
    drawMenuBox();
    textColor(colour::lightBlue);
    writeText(" ");
    writeLine();
    writeLine();
    writeText("  ");
    char choice = chooseWord({"Play", "Yesterdays Log", "Todays Log", "View Scores", "Climbing Guide", "Exit Game"},
                             "PYTVCE");
    writeLine();
    switch (choice) {
      case 'P': playSession(sessionParts()); break;
      case 'Y': showLog(WhichLog::yesterday); break;
      case 'T': showLog(WhichLog::today); break;
      case 'V': showRankings(); break;
      case 'C': showGuide(); break;
      case 'E': return;
    }
  }
}
