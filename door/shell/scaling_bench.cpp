// How the work on a large Events.Vek scales, each figure with the reference it is held against:
//   maintenance with N notices and 10 climbers removed   at most 5 times one plain read and
//                                                         rewrite of Events.Vek (at 100,000)
//   posting notices one by one                            doubling the count at most 2.2 times
//                                                         the time
//   one post to a file of 1,000 to 100,000 notices        a post to an empty file
//   entry with 100,000 notices, none for the caller       a plain read of the file
//   start to the title, 100,000 notices against 200       at most 2 times
//   peak memory of a call with 100,000 notices            under 8 MB (with a maintenance too)
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "data/climber_table.h"
#include "data/event_notice.h"
#include "data/game_dir.h"
#include "data/game_state.h"
#include "door/door_state.h"
#include "door/session/event_notices.h"
#include "door/world/daily_maintenance.h"
#include "testing/bench_figures.h"
#include "testing/game_files.h"
#include "testing/pty_door.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const ClockReading gameDay{2026, 12, 22, 10, 0, 0, 0};

// A game of 40 climbers, 10 of whom stayed away long enough to be removed at the next
// maintenance, and `notices` notices spread over all of them; and a 41st who calls, with four
// notices of his own among the others.
constexpr int caller = 41;

void makeGame(const GameDirectory& game, int notices) {
  createDataFiles(game, gameDay);
  changeTables(game, [] {
    for (int slot = 1; slot <= caller; ++slot) {
      initNewClimber(door->climbers, slot, "Climber " + std::to_string(slot), door->gameState);
      door->climbers[slot].alias = "Alias " + std::to_string(slot);
      door->climbers[slot].daysAway = slot <= 10 ? door->gameState.daysTillDeletion : 0;
    }
  });
  std::string bytes;
  bytes.reserve(static_cast<size_t>(notices) * eventNoticeRecordSize);
  for (int n = 0; n < notices; ++n) {
    int to = notices >= 4 && n % (notices / 4) == notices / 8 ? caller : 1 + n % 40;
    bytes += encodeEventNotice({"12-21-26", "Alias " + std::to_string(to), "  Something happened to you.",
                                "   And more."});
  }
  game.write("Events.Vek", bytes);
}

