// How the door does with game files far larger than a game makes, each figure with the reference
// it is held against:
//   start-up's look at Items.Vek, 1,000,000 items      at most 2 times a plain read of the file
//   a drop among 1,000,000 items (a read and a          at most 2 times a plain read and rewrite
//   rewrite), a pick-up (the list of what lies near,    of the file, and 3 times
//   a read; then the take, a read and a rewrite)
//   the mail search in a 20 MB Messages.Vek, the        at most 3 times a plain read and rewrite
//   caller's three letters among 180,000 others: one    of the file
//   kept, one answered, one deleted (each change is
//   saved at once: two rewrites)
//   a letter sent to a 20 MB Messages.Vek               at most 3 times a plain read and rewrite
//   the real door's start to the title, 1,000,000       at most 2 times
//   items against 120
//   peak memory of a whole call with 1,000,000 items    under 8 MB each
//   (a drop, a pick-up), of one with a 20 MB
//   Messages.Vek (the search, a letter sent) and of
//   one that shows a 100 GB log and a 100 GB guide
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "data/climber_table.h"
#include "data/game_dir.h"
#include "data/game_state.h"
#include "data/items.h"
#include "data/mail_file.h"
#include "door/check_file.h"
#include "door/door_state.h"
#include "door/social/new_mail.h"
#include "door/social/pigeon_mail.h"
#include "testing/bench_figures.h"
#include "testing/game_files.h"
#include "testing/pty_door.h"

