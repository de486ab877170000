// The soak: many calls over many game days in one game directory, by callers old and new who type
// at random (commands, names, numbers, answers), hang up now and then, run out of time, and are
// now and then killed at a random change to the files. After every call the game must still be
// whole: every file of a valid size and layout, every field within its range, no lock left
// behind, the news well-formed. `make soak` runs it (VEKHOLD_SOAK_DAYS game days, 60 by default,
// of 30 calls each); its seed is VEKHOLD_SOAK_SEED, so that a failure can be run again.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "base/text_lines.h"
#include "data/climber_table.h"
#include "data/elementals.h"
#include "data/event_notice.h"
#include "data/game_state.h"
#include "data/items.h"
#include "host/fd_io.h"
#include "testing/game_directory.h"
#include "testing/session_harness.h"

namespace {

namespace fs = std::filesystem;

int setting(const char* name, int otherwise) {
  const char* value = std::getenv(name);
  return value && *value ? std::atoi(value) : otherwise;
}

// ---- what the files must hold after every call ----

void checkClimbers(const std::string& bytes, std::set<std::string>& aliases, std::string& faults) {
  if (bytes.size() != climberSlots * climberRecordSize) {
    faults += " Scores.Vek holds " + std::to_string(bytes.size()) + " bytes;";
    return;
  }
  for (int slot = 1; slot <= climberSlots; ++slot) {
    ClimberRecord c = decodeClimber(std::string_view(bytes).substr((slot - 1) * climberRecordSize, climberRecordSize));
    if (slotIsFree(c)) continue;
    std::string at = " slot " + std::to_string(slot) + " (" + c.alias + "):";
    if (c.slot != slot) faults += at + " holds slot number " + std::to_string(c.slot) + ";";
    if (c.alias.empty() || c.alias.size() > 25) faults += at + " an alias of " + std::to_string(c.alias.size()) + ";";
    for (char ch : c.alias)
      if (static_cast<unsigned char>(ch) < 32) faults += at + " a control byte in the alias;";
    if (!aliases.insert(c.alias).second) faults += at + " a second climber of that alias;";
    if (c.height < 0 || c.height > peakHeight) faults += at + " height " + std::to_string(c.height) + ";";
    if (c.turns < 0) faults += at + " turns " + std::to_string(c.turns) + ";";
    if (c.esteem > 100) faults += at + " esteem " + std::to_string(c.esteem) + ";";
    if (c.position < 1 || c.position > 4) faults += at + " side " + std::to_string(c.position) + ";";
  }
}

void checkGameState(const std::string& bytes, const std::set<std::string>& aliases, std::string& faults) {
  if (bytes.size() != gameStateRecordSize) {
    faults += " Game.Vek holds " + std::to_string(bytes.size()) + " bytes;";
    return;
  }
  GameState g = decodeGameState(bytes);
  if (g.dialPercent < 0 || g.dialPercent > 100) faults += " the dial at " + std::to_string(g.dialPercent) + ";";
  if (g.lastMaintenanceDay < 1 || g.lastMaintenanceDay > 31) faults += " maintenance day " + std::to_string(g.lastMaintenanceDay) + ";";
  if (g.tradingPostStage > 5) faults += " trading post stage " + std::to_string(g.tradingPostStage) + ";";
  for (Staff staff : {Staff::thunder, Staff::gold, Staff::heaven, Staff::platinum}) {
    const std::string& holder = staffHolder(g, staff);
    if (holder != overlordHolder && !aliases.count(holder)) faults += " a staff held by nobody in the game (" + holder + ");";
  }
}

void checkNewsLog(const std::string& name, const std::string& text, std::string& faults) {
  if (text.rfind("\r\n   \\lbVekhold\\lc v\\lb1.10 climbing log for :\\ye    ", 0) != 0) faults += " " + name + " lost its header;";
  if (text.size() < 5 || text.substr(text.size() - 5) != "\r\n@\r\n") faults += " " + name + " does not end with an item's end;";
  for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1))
    if (at == 0 || text[at - 1] != '\r') {
      faults += " " + name + " has a line without its CR;";
      break;
    }
}

std::string faultsOf(const GameDirectory& game) {
  std::string faults;
  std::set<std::string> aliases;
  checkClimbers(game.read("Scores.Vek"), aliases, faults);
  checkGameState(game.read("Game.Vek"), aliases, faults);
  if (game.read("Events.Vek").size() % eventNoticeRecordSize) faults += " Events.Vek ends in part of a notice;";
  if (game.read("Items.Vek").size() % itemRecordSize) faults += " Items.Vek ends in part of an item;";
  checkNewsLog("TodayNew.Vek", game.read("TodayNew.Vek"), faults);
  checkNewsLog("YestNew.Vek", game.read("YestNew.Vek"), faults);
  if (game.read("Messages.Vek").rfind("+++\r\n", 0) != 0) faults += " Messages.Vek does not open with +++;";
  for (const fs::directory_entry& entry : fs::directory_iterator(game.path)) {
    std::string name = entry.path().filename().string();
    if (name == "InUse.Vek" || name == "Swap.Vek" || name[0] == '.') faults += " " + name + " left behind;";
  }
  for (const std::string& line : textLines(game.read("Error.log")))
    if (line.find("Unable to find/open") == std::string::npos && line.find("initialized on") == std::string::npos &&
        line.find("a notice cut short") == std::string::npos && !line.empty())
      faults += " Error.log: " + line + ";";
  return faults;
}

