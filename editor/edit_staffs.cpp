#include "editor/edit_staffs.h"

#include "console/colours.h"
#include "console/console.h"
#include "data/game_state.h"
#include "editor/centre_title.h"
#include "editor/editor_state.h"
#include "editor/form.h"

namespace {

// Spaces at either end are never part of an alias, and a staff nobody holds is the overlord's.
std::string holderAsTyped(const std::string& typed) {
  size_t first = typed.find_first_not_of(' ');
  if (first == std::string::npos) return overlordHolder;
  return typed.substr(first, typed.find_last_not_of(' ') - first + 1);
}

}  // namespace

void editStaffs() {
  clearScreen();
  centreTitle("Edit/View Staffs");
  textColor(colour::lightMagenta);
  centreTitle("(Names are case sensitive)");
  ensureGameFile();
  writeLine();
  textColor(colour::lightCyan);
  editor->gameState = loadGameState();
  runForm({textField("1. Staff of Thunder ... :", '1', 25, editor->gameState.thunderHolder, holderAsTyped),
           textField("2. Staff of Gold ...... :", '2', 25, editor->gameState.goldHolder, holderAsTyped),
           textField("3. Staff of Heaven .... :", '3', 25, editor->gameState.heavenHolder, holderAsTyped),
           textField("4. Staff of Platinum .. :", '4', 25, editor->gameState.platinumHolder, holderAsTyped)});
  saveGameState(editor->gameState);
  editor->menuCursor = 4;
}