namespace {

using Clock = std::chrono::steady_clock;

const ClockReading gameDay{2026, 12, 22, 10, 0, 0, 0};
constexpr size_t manyItems = 1'000'000;
constexpr size_t mailBytes = 20'000'000;
constexpr int rounds = 5;

// Where the callers stand: low on the east side, where no initiation comes yet.
constexpr int32_t callersHeight = 1000;
constexpr uint8_t callersSide = 2;

// Items all over the mountain, none of them free and none near the callers.
std::string itemsFile(size_t count) {
  std::string bytes;
  bytes.reserve(count * itemRecordSize);
  for (size_t r = 0; r < count; ++r)
    bytes += encodeItem({itemCode::smallRock, static_cast<int32_t>(5000 + r % 236000), static_cast<uint8_t>(1 + r % 4)});
  return bytes;
}

// Letters to Carl and Dan, and three to Bob at a quarter, half and three quarters of the way.
std::string mailFile(size_t bytes) {
  std::vector<Letter> letters;
  const std::string body(60, 'w');
  const size_t each = mailText({{"Carl", {letterHeader("12-21-26", "Ann"), body}}}).size() - 5;  // but "+++"
  const size_t count = bytes / each;
  for (size_t n = 0; n < count; ++n) letters.push_back({n % 2 ? "Carl" : "Dan", {letterHeader("12-21-26", "Ann"), body}});
  for (size_t k = 1; k <= 3; ++k) letters[count * k / 4] = {"Bob", {letterHeader("12-21-26", "Ann"), "For Bob " + std::to_string(k)}};
  return mailText(letters);
}

// A game where Bob and Carl play, each with a rock in his pack, both where the callers stand;
// `items` as Items.Vek and `mail` as Messages.Vek.
void makeGame(const GameDirectory& game, const std::string& items, const std::string& mail) {
  createDataFiles(game, gameDay);
  changeTables(game, [] {
    const char* const names[] = {"Bob", "Carl"};
    for (int slot = 1; slot <= 2; ++slot) {
      initNewClimber(door->climbers, slot, std::string(names[slot - 1]) + " Real", door->gameState);
      ClimberRecord& c = door->climbers[slot];
      c.alias = names[slot - 1];
      c.daysAway = 0;
      c.height = callersHeight;
      c.position = callersSide;
      c.pack[0] = itemCode::smallRock;
    }
  });
  game.write("Items.Vek", items);
  game.write("Messages.Vek", mail);
  sync();
}

// Seconds that `work` takes inside a call of Bob's, the script answering it.
double timedAsBob(const GameDirectory& game, const std::function<void()>& work, const Script& script = {}) {
  double seconds = 0;
  inGame(game, [&] {
    door->gameState = loadGameState();
    door->climbers = loadClimberTable();
    door->current = 1;
    auto start = Clock::now();
    work();
    seconds = secondsSince(start);
  }, script, gameDay);
  return seconds;
}

void itemsAtStartUp(benchmark::State& state) {
  GameDirectory game;
  makeGame(game, itemsFile(manyItems), "+++\r\n");
  for (auto _ : state) {
    std::vector<double> looks, reads;
    for (int round = 0; round < rounds; ++round) {
      looks.push_back(timedAsBob(game, [] {
        checkFile(itemsFileName, CheckMode::create);
        ensureItemsFile();
        checkItemsFile();
      }));
      reads.push_back(gameFileReadSeconds(game, itemsFileName));
    }
    double look = median(looks), read = median(reads);
    state.SetIterationTime(look);
    state.counters["startup_items_ms"] = look * 1000;
    state.counters["plain_read_ms"] = read * 1000;
    state.counters["times_the_read"] = look / read;
    state.counters["most_times_the_read"] = 2;
  }
}
BENCHMARK(itemsAtStartUp)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void itemsDroppedAndPickedUp(benchmark::State& state) {
  const std::string items = itemsFile(manyItems);
  for (auto _ : state) {
    std::vector<double> drops, pickUps, plains;
    for (int round = 0; round < rounds; ++round) {
      GameDirectory game;
      makeGame(game, items, "+++\r\n");
      drops.push_back(timedAsBob(game, [] { placeItem({itemCode::smallRock, callersHeight, callersSide}); }));
      pickUps.push_back(timedAsBob(game, [] {
        std::vector<NearItem> near = itemsNear(callersHeight, callersSide, 24);
        if (near.size() != 1) std::abort();  // the rock just dropped, at the end of the file
        takeItem(near[0].record);
      }));
      plains.push_back(gameFileRewriteSeconds(game, itemsFileName));
    }
    double drop = median(drops), pickUp = median(pickUps), plain = median(plains);
    state.SetIterationTime(drop + pickUp);
    state.counters["drop_ms"] = drop * 1000;
    state.counters["pick_up_ms"] = pickUp * 1000;
    state.counters["plain_rewrite_ms"] = plain * 1000;
    state.counters["drop_times_the_rewrite"] = drop / plain;
    state.counters["most_drop_times"] = 2;
    state.counters["pick_up_times_the_rewrite"] = pickUp / plain;
    state.counters["most_pick_up_times"] = 3;
  }
}
BENCHMARK(itemsDroppedAndPickedUp)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// Bob keeps his first letter, answers the second and deletes the third.
Script bobReadsHisMail() {
  Script script;
  for (const char* key : {"Y", "I", "R", "o", "k", "\r", "/", "S", "D"}) script.keys(key);
  return script;
}

void mailSearch(benchmark::State& state) {
  const std::string mail = mailFile(mailBytes);
  for (auto _ : state) {
    std::vector<double> searches, plains;
    for (int round = 0; round < rounds; ++round) {
      GameDirectory game;
      makeGame(game, itemsFile(120), mail);
      searches.push_back(timedAsBob(game, readNewMail, bobReadsHisMail()));
      if (game.read("Messages.Vek").size() >= mail.size()) std::abort();  // a letter went
      plains.push_back(gameFileRewriteSeconds(game, messagesFileName));
    }
    double search = median(searches), plain = median(plains);
    state.SetIterationTime(search);
    state.counters["mail_bytes"] = static_cast<double>(mail.size());
    state.counters["search_ms"] = search * 1000;
    state.counters["plain_rewrite_ms"] = plain * 1000;
    state.counters["times_the_rewrite"] = search / plain;
    state.counters["most_times_the_rewrite"] = 3;
  }
}
BENCHMARK(mailSearch)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void letterSent(benchmark::State& state) {
  GameDirectory game;
  makeGame(game, itemsFile(120), mailFile(mailBytes));
  for (auto _ : state) {
    std::vector<double> sends, plains;
    for (int round = 0; round < rounds; ++round) {
      Script script;
      for (const char* key : {"Carl\r", "h", "i", "\r", "/", "S"}) script.keys(key);
      sends.push_back(timedAsBob(game, pigeonMail, script));
      plains.push_back(gameFileRewriteSeconds(game, messagesFileName));
    }
    double send = median(sends), plain = median(plains);
    state.SetIterationTime(send);
    state.counters["send_ms"] = send * 1000;
    state.counters["plain_rewrite_ms"] = plain * 1000;
    state.counters["times_the_rewrite"] = send / plain;
    state.counters["most_times_the_rewrite"] = 3;
  }
}
BENCHMARK(letterSent)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// ---- whole calls of the real door ----

struct Call {
  double secondsToTitle = -1;
  long peakKilobytes = 0;
  std::string failure;  // where the call stopped short, and the screen there
};

// Bob's call: the title, the entry (his mail searched when `mail`, his first letter kept, the
// second answered, the third deleted), then `play` at the command prompt, and out to the menu.
Call aCall(const GameDirectory& game, bool mail, const std::function<bool(PtyProgram&)>& play) {
  Call call;
  NodeDirectory node;
  node.write("DOOR32.SYS", door32Sys("Bob Real", 1, 60, 1));
  auto start = Clock::now();
  PtyProgram door(builtProgram("vekhold"), {}, game.path, onTheDayOf({{"SLBBS", node.path}}, gameDay));
  auto failed = [&](const char* where) {
    call.failure = std::string(where) + ":\n" + door.terminal->dump();
    return call;
  };
  auto answer = [&](const std::string& keys) {
    door.send(keys);
    return door.waitForKeyWait(20);
  };
  if (!door.waitForScreen(pausedOnUtf8, 20)) return failed("no title");
  call.secondsToTitle = secondsSince(start);
  door.send(" ");
  if (!door.waitForScreen(openingMenuText, 10) || !door.waitForKeyWait(10)) return failed("no opening menu");
  if (!answer("P") || !answer(" ") || !door.terminal->shows("search for new mail")) return failed("no mail question");
  if (mail) {
    for (const char* keys : {"Y", "I", "R", "ok\r", "/", "S"})
      if (!answer(keys)) return failed("no letter to answer");
    if (!answer("D")) return failed("no letter to delete");
  }
  for (int step = 0; step < 20 && !door.terminal->shows("=Help"); ++step)
    if (!answer("N")) return failed("the entry waits for no key");
  if (!play(door)) return failed("the play stopped short");
  if (!answer("EX") || !answer("Y") || !door.terminal->shows(openingMenuText))
    return failed("not back at the opening menu");
  call.peakKilobytes = peakKilobytesOf(door.pid);
  door.send("E");
  if (door.waitForExit(10) != 0) return failed("no clean exit");
  return call;
}

// A call that looks at the logs and the guide, each a page, and leaves.
Call viewersCall(const GameDirectory& game) {
  Call call;
  NodeDirectory node;
  node.write("DOOR32.SYS", door32Sys("Bob Real", 1, 60, 1));
  PtyProgram door(builtProgram("vekhold"), {}, game.path, onTheDayOf({{"SLBBS", node.path}}, gameDay));
  auto failed = [&](const char* where) {
    call.failure = std::string(where) + ":\n" + door.terminal->dump();
    return call;
  };
  if (!door.waitForScreen(pausedOnUtf8, 20)) return failed("no title");
  door.send(" ");
  for (const char* viewer : {"T", "Y", "C"}) {
    if (!door.waitForScreen(openingMenuText, 10) || !door.waitForKeyWait(10)) return failed("no opening menu");
    door.send(viewer);
    if (!door.waitForScreen("More (Yes/No/Cont)", 10) || !door.waitForKeyWait(10)) return failed("no page");
    door.send("N");
    if (!door.waitForScreen(pausedOnUtf8, 10) || !door.waitForKeyWait(10)) return failed("no pause after the page");
    door.send(" ");
  }
  if (!door.waitForScreen(openingMenuText, 10) || !door.waitForKeyWait(10))
    return failed("not back at the opening menu");
  call.peakKilobytes = peakKilobytesOf(door.pid);
  door.send("E");
  if (door.waitForExit(10) != 0) return failed("no clean exit");
  return call;
}

// At the command prompt: the keys, each answered before the next.
std::function<bool(PtyProgram&)> typing(std::vector<std::string> keys) {
  return [keys](PtyProgram& door) {
    for (const std::string& key : keys) {
      door.send(key);
      if (!door.waitForKeyWait(20)) return false;
    }
    return true;
  };
}

void callsWithLargeFiles(benchmark::State& state) {
  for (auto _ : state) {
    std::string failures;
    std::vector<double> few, many;
    long itemsPeak = 0, mailPeak = 0;
    // Bob drops his rock and picks it up again: the items menu, D and compartment 1, then P and 1.
    auto itemsPlay = typing({"IT", "D", "1", "IT", "P", "1\r"});
    for (int round = 0; round < 3; ++round) {
      GameDirectory fewItems, manyItemsGame;
      makeGame(fewItems, itemsFile(120), "+++\r\n");
      makeGame(manyItemsGame, itemsFile(manyItems), "+++\r\n");
      for (bool fewNow : {round % 2 == 0, round % 2 != 0}) {
        Call call = aCall(fewNow ? fewItems : manyItemsGame, false, itemsPlay);
        failures += call.failure;
        (fewNow ? few : many).push_back(call.secondsToTitle);
        if (!fewNow) itemsPeak = std::max(itemsPeak, call.peakKilobytes);
      }
    }
    GameDirectory mailGame;
    makeGame(mailGame, itemsFile(120), mailFile(mailBytes));
    Call mailCall = aCall(mailGame, true, typing({"PM", "Carl\r", "hi\r", "/", "S"}));
    failures += mailCall.failure;
    mailPeak = mailCall.peakKilobytes;
    // Logs and a guide of 100 GB each, sparse: one endless line, shown a page at a time.
    GameDirectory hugeTexts;
    makeGame(hugeTexts, itemsFile(120), "+++\r\n");
    for (const char* name : {"TodayNew.Vek", "YestNew.Vek", "Vek.doc"}) {
      hugeTexts.write(name, "Endless\r\n");
      std::error_code sparse;
      std::filesystem::resize_file(hugeTexts.pathOf(name), 100ull << 30, sparse);
      if (sparse) failures += std::string("no room for a sparse ") + name + ": " + sparse.message();
    }
    Call viewers = viewersCall(hugeTexts);
    failures += viewers.failure;
    if (!failures.empty()) {
      state.SkipWithError(failures.c_str());
      break;
    }
    double fewSeconds = median(few), manySeconds = median(many);
    state.SetIterationTime(manySeconds);
    state.counters["title_120_items_ms"] = fewSeconds * 1000;
    state.counters["title_1000000_items_ms"] = manySeconds * 1000;
    state.counters["title_times"] = manySeconds / fewSeconds;
    state.counters["most_title_times"] = 2;
    state.counters["peak_kb_1000000_items"] = static_cast<double>(itemsPeak);
    state.counters["peak_kb_20MB_mail"] = static_cast<double>(mailPeak);
    state.counters["peak_kb_100GB_logs_and_guide"] = static_cast<double>(viewers.peakKilobytes);
    state.counters["most_peak_kb"] = 8 * 1024;
  }
}
BENCHMARK(callsWithLargeFiles)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
