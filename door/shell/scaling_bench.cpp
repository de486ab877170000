// How the work on a large Events.Vek scales, each figure with the reference it is held against:
//   maintenance with N notices and 10 climbers removed   at most 5 times one plain read and
//                                                         rewrite of Events.Vek (at 100,000)
//   posting notices one by one                            doubling the count at most 2.2 times
//                                                         the time
//   entry with 100,000 notices, none for the caller       a plain read of the file
//   start to the title, 100,000 notices against 200       at most 2 times
//   peak memory of a call with 100,000 notices            under 8 MB (with a maintenance too)
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "data/climber_table.h"
#include "data/event_notice.h"
#include "data/game_dir.h"
#include "data/game_state.h"
#include "door/door_state.h"
#include "door/session/event_notices.h"
#include "door/world/daily_maintenance.h"
#include "testing/game_files.h"
#include "testing/pty_door.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

const ClockReading gameDay{2026, 12, 22, 10, 0, 0, 0};

// A game of 40 climbers, 10 of whom stayed away long enough to be removed at the next
// maintenance, and `notices` notices spread over all of them.
void makeGame(const GameDirectory& game, int notices) {
  createDataFiles(game, gameDay);
  changeTables(game, [] {
    for (int slot = 1; slot <= 40; ++slot) {
      initNewClimber(door->climbers, slot, "Climber " + std::to_string(slot), door->gameState);
      door->climbers[slot].alias = "Alias " + std::to_string(slot);
      door->climbers[slot].daysAway = slot <= 10 ? door->gameState.daysTillDeletion : 0;
    }
  });
  std::string bytes;
  bytes.reserve(static_cast<size_t>(notices) * eventNoticeRecordSize);
  for (int n = 0; n < notices; ++n)
    bytes += encodeEventNotice({"12-21-26", "Alias " + std::to_string(1 + n % 40), "  Something happened to you.",
                                "   And more."});
  game.write("Events.Vek", bytes);
}

