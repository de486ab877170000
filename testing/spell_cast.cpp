#include "testing/spell_cast.h"

#include <gtest/gtest.h>

#include "console/console.h"
#include "door/door_state.h"
#include "door/session/status_panel.h"
#include "host/host.h"
#include "host/random.h"
#include "testing/game_files.h"

namespace {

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
  stateBefore = game.read("Game.Vek");
  climbersBefore = game.read("Scores.Vek");
}

void SpellCastGame::cast(const Cast& cast) {
  game.write("Events.Vek", "");
  game.write("TodayNew.Vek", newsBefore);
  game.write("Game.Vek", stateBefore);
  game.write("Scores.Vek", climbersBefore);
  inGame(game, [&] {
    playAsNewClimber(cast.caster.alias);
    seat(1, cast.caster);
    for (size_t k = 0; k < cast.others.size(); ++k) seat(static_cast<int>(k) + 2, cast.others[k]);
    door->gameState.dialPercent = cast.dial;
    door->gameState.platinumHolder = cast.platinumHolder;
    saveGameState(door->gameState);
    saveClimberTable(door->climbers);
    door->host.caller.userName = door->climbers[1].realName;  // node messages name the user they are for
    ASSERT_TRUE(enterNodeRegistry());
    drawStatusPanel();
    writeText("(?=Help\\[Enter]=Status): ");  // the command follows the prompt on its row
    if (cast.before) cast.before();
    for (int d : cast.draws) forceRandomDraws({d});
    cast.command();
    if (cast.check) cast.check();
    leaveNodeRegistry();
    climbers = door->climbers;
    gameState = door->gameState;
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

bool SpellCastGame::inTheNews(const std::string& item) const {
  std::string news = "\r\n" + todaysNews();
  return news.find("\r\n" + item + "\r\n@\r\n") != std::string::npos;
}

std::string SpellCastGame::queuedFor(int node) const {
  return game.read("nodes/node" + std::to_string(node) + ".msg");
}

ClimberRecord SpellCastGame::savedClimber(int slot) const { return climberInFile(game, slot); }

std::string SpellCastGame::onMessageLine(const std::string& line, int row) {
  return screenText(5, row, static_cast<int>(line.size()));
}

void SpellCastGame::seatForCalls(const Climber& caster, const std::vector<Climber>& others) {
  game.write("Events.Vek", "");
  game.write("TodayNew.Vek", newsBefore);
  changeTables(game, [&] {
    for (size_t k = 0; k <= others.size(); ++k)
      seat(static_cast<int>(k) + 1, k == 0 ? caster : others[k - 1]).initiationTriedToday = 1;
  });
}

ScriptedCall SpellCastGame::toThePrompt(const std::string& alias, std::vector<int> draws) const {
  ScriptedCall call;
  call.gameDirectory = game.path;
  call.caller.userName = alias;
  call.draws = withoutARumour(draws);
  call.script.keys(" ").keys("P").keys(" ").keys("N").keys(" ").keys(" ");  // no mail looked for
  return call;
}

RunResult SpellCastGame::play(const std::string& alias, const Script& atThePrompt, std::vector<int> draws) const {
  ScriptedCall call = toThePrompt(alias, std::move(draws));
  call.script.steps.insert(call.script.steps.end(), atThePrompt.steps.begin(), atThePrompt.steps.end());
  if (!atThePrompt.whyDrawsMaySpare.empty()) call.script.whyDrawsMaySpare = atThePrompt.whyDrawsMaySpare;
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
