// The processor time the real door takes per key over a call, on a pseudo-terminal as a BBS runs
// it, against a plain program that echoes each key (testing/echo_main.cpp), measured the same way:
// each key sent alone once the program waits for it, the time on the processor read from the
// scheduler; three calls of each, the middle one counted. Held against: at most 10 times the
// echo's.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "testing/bench_figures.h"
#include "testing/game_directory.h"
#include "testing/pty_door.h"

namespace {

constexpr double mostTimesTheEcho = 10;

double nanosecondsOnCpu(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/schedstat");
  double onCpu = -1;
  return file >> onCpu ? onCpu : -1;
}

// The keys of a call at the opening menu and its viewers: the highlight moved about, the logs,
// the rankings, the guide, each left again.
std::vector<std::string> callKeys() {
  std::vector<std::string> keys;
  for (int round = 0; round < 4; ++round) {
    for (int n = 0; n < 12; ++n) keys.push_back(n % 3 == 2 ? "\b" : " ");
    for (const char* k : {"Y", " ", "T", " ", "V", "H", " ", "V", "P", " ", "C", "N", " "}) keys.push_back(k);
  }
  return keys;
}

// Microseconds on the processor per key, from the first key to the last answer.
double microsecondsPerKey(PtyProgram& program, const std::vector<std::string>& keys, benchmark::State& state) {
  if (!program.waitForKeyWait(10)) {
    state.SkipWithError(("no wait for a key:\n" + program.terminal->dump()).c_str());
    return -1;
  }
  double before = nanosecondsOnCpu(program.pid);
  for (const std::string& key : keys) {
    program.send(key);
    if (!program.waitForKeyWait(10)) {
      state.SkipWithError(("no answer to a key:\n" + program.terminal->dump()).c_str());
      return -1;
    }
  }
  return (nanosecondsOnCpu(program.pid) - before) / 1000 / static_cast<double>(keys.size());
}

double doorMicrosecondsPerKey(const std::vector<std::string>& keys, benchmark::State& state) {
  GameDirectory game;
  NodeDirectory node;
  node.write("DOOR32.SYS", door32Sys("Bench Caller", 1, 60, 1));
  PtyProgram door(builtProgram("vekhold"), {}, game.path, {{"SLBBS", node.path}});
  double micros = microsecondsPerKey(door, keys, state);
  door.send("E");
  door.waitForExit(10);
  return micros;
}

double echoMicrosecondsPerKey(size_t count, benchmark::State& state) {
  GameDirectory game;
  PtyProgram echo(builtProgram("vekhold_echo"), {}, game.path, {});
  double micros = microsecondsPerKey(echo, std::vector<std::string>(count, "x"), state);
  echo.send("\x04");
  echo.waitForExit(10);
  return micros;
}

void cpuPerKey(benchmark::State& state) {
  const std::vector<std::string> keys = callKeys();
  for (auto _ : state) {
    // Three calls of each, in turns, and the middle figure of each taken: the other work on the
    // machine spreads the times.
    std::vector<double> door, echo;
    for (int round = 0; round < 3; ++round) {
      door.push_back(doorMicrosecondsPerKey(keys, state));
      echo.push_back(echoMicrosecondsPerKey(keys.size(), state));
    }
    double doorMicros = median(door), echoMicros = median(echo);
    if (*std::min_element(door.begin(), door.end()) < 0 || *std::min_element(echo.begin(), echo.end()) <= 0) break;
    state.counters["door_us_per_key"] = doorMicros;
    state.counters["echo_us_per_key"] = echoMicros;
    state.counters["times_the_echo"] = doorMicros / echoMicros;
    state.counters["most_times_the_echo"] = mostTimesTheEcho;
  }
}

BENCHMARK(cpuPerKey)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