void copyGame(const GameDirectory& from, const GameDirectory& to) {
  fs::copy(from.path, to.path, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

double plainRewriteSeconds(const GameDirectory& game) {
  double seconds = 0;
  inGame(game, [&] {
    auto start = Clock::now();
    std::string bytes;
    readGameFile(eventsFileName, bytes, bytes.max_size());
    writeGameFileAtomic(eventsFileName, bytes);
    seconds = secondsSince(start);
  }, {}, gameDay);
  return seconds;
}

void maintenance(benchmark::State& state) {
  const int notices = static_cast<int>(state.range(0));
  GameDirectory original;
  makeGame(original, notices);
  for (auto _ : state) {
    GameDirectory game, plain;
    copyGame(original, game);
    copyGame(original, plain);
    double seconds = 0;
    inGame(game, [&] {
      door->gameState = loadGameState();
      door->climbers = loadClimberTable();
      auto start = Clock::now();
      dailyMaintenance();
      seconds = secondsSince(start);
    }, {}, {2026, 12, 23, 10, 0, 0, 0});
    double reference = plainRewriteSeconds(plain);
    state.SetIterationTime(seconds);
    state.counters["maintenance_ms"] = seconds * 1000;
    state.counters["plain_rewrite_ms"] = reference * 1000;
    state.counters["times_the_rewrite"] = seconds / reference;
    state.counters["most_times_the_rewrite"] = 5;
  }
}
BENCHMARK(maintenance)->Arg(1000)->Arg(10000)->Arg(100000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

double postingSeconds(int count) {
  GameDirectory game;
  makeGame(game, 0);
  double seconds = 0;
  inGame(game, [&] {
    auto start = Clock::now();
    for (int n = 0; n < count; ++n) postEventNotice("Alias " + std::to_string(1 + n % 40), "  A rock hit you.", "");
    seconds = secondsSince(start);
  }, {}, gameDay);
  return seconds;
}

void postingOneByOne(benchmark::State& state) {
  for (auto _ : state) {
    double half = postingSeconds(2000), whole = postingSeconds(4000);
    state.SetIterationTime(whole);
    state.counters["post_2000_ms"] = half * 1000;
    state.counters["post_4000_ms"] = whole * 1000;
    state.counters["doubling_times"] = whole / half;
    state.counters["most_doubling_times"] = 2.2;
  }
}
BENCHMARK(postingOneByOne)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void entryWithNotices(benchmark::State& state) {
  GameDirectory game;
  makeGame(game, 100000);
  for (auto _ : state) {
    double seconds = 0, reading = 0;
    inGame(game, [&] {
      door->gameState = loadGameState();
      door->climbers = loadClimberTable();
      initNewClimber(door->climbers, 41, "Nobody Yet", door->gameState);
      door->current = 41;
      auto start = Clock::now();
      showEventNotices();
      seconds = secondsSince(start);
      start = Clock::now();
      std::string bytes;
      readGameFile(eventsFileName, bytes, bytes.max_size());
      reading = secondsSince(start);
    }, Script().keys(" "), gameDay);
    state.SetIterationTime(seconds);
    state.counters["entry_ms"] = seconds * 1000;
    state.counters["plain_read_ms"] = reading * 1000;
    state.counters["times_the_read"] = seconds / reading;
  }
}
BENCHMARK(entryWithNotices)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

const char* const pausedText = "\u00bb>Paused<\u00ab";

// Seconds from the start of the real door on `day` to its title's pause, and the most memory it
// held over the call.
double startToTitle(const GameDirectory& game, ClockReading day, long& peakKilobytes) {
  NodeDirectory node;
  node.write("DOOR32.SYS", door32Sys("Climber 20", 1, 60, 1));
  auto start = Clock::now();
  PtyProgram door(builtProgram("vekhold"), {}, game.path, onTheDayOf({{"SLBBS", node.path}}, day));
  if (!door.waitForScreen(pausedText, 20)) return -1;
  double seconds = secondsSince(start);
  door.send(" ");
  door.waitForScreen("Yesterdays Log", 10);
  // The whole call: the entry reads every notice looking for the caller's.
  door.send("P");
  door.waitForKeyWait(20);
  for (int key = 0; key < 6; ++key) {
    door.send(key % 2 ? "N" : " ");
    door.waitForKeyWait(20);
  }
  std::ifstream status("/proc/" + std::to_string(door.pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) peakKilobytes = std::atol(line.c_str() + 6);
  return seconds;
}

void startAndMemory(benchmark::State& state) {
  for (auto _ : state) {
    GameDirectory few, many, nextDay;
    makeGame(few, 200);
    makeGame(many, 100000);
    makeGame(nextDay, 100000);
    long fewPeak = 0, manyPeak = 0, maintenancePeak = 0;
    double fewSeconds = startToTitle(few, gameDay, fewPeak), manySeconds = startToTitle(many, gameDay, manyPeak);
    startToTitle(nextDay, {2026, 12, 23, 10, 0, 0, 0}, maintenancePeak);
    if (fewSeconds < 0 || manySeconds < 0) {
      state.SkipWithError("the door showed no title");
      break;
    }
    state.SetIterationTime(manySeconds);
    state.counters["title_200_ms"] = fewSeconds * 1000;
    state.counters["title_100000_ms"] = manySeconds * 1000;
    state.counters["title_times"] = manySeconds / fewSeconds;
    state.counters["most_title_times"] = 2;
    state.counters["peak_kb_200"] = static_cast<double>(fewPeak);
    state.counters["peak_kb_100000"] = static_cast<double>(manyPeak);
    state.counters["peak_kb_100000_maintenance"] = static_cast<double>(maintenancePeak);
    state.counters["most_peak_kb"] = 8 * 1024;
  }
}
BENCHMARK(startAndMemory)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
