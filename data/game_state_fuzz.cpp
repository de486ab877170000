// Any bytes as Game.Vek: one 239-byte record or a damaged file; the record writes back to bytes
// that read as the same record.
#include "data/game_state.h"
#include "testing/fuzz_target.h"
#include "testing/fuzz_world.h"

VEKHOLD_FUZZ_TARGET(game_state) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  if (size < gameStateRecordSize && size % 2 == 0) bytes += encodeGameState(GameState{}).substr(size);
  writeFuzzFile(gameFileName, bytes);
  GameState state;
  if (!runToProgramEnd([&] { state = loadGameState(); })) return 0;
  fuzzCheck(bytes.size() == gameStateRecordSize, "game state", "a record of the wrong size was loaded");
  fuzzCheck(decodeGameState(encodeGameState(state)) == state, "game state", "a record that does not read back");
  return 0;
}