void maintenance(benchmark::State& state) {
  const int notices = static_cast<int>(state.range(0));
  GameDirectory original;
  makeGame(original, notices);
  for (auto _ : state) {
    GameDirectory game, plain;
    copyGameDirectory(original, game);
    copyGameDirectory(original, plain);
    double seconds = 0;
    inGame(game, [&] {
      door->gameState = loadGameState();
      door->climbers = loadClimberTable();
      auto start = Clock::now();
      dailyMaintenance();
      seconds = secondsSince(start);
    }, {}, {2026, 12, 23, 10, 0, 0, 0});
    double reference = gameFileRewriteSeconds(plain, eventsFileName);
    state.SetIterationTime(seconds);
    state.counters["maintenance_ms"] = seconds * 1000;
    state.counters["plain_rewrite_ms"] = reference * 1000;
    state.counters["times_the_rewrite"] = seconds / reference;
    state.counters["most_times_the_rewrite"] = 5;
  }
}
BENCHMARK(maintenance)->Arg(1000)->Arg(10000)->Arg(100000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// Seconds to post `count` notices one by one to a file that holds `already`; `halfway`, when
// given, takes the seconds the first half of them took.
double postingSeconds(int count, int already = 0, double* halfway = nullptr) {
  GameDirectory game;
  makeGame(game, already);
  sync();
  double seconds = 0;
  inGame(game, [&] {
    auto start = Clock::now();
    for (int n = 0; n < count; ++n) {
      if (halfway && n == count / 2) *halfway = secondsSince(start);
      postEventNotice("Alias " + std::to_string(1 + n % 40), "  A rock hit you.", "");
    }
    seconds = secondsSince(start);
  }, {}, gameDay);
  return seconds;
}

void postingOneByOne(benchmark::State& state) {
  for (auto _ : state) {
    // 4,000 posts, timed at the 2,000th and at the end, five times over; the middle of the five
    // ratios counts. Every post is a write and an fsync, whose times the rest of the machine's
    // work spreads, and each run's two figures share its conditions.
    std::vector<double> ratios, halves, wholes;
    for (int round = 0; round < 5; ++round) {
      double half = 0, whole = postingSeconds(4000, 0, &half);
      halves.push_back(half);
      wholes.push_back(whole);
      ratios.push_back(whole / half);
    }
    state.SetIterationTime(median(wholes));
    state.counters["post_2000_ms"] = median(halves) * 1000;
    state.counters["post_4000_ms"] = median(wholes) * 1000;
    state.counters["doubling_times"] = median(ratios);
    state.counters["most_doubling_times"] = 2.2;
  }
}
BENCHMARK(postingOneByOne)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// One post among many: a post appends its record whatever the file holds already. Held against
// a post to an empty file (the middle of three runs of 100 posts each).
void postingToAFileOf(benchmark::State& state) {
  const int notices = static_cast<int>(state.range(0));
  for (auto _ : state) {
    std::vector<double> empty, full;
    for (int round = 0; round < 3; ++round) {
      empty.push_back(postingSeconds(100) / 100);
      full.push_back(postingSeconds(100, notices) / 100);
    }
    double post = median(full), reference = median(empty);
    state.SetIterationTime(post);
    state.counters["post_us"] = post * 1e6;
    state.counters["post_to_an_empty_file_us"] = reference * 1e6;
    state.counters["times_the_empty"] = post / reference;
  }
}
BENCHMARK(postingToAFileOf)->Arg(1000)->Arg(10000)->Arg(100000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

void entryWithNotices(benchmark::State& state) {
  GameDirectory game;
  makeGame(game, 100000);
  for (auto _ : state) {
    double seconds = 0, reading = 0;
    inGame(game, [&] {
      door->gameState = loadGameState();
      door->climbers = loadClimberTable();
      initNewClimber(door->climbers, caller + 1, "Nobody Yet", door->gameState);
      door->current = caller + 1;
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

struct Call {
  double secondsToTitle = -1;
  long peakKilobytes = 0;
  off_t noticesLeft = -1;  // the size of Events.Vek after the call
  std::string failure;     // where the call stopped short, and the screen there
};

// The real door started on `day` by the caller: the seconds from its start to the title's pause,
// then a whole call (the entry shows the caller's notices among all the others and takes them
// out of the file, and out again to the opening menu) and the most memory the door held over it.
Call aCall(const GameDirectory& game, ClockReading day) {
  Call call;
  NodeDirectory node;
  node.write("DOOR32.SYS", door32Sys("Climber " + std::to_string(caller), 1, 60, 1));
  auto start = Clock::now();
  PtyProgram door(builtProgram("vekhold"), {}, game.path, onTheDayOf({{"SLBBS", node.path}}, day));
  auto failed = [&](const char* where) {
    call.failure = std::string(where) + ":\n" + door.terminal->dump();
    return call;
  };
  if (!door.waitForScreen(pausedOnUtf8, 20)) return failed("no title");
  double seconds = secondsSince(start);
  door.send(" ");
  if (!door.waitForScreen(openingMenuText, 10) || !door.waitForKeyWait(10)) return failed("no opening menu");
  door.send("P");
  // The entry's pauses and questions, each answered N, up to the command prompt.
  for (int answer = 0; answer < 40 && !door.terminal->shows("=Help"); ++answer) {
    if (!door.waitForKeyWait(20)) return failed("the entry waits for no key");
    if (!door.terminal->shows("=Help")) door.send("N");
  }
  door.send("EX");
  if (!door.waitForKeyWait(20)) return failed("no question before leaving");
  door.send("Y");
  if (!door.waitForScreen(openingMenuText, 10)) return failed("not back at the opening menu");
  call.peakKilobytes = peakKilobytesOf(door.pid);
  door.send("E");
  if (door.waitForExit(10) != 0) return failed("no clean exit");
  call.secondsToTitle = seconds;
  call.noticesLeft = static_cast<off_t>(fs::file_size(game.path + "/Events.Vek"));
  return call;
}

void startAndMemory(benchmark::State& state) {
  for (auto _ : state) {
    // One call first, for the program's pages to be in memory for every start timed after it;
    // then the few and the many, three of each, and the middle times taken.
    GameDirectory warm;
    makeGame(warm, 200);
    std::vector<Call> calls = {aCall(warm, gameDay)};
    std::vector<double> few, many;
    Call manyCall;
    for (int round = 0; round < 3; ++round) {
      GameDirectory fewGame, manyGame;
      makeGame(fewGame, 200);
      makeGame(manyGame, 100000);
      sync();  // the new files on the disk, so that no start waits for another's writes
      // Which goes first changes from round to round, for neither to find the disk busier.
      for (bool fewNow : {round % 2 == 0, round % 2 != 0}) {
        if (fewNow) {
          calls.push_back(aCall(fewGame, gameDay));
          few.push_back(calls.back().secondsToTitle);
        } else {
          calls.push_back(manyCall = aCall(manyGame, gameDay));
          many.push_back(manyCall.secondsToTitle);
        }
      }
    }
    GameDirectory nextDay;
    makeGame(nextDay, 100000);
    sync();
    Call maintenanceCall = aCall(nextDay, {2026, 12, 23, 10, 0, 0, 0});
    calls.push_back(maintenanceCall);
    std::string failures;
    for (const Call& call : calls) failures += call.failure;
    if (!failures.empty()) {
      state.SkipWithError(failures.c_str());
      break;
    }
    double fewSeconds = median(few), manySeconds = median(many);
    state.SetIterationTime(manySeconds);
    state.counters["title_200_ms"] = fewSeconds * 1000;
    state.counters["title_100000_ms"] = manySeconds * 1000;
    state.counters["title_times"] = manySeconds / fewSeconds;
    state.counters["most_title_times"] = 2;
    state.counters["peak_kb_100000"] = static_cast<double>(manyCall.peakKilobytes);
    state.counters["peak_kb_100000_maintenance"] = static_cast<double>(maintenanceCall.peakKilobytes);
    state.counters["most_peak_kb"] = 8 * 1024;
    // The caller's four notices were taken out (and, the next day, the removed climbers').
    state.counters["notices_left"] = static_cast<double>(manyCall.noticesLeft / eventNoticeRecordSize);
    state.counters["notices_left_maintenance"] =
        static_cast<double>(maintenanceCall.noticesLeft / eventNoticeRecordSize);
  }
}
BENCHMARK(startAndMemory)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