// ---- the callers ----

const char* const callers[] = {"Ann Real", "Bob Real", "Carl Real", "Dora Real", "Evan Real", "Fay Real",
                               "Gus Real", "Hana Real", "Ivo Real",  "Jill Real", "Kurt Real", "Lena Real"};
const char* const commands[] = {"EX", "?",  "47", "PM", "TO", "CR", "CL", "ST", "OT", "PY", "DR", "FI",
                                "ME", "DK", "MD", "DM", "GR", "SH", "IB", "EL", "VI", "BR", "RS", "AV",
                                "DE", "FS", "SS", "US", "BA", "PR", "TP", "LO", "MO", "IT", "CL", "CL"};
const char* const answers[] = {"\r", " ", "Y", "N", "Q", "1", "2", "3", "ann\r", "Bob\r", "carl\r", "100\r",
                               "5000\r", "\x1b[C", "\x1b[D", "\x1b", "H", "P", "M", "F", "x", "/S", "Hi\r", "C"};

struct Soak {
  std::mt19937 random;
  int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }
  template <class T, size_t N>
  const T& any(const T (&list)[N]) { return list[below(static_cast<int>(N))]; }

  ScriptedCall randomCall(const GameDirectory& game, ClockReading when) {
    ScriptedCall call;
    call.gameDirectory = game.path;
    call.caller.userName = any(callers);
    call.caller.minutesLeft = below(8) == 0 ? 1 + below(3) : 60;
    call.start = when;
    Script& s = call.script;
    s.mayEndHere().keys(" ");
    for (int visit = below(3); visit > 0; --visit) s.keys(std::string(1, "YTVC"[below(4)])).keys(any(answers)).keys(" ");
    if (below(6) != 0) {
      s.keys("P");
      for (int step = 10 + below(60); step > 0; --step) {
        int kind = below(10);
        if (kind < 5) s.keys(any(answers));
        else if (kind < 9) s.keys(any(commands));
        else s.wait(below(4) == 0 ? 30 + below(200) : 1 + below(9));
      }
      if (below(8) == 0) {
        s.hangUp();
        return call;
      }
      s.keys("EX").keys("Y");
    }
    s.keys("E");
    return call;
  }
};

// Runs the call in a child stopped at its change `at`, as a kill would.
void runKilled(const ScriptedCall& call, int at) {
  static int changes, stopAt;
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    changes = 0;
    stopAt = at;
    installFileChangeHook([] {
      if (++changes == stopAt) _exit(77);
    });
    runScriptedCall(call);
    _exit(0);
  }
  waitpid(child, nullptr, 0);
}

TEST(Soak, ManyCallsOverManyDaysLeaveTheGameWhole) {
  const int days = setting("VEKHOLD_SOAK_DAYS", 60), callsADay = 30;
  Soak soak{std::mt19937(static_cast<unsigned>(setting("VEKHOLD_SOAK_SEED", 20261222)))};
  GameDirectory game;
  int calls = 0, kills = 0;
  for (int day = 0; day < days; ++day) {
    for (int n = 0; n < callsADay; ++n) {
      ClockReading when{2026, 1 + (day / 28) % 12, 1 + day % 28, 6 + n * 17 / callsADay, soak.below(60), 0, 0};
      ScriptedCall call = soak.randomCall(game, when);
      ++calls;
      if (soak.below(12) == 0) {
        ++kills;
        runKilled(call, 1 + soak.below(80));
        continue;  // the next call is the restart, and the files are judged after it
      }
      runScriptedCall(call);
      std::string faults = faultsOf(game);
      ASSERT_EQ(faults, "") << "day " << day << ", call " << n << " by " << call.caller.userName << " (seed "
                            << setting("VEKHOLD_SOAK_SEED", 20261222) << "):\n"
                            << screenDump();
    }
  }
  std::set<std::string> aliases;
  std::string ignored;
  checkClimbers(game.read("Scores.Vek"), aliases, ignored);
  std::printf("soak: %d calls over %d game days, %d of them killed; at the end %zu climbers, %zu notices, %zu news bytes\n",
              calls, days, kills, aliases.size(), game.read("Events.Vek").size() / eventNoticeRecordSize,
              game.read("TodayNew.Vek").size() + game.read("YestNew.Vek").size());
}

}  // namespace
