// The processor time the real door takes while a caller sits at the opening menu and types
// nothing: a waiting door should sleep in the kernel, not poll, since a BBS runs one per node.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "testing/game_directory.h"
#include "testing/pty_door.h"

namespace {

constexpr double idleSeconds = 10;

// utime + stime of the process, in seconds; -1 when it cannot be read.
double processorSeconds(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  size_t afterName = stat.rfind(')');  // the program name may hold spaces
  if (afterName == std::string::npos) return -1;
  std::istringstream fields(stat.substr(afterName + 1));
  std::vector<std::string> field;
  for (std::string f; fields >> f;) field.push_back(f);
  if (field.size() < 13) return -1;  // fields 3.. of the file: utime and stime are 14 and 15
  return (std::stod(field[11]) + std::stod(field[12])) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The time on the processor in nanoseconds, which the scheduler keeps finer than the clock ticks
// of /proc/<pid>/stat; -1 when the kernel does not keep it.
double scheduledNanoseconds(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/schedstat");
  double onCpu = -1;
  return file >> onCpu ? onCpu : -1;
}

void idleAtTheOpeningMenu(benchmark::State& state) {
  for (auto _ : state) {
    GameDirectory game;
    // Local mode (no SLBBS): the sysop at the console, who is shown UTF-8.
    PtyProgram door(builtProgram("vekhold"), {}, game.path, {{"VEKHOLD_USER", "Bench"}}, Charset::utf8);
    if (!door.waitForScreen(pausedOnUtf8, 10)) {
      state.SkipWithError(("no pause prompt under the title:\n" + door.terminal->dump()).c_str());
      break;
    }
    door.send(" ");
    if (!door.waitForScreen("Yesterdays Log", 10)) {
      state.SkipWithError(("no opening menu:\n" + door.terminal->dump()).c_str());
      break;
    }
    if (!door.waitForKeyWait(10)) {
      state.SkipWithError(("the opening menu waits for no key:\n" + door.terminal->dump()).c_str());
      break;
    }
    size_t sentBefore = door.output.size();
    double startCpu = processorSeconds(door.pid), startScheduled = scheduledNanoseconds(door.pid);
    auto start = std::chrono::steady_clock::now();
    double elapsed = 0;
    // Reading what it sends (the time display) keeps its writes from blocking.
    while ((elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count()) < idleSeconds)
      door.readAvailable(idleSeconds - elapsed);
    double cpu = processorSeconds(door.pid) - startCpu;
    double scheduled = scheduledNanoseconds(door.pid) - startScheduled;
    state.SetIterationTime(elapsed);
    state.counters["cpu_seconds"] = cpu;
    state.counters["cpu_percent"] = 100 * cpu / elapsed;
    if (startScheduled >= 0) state.counters["cpu_microseconds_scheduled"] = scheduled / 1000;
    state.counters["bytes_sent_idle"] = static_cast<double>(door.output.size() - sentBefore);
    door.send("E");
    if (door.waitForExit(10) != 0) state.SkipWithError("the door did not leave cleanly through Exit Game");
  }
}

BENCHMARK(idleAtTheOpeningMenu)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
