#include "editor/general_setup.h"

#include "console/console.h"
#include "data/game_dir.h"
#include "data/game_state.h"
#include "editor/centre_title.h"
#include "editor/editor_state.h"
#include "editor/form.h"
#include "host/clock.h"

namespace {

constexpr int16_t startLifeOfANewSetup = 700;

void createGameFileForSetup() {
  GameState state = newGameState(clockNow().day);
  state.startLife = startLifeOfANewSetup;
  writeGameFileAtomic(gameFileName, encodeGameState(state));
}

}  // namespace

void generalSetup() {
  clearScreen();
  centreTitle("General Setup");
  if (!gameFileExists(gameFileName)) createGameFileForSetup();
  writeLine();
  editor->gameState = loadGameState();
  runForm({numberField("1. Mystic Dial % ...... :", '1', 2, editor->gameState.dialPercent),
           numberField("2. Days till deletion . :", '2', 2, editor->gameState.daysTillDeletion),
           numberField("3. Starting magic ..... :", '3', 5, editor->gameState.startMagic),
           numberField("4. Starting life ...... :", '4', 5, editor->gameState.startLife),
           numberField("5. Starting turns ..... :", '5', 2, editor->gameState.startTurns)});
  saveGameState(editor->gameState);
  editor->menuCursor = 2;
}
