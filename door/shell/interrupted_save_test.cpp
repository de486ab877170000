// A door killed in the middle of a save (the caller's node rebooted, the BBS killed the door) or
// stopped by a full disk must leave every data file as it was before that save or as the save
// meant it: never a mixture, never a short file. The saves run in a child process that is killed
// or limited; the parent then judges the files.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <thread>

#include "data/climber_table.h"
#include "data/event_notice.h"
#include "data/game_dir.h"
#include "data/game_state.h"
#include "data/mail_file.h"
#include "data/news_log.h"
#include "door/door_state.h"
#include "host/clock.h"
#include "host/host.h"
#include "host/program_end.h"
#include "testing/game_files.h"

namespace {

const ClockReading today{2026, 12, 22, 10, 0, 0, 0};
const char* const dataFiles[] = {"Scores.Vek", "Game.Vek", "Events.Vek", "TodayNew.Vek", "YestNew.Vek", "Messages.Vek"};

// Two different versions of each record set, so that a mixture of old and new is told from both.
ClimberTable climberTable(const char* alias, int32_t height) {
  ClimberTable table;
  for (int slot = 1; slot <= climberSlots; ++slot) {
    ClimberRecord& c = table[slot];
    c.alias = slot % 3 == 0 ? unusedRecordMarker : alias + std::to_string(slot);
    c.realName = c.alias;
    c.slot = static_cast<uint8_t>(slot);
    c.height = height + slot;
    c.life = height * 2 + slot;
    c.magic = -slot;
  }
  return table;
}

GameState gameStateHeldBy(const char* holder, int8_t dial) {
  GameState state;
  state.dialPercent = dial;
  state.lastClimber = holder;
  state.thunderHolder = state.goldHolder = state.heavenHolder = state.platinumHolder = holder;
  state.tradingPostFunds = dial * 1000;
  return state;
}

std::vector<EventNotice> notices(const char* recipient, int count) {
  std::vector<EventNotice> list;
  for (int n = 0; n < count; ++n)
    list.push_back({"12-22-26", recipient, std::string(90, static_cast<char>('a' + n)), "second line"});
  return list;
}

// One round of what the door saves in a day, twice over with different contents: every rewrite
// and every append the game makes to these files.
std::vector<std::function<void()>> saveCycle() {
  std::vector<std::function<void()>> steps;
  const struct {
    const char* name;
    int32_t height;
    int count;
  } versions[] = {{"Alpha", 1000, 3}, {"Beta", 200000, 1}};
  for (const auto& v : versions) {
    ClimberTable table = climberTable(v.name, v.height);
    GameState state = gameStateHeldBy(v.name, static_cast<int8_t>(v.count * 10));
    std::vector<EventNotice> list = notices(v.name, v.count);
    std::string name = v.name;
    steps.push_back([table] { saveClimberTable(table); });
    steps.push_back([state] { saveGameState(state); });
    steps.push_back([list] { saveEventNotices(list); });
    steps.push_back([name] { postEventNotice(name, "\\lc" + name + " was hit by a rock slide.", ""); });
    steps.push_back([name] { appendNews({"   \\lb" + name + "\\lc climbed 1,000 feet.", "    \\lcOthers watched."}); });
    steps.push_back([] { rotateNewsLogs(); });
    steps.push_back([name] { appendLetter(newLetter("Bob", name, {"A letter from " + name + ".", "+++"})); });
    // Bob answers the letter, and the answer is read and deleted: the mail is as it was.
    steps.push_back([name] {
      MailSearch search;
      startMailSearch(search, "Bob");
      Letter found;
      if (nextLetterFor(search, found)) answerFoundLetter(search, newLetter(name, "Bob", {"The answer."}));
    });
    steps.push_back([name] {
      MailSearch search;
      startMailSearch(search, name);
      Letter found;
      if (nextLetterFor(search, found)) deleteFoundLetter(search);
    });
  }
  return steps;
}

std::map<std::string, std::string> readDataFiles(const GameDirectory& game) {
  std::map<std::string, std::string> contents;
  for (const char* name : dataFiles) contents[name] = game.read(name);
  return contents;
}

std::set<std::string> directoryEntries(const GameDirectory& game) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(game.path))
    names.insert(entry.path().filename().string());
  return names;
}

// Runs the cycle over and over, one byte down `progress` after each step, until it is killed.
[[noreturn]] void saveForever(const GameDirectory& game, const std::vector<std::function<void()>>& steps,
                              int progress) {
  int code = 10;
  try {
    setGameDirectory(game.path);
    HostState host;
    startVirtualClock(today);
    for (size_t k = 0;; ++k) {
      steps[k % steps.size()]();
      char done = 1;
      if (write(progress, &done, 1) != 1) _exit(11);
    }
  } catch (const ProgramEnd& end) {
    code = end.exitCode;
  } catch (...) {
    code = 12;
  }
  _exit(code);
}

