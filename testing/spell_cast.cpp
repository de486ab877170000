#include "testing/spell_cast.h"

#include <gtest/gtest.h>

#include "door/door_state.h"
#include "door/session/status_panel.h"
#include "host/random.h"
#include "testing/game_files.h"

namespace {

void place(ClimberRecord& record, const Climber& c) {
  record.height = c.height;
  record.magic = c.magic;
  record.life = c.life;
  record.gender = c.gender;
  record.shielded = c.shielded;
  record.iceBlocked = c.iceBlocked;
  record.cold = c.cold;
  record.banished = c.banished;
  record.esteem = c.esteem;
  record.elemental = c.elemental;
  record.turns = c.turns;
  record.position = c.position;
  for (size_t k = 0; k < c.pack.size(); ++k) record.pack[k] = c.pack[k];
  record.bankMagic = c.bankMagic;
  record.daysAway = 0;
}

// A call's draws: first the start-up's, which tells no rumour, then the test's.
std::vector<int> withoutARumour(const std::vector<int>& draws) {
  std::vector<int> all{0};
  all.insert(all.end(), draws.begin(), draws.end());
  return all;
}

}  // namespace

SpellCastGame::SpellCastGame() {
  createDataFiles(game);
  newsBefore = game.read("TodayNew.Vek");
}

void SpellCastGame::cast(const Cast& cast) {
  game.write("Events.Vek", "");
  game.write("TodayNew.Vek", newsBefore);
  inGame(game, [&] {
    place(playAsNewClimber(cast.caster.alias), cast.caster);
    for (size_t k = 0; k < cast.others.size(); ++k) {
      int slot = static_cast<int>(k) + 2;
      initNewClimber(door->climbers, slot, cast.others[k].alias, door->gameState);
      place(door->climbers[slot], cast.others[k]);
    }
    door->gameState.dialPercent = cast.dial;
    door->gameState.platinumHolder = cast.platinumHolder;
    saveGameState(door->gameState);
    saveClimberTable(door->climbers);
    drawStatusPanel();
    if (cast.before) cast.before();
    for (int d : cast.draws) forceRandomDraws({d});
    cast.command();
    if (cast.check) cast.check();
    EXPECT_EQ(forcedRandomDrawsLeft(), 0u) << "draws the spell did not make";
    clearForcedRandomDraws();
    climbers = door->climbers;
    saveClimberTable(door->climbers);
    saveGameState(door->gameState);
  }, cast.keys);
}

std::vector<EventNotice> SpellCastGame::notices() const {
  std::vector<EventNotice> all;
  inGame(game, [&] { all = loadEventNotices(); });
  return all;
}

std::string SpellCastGame::todaysNews() const { return game.read("TodayNew.Vek").substr(newsBefore.size()); }

void SpellCastGame::seat(const Climber& caster, const std::vector<Climber>& others) {
  game.write("Events.Vek", "");
  game.write("TodayNew.Vek", newsBefore);
  changeTables(game, [&] {
    for (size_t k = 0; k <= others.size(); ++k) {
      int slot = static_cast<int>(k) + 1;
      const Climber& c = k == 0 ? caster : others[k - 1];
      initNewClimber(door->climbers, slot, c.alias, door->gameState);
      place(door->climbers[slot], c);
      door->climbers[slot].initiationTriedToday = 1;
    }
  });
}

RunResult SpellCastGame::play(const std::string& alias, const Script& atThePrompt, std::vector<int> draws) const {
  ScriptedCall call;
  call.gameDirectory = game.path;
  call.caller.userName = alias;
  call.draws = withoutARumour(draws);
  call.script.keys(" ").keys("P").keys(" ").keys("N").keys(" ").keys(" ");  // no mail looked for
  call.script.steps.insert(call.script.steps.end(), atThePrompt.steps.begin(), atThePrompt.steps.end());
  call.script.keys("EX").keys("Y").keys("E");
  return runScriptedCall(call);
}

NextEntry SpellCastGame::nextEntry(const std::string& alias, int penaltyPauses, std::vector<int> draws) const {
  NextEntry entry;
  ScriptedCall call;
  call.gameDirectory = game.path;
  call.caller.userName = alias;
  call.draws = withoutARumour(draws);
  call.script.keys(" ").keys("P").keys(" ");
  for (int k = 0; k < penaltyPauses; ++k) call.script.keys(" ");
  call.script.keys("N").keys(" ").check([&] {
    for (int row = 1; row <= 24; ++row) entry.notices += screenRowTrimmed(row) + "\n";
  });
  runScriptedCall(call);
  int slot = 0;
  std::string scores = game.read("Scores.Vek");
  for (int k = 1; k <= climberSlots && !slot; ++k)
    if (decodeClimber(std::string_view(scores).substr((k - 1) * climberRecordSize, climberRecordSize)).alias == alias)
      slot = k;
  if (slot) entry.record = decodeClimber(std::string_view(scores).substr((slot - 1) * climberRecordSize, climberRecordSize));
  return entry;
}
