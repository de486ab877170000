/*
 * Carries out one league run on a game directory with no caller present, from checking the
 * configuration to reporting what was exchanged. runLeague sets up the state that the rest reaches
 * through globals, then hands leagueRun to runToEnd, whose result is the exit code. Messages go
 * through say, which finds its destination in the file-level voice pointer. A refusal goes through
 * stop, which does not return, so a lock held by the run has to be released before stop is called.
 */
#include "door/shell/league_run.h"

#include <sys/stat.h>

#include <cstdio>
#include <tuple>

#include "console/console.h"
#include "console/input.h"
#include "console/program_run.h"
#include "data/error_log.h"
#include "data/file_names.h"
#include "data/game_dir.h"
#include "data/in_use_lock.h"
#include "data/league_config.h"
#include "door/door_state.h"
#include "door/shell/startup.h"
#include "door/world/daily_maintenance.h"
#include "host/connection.h"
#include "host/fd_io.h"
#include "host/program_end.h"

namespace {

// The run's voice, for its lifetime: the fatal reporter has nothing else to reach it by.
struct LeagueRunVoice {
  // Null sends the lines to stdout or stderr; otherwise they are appended here, and the string
  // must outlive the run.
  std::string* lines;
};
const LeagueRunVoice* voice = nullptr;

void say(const std::string& line, bool problem = false) {
  // Collected lines carry neither the "vekhold: " prefix nor the problem mark, which only chooses
  // between stderr and stdout.
  if (voice && voice->lines) {
    *voice->lines += line + "\n";
    return;
  }
  std::fputs(("vekhold: " + line + "\n").c_str(), problem ? stderr : stdout);
}

void reportLeagueFatal(const std::string& message) {
  say("the league run has stopped: " + message, true);
  appendErrorLogEntry("Error: " + message + " -- League run halted.");
}

// The screen of a run nobody watches: what the maintenance draws goes nowhere, and nothing waits.
void noInputWait(Centis, std::string&) {}
void noSleep(Centis) {}
void discard(std::string_view) {}
bool alwaysThere() { return true; }
const ConnectionOps nowhere{noInputWait, noSleep, discard, alwaysThere, nullptr};

// Device and inode are compared rather than text, so two spellings of a path or a symbolic link
// still match. A failed stat counts as different.
bool sameDirectory(const std::string& a, const std::string& b) {
  struct stat one {}, other {};
  return stat(a.c_str(), &one) == 0 && stat(b.c_str(), &other) == 0 && one.st_dev == other.st_dev &&
         one.st_ino == other.st_ino;
}

[[noreturn]] void stop(const std::string& message, int exitCode, bool logged) {
  say(message, true);
  if (logged) appendErrorLogEntry(message + " -- League run halted.");
  endProgram(exitCode);
}

// League.cfg read and its directories there, before anything is touched.
LeagueConfig readConfiguration() {
  if (gameFileOpens(configFileName) != FileOpens::yes)
    stop("no VEKHOLD.CFG in " + gameDirectory() + ": run vhedit there to set the game up", 6, false);
  LeagueConfig config;
  std::string problem;
  switch (loadLeagueConfig(config, problem)) {
    case LeagueConfigStatus::none:
      stop("no " + std::string(leagueConfigName) + " in " + gameDirectory() + ": this game is in no league", leagueConfigExitCode,
           false);
    case LeagueConfigStatus::bad: stop(problem, leagueConfigExitCode, true);
    case LeagueConfigStatus::ok: break;
  }
  // Each setting travels with its line number so that the message can point at the line to
  // correct.
  for (const auto& [setting, path, line] : {std::tuple{"Outbound", &config.outbound, config.outboundLine},
                                            std::tuple{"Inbound", &config.inbound, config.inboundLine}})
    if (!isDirectory(leagueDirectory(*path)))
      stop(std::string(leagueConfigName) + " line " + std::to_string(line) + ": " + setting + " " + leagueDirectory(*path) +
               " is not a directory",
           leagueConfigExitCode, true);
  // The run's own packets in the outbound would be taken for packets that arrived, and set aside.
  if (sameDirectory(leagueDirectory(config.inbound), leagueDirectory(config.outbound)))
    stop(std::string(leagueConfigName) + " lines " + std::to_string(config.outboundLine) + " and " +
             std::to_string(config.inboundLine) + ": Outbound and Inbound are one directory",
         leagueConfigExitCode, true);
  return config;
}

void leagueRun(const LeagueRunSetup& setup) {
  // A copy, since the caller's setup is const and this run must have withoutCall set.
  HostSetup host = setup.host;
  host.withoutCall = true;
  openHostData(host);  // for the game's date format; a node directory is no business of this run
  // Read before the lock is taken, so stop can end the run here with no lock to give back.
  LeagueConfig config = readConfiguration();
  if (takeInUseLock(door->lock, leagueRunHolderName, ForeignLockRule::blocks) == LockOutcome::inUse)
    stop("the game is in use (" + std::string(inUseFileName) + "): a caller or the editor is in it; run the league run again later",
         1, false);
  openGameFiles();
  // Comes before the exchange, which is then given the climbers as maintenance left them.
  if (maintenanceDue()) {
    dailyMaintenance();
    say("the day's maintenance is done.");
  }
  LeagueExchangeOutcome outcome = exchangeLeaguePackets(config, door->climbers, setup.exchange);
  if (!outcome.refusal.empty()) {
    // Must precede stop, which would end the run with the lock still held.
    releaseInUseLock(door->lock);
    stop(outcome.refusal, leagueConfigExitCode, true);
  }
  for (const std::string& line : outcome.report) say(line);
  releaseInUseLock(door->lock);
  endProgram(0);
}

}  // namespace

int runLeague(const LeagueRunSetup& setup) {
  DoorState run;
  LeagueRunVoice runVoice{setup.lines};
  voice = &runVoice;
  setGameDirectory(setup.host.gameDirectory);
  if (setup.ownConnection) installConnection(&nowhere);
  installWaitHooks(nullptr);
  installFatalReporter(reportLeagueFatal);
  int exitCode = runToEnd({[&] { leagueRun(setup); }, reportLeagueFatal, false, [] { return false; },
                           [] { abandonInUseLock(door->lock); }});
  // runVoice is a local, so the pointer would dangle after the return.
  voice = nullptr;
  return exitCode;
}