TEST(InterruptedSave, AKillAtAnyMomentLeavesEveryFileWhole) {
  GameDirectory game;
  createDataFiles(game, today);
  const std::vector<std::function<void()>> steps = saveCycle();

  // Every content the child can leave complete: the files as they are now and after each step.
  // Each child starts from these same files, since the day change copies today's log, and so what
  // a save writes depends on the saves before it.
  const std::map<std::string, std::string> start = readDataFiles(game);
  std::map<std::string, std::set<std::string>> whole;
  auto remember = [&] {
    for (const auto& [name, contents] : readDataFiles(game)) whole[name].insert(contents);
  };
  remember();
  std::chrono::steady_clock::duration longestStep{};
  inGame(game, [&] {
    for (int round = 0; round < 2; ++round)
      for (const auto& step : steps) {
        auto began = std::chrono::steady_clock::now();
        step();
        longestStep = std::max(longestStep, std::chrono::steady_clock::now() - began);
        remember();
      }
  });
  const std::set<std::string> entriesBefore = directoryEntries(game);
  // The child's steps are slower than these: its pages are copied as it first writes them.
  const double mostDelay = 2 * std::chrono::duration<double>(longestStep).count();
  prctl(PR_SET_TIMERSLACK, 1);  // the delays as asked, not up to 50 microseconds later

  const unsigned seed = 20261222;
  std::mt19937 random(seed);
  std::set<std::string> killedIn;
  for (int round = 0; round < 150; ++round) {
    for (const auto& [name, contents] : start) game.write(name, contents);
    int progress[2];
    ASSERT_EQ(pipe(progress), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(progress[0]);
      saveForever(game, steps, progress[1]);
    }
    close(progress[1]);
    // The kill lands in a step chosen at random, at a point within it chosen at random: a moment
    // after the end of the step before it, up to twice the longest step.
    int stepsDone = std::uniform_int_distribution<int>(0, static_cast<int>(steps.size()) * 2)(random);
    double delay = std::uniform_real_distribution<double>(0, mostDelay)(random);
    char byte;
    for (int k = 0; k < stepsDone && read(progress[0], &byte, 1) == 1; ++k) {
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(delay));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    close(progress[0]);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "round " << round << " (seed " << seed << "): the saving child ended by itself, status " << status;

    for (const auto& [name, contents] : readDataFiles(game))
      ASSERT_TRUE(whole[name].count(contents))
          << "round " << round << " (seed " << seed << "), after " << stepsDone << " steps and " << delay * 1e6
          << " microseconds: " << name << " holds " << contents.size() << " bytes that no save wrote whole";
    for (const std::string& entry : directoryEntries(game)) {
      if (entry[0] == '.' || entry == "Swap.Vek") {
        killedIn.insert(entry.substr(0, entry.find('.', 1)));
        continue;
      }
      EXPECT_TRUE(entriesBefore.count(entry)) << "round " << round << ": a file the game did not have before: "
                                              << entry;
    }
    // The game's own lookup, which ignores letter case, still finds the data files themselves.
    setGameDirectory(game.path);
    for (const char* name : dataFiles)
      ASSERT_EQ(gameFilePath(name), game.pathOf(name)) << "round " << round << ": " << name;
  }
  EXPECT_FALSE(killedIn.empty()) << "no kill came while a new copy was being written";
}

// A file-size limit below what a save needs stands in for a full disk.
TEST(InterruptedSave, AFullDiskEndsTheCallAndLeavesTheOldFile) {
  const struct {
    const char* name;
    const char* file;
    size_t room;  // bytes the limit allows beyond the file's present size (0: the limit is `below`)
    size_t below;
    void (*save)();
  } cases[] = {
      {"saving the climber table", "Scores.Vek", 0, climberSlots * climberRecordSize - 1,
       [] {
         door->climbers = loadClimberTable();
         door->climbers[1].height = 5000;
         saveClimberTable(door->climbers);
       }},
      {"saving the game state", "Game.Vek", 0, 100,
       [] {
         door->gameState = loadGameState();
         door->gameState.dialPercent = 50;
         saveGameState(door->gameState);
       }},
      {"posting an event notice", "Events.Vek", eventNoticeRecordSize / 2, 0,
       [] { postEventNotice("Alpha", "\\lcA second notice that does not fit.", "Nor does its second line."); }},
      {"appending a news item", "TodayNew.Vek", 30, 0,
       [] { appendNews({"   \\lbAlpha\\lc climbed 1,000 feet, and this line does not fit.", "    \\lcNor this."}); }},
      {"sending a letter", "Messages.Vek", 30, 0,
       [] { appendLetter(newLetter("Alpha", "Beta", {"A letter longer than the room that is left."})); }},
      {"rewriting the mail", "Messages.Vek", 0, 30,
       [] {
         MailSearch search;
         startMailSearch(search, "Alpha");
         Letter found;
         if (nextLetterFor(search, found))
           answerFoundLetter(search, newLetter("Beta", "Alpha", {"A letter longer than the room the disk has."}));
       }},
  };
  for (const auto& c : cases) {
    GameDirectory game;
    createDataFiles(game, today);
    inGame(game, [] {
      postEventNotice("Alpha", "\\lcThe first notice.", "");
      appendLetter(newLetter("Alpha", "Beta", {"A letter to answer."}));
    });
    const std::string before = game.read(c.file);
    const std::set<std::string> entriesBefore = directoryEntries(game);
    const rlim_t limit = c.room ? before.size() + c.room : c.below;
    ASSERT_LT(limit, before.size() + 1000) << c.name;

    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      struct rlimit fileSize {limit, limit};
      if (setrlimit(RLIMIT_FSIZE, &fileSize) != 0) _exit(20);
      signal(SIGXFSZ, SIG_IGN);
      _exit(inGameToItsEnd(game, c.save, Script(), today));
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child) << c.name;
    ASSERT_TRUE(WIFEXITED(status)) << c.name << ": status " << status;
    EXPECT_EQ(WEXITSTATUS(status), ioErrorExitCode) << c.name;
    EXPECT_EQ(game.read(c.file), before) << c.name;
    EXPECT_EQ(directoryEntries(game), entriesBefore) << c.name << ": nothing left behind";
  }
}

}  // namespace
