// The hub's league run at the size of a large league, each figure with the reference it is held
// against:
//   the hub's run: 250 members' standings of 50 climbers each   at most 3 times a plain read of
//   imported, the table written and listed for every member     the packets (open, read, close)
//   the peak memory of that run, the built door                  under 16 MB
// Besides, for what the mailer's side costs in itself: the plain file operations that no run can
// do without (each imported packet removed, each member's flow file made; each alone, and both
// against the read), the busy flag the mailer's convention has a program hold on each destination
// while it changes its flow file (linked and removed), the run against the plain read and those
// together, and the run with every member's flow file already there (nobody polled since the last
// night). A new or removed file costs several times the reading of a small packet: the removals
// and the flow files alone come to more than three reads, on a disk and on tmpfs alike.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "data/climber_titles.h"
#include "data/league_mail.h"
#include "data/league_packet.h"
#include "testing/bench_figures.h"
#include "testing/game_files.h"
#include "testing/league_fixture.h"
#include "testing/pty_door.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int members = 250;
constexpr int climbersEach = 50;
const FtnAddress hubAt{1, 100, 1};

FtnAddress memberAt(int k) { return {1, 100, static_cast<uint16_t>(2 + k)}; }

std::string memberName(int k) {
  char name[16];
  std::snprintf(name, sizeof name, "BBS%03d", k + 1);
  return name;
}

// Member k's standings of the night: fifty climbers, and some news.
std::string standings(int k, uint32_t sequence, int32_t day) {
  LeaguePacket packet;
  packet.league = testLeagueName;
  packet.from = memberAt(k);
  packet.system = memberName(k);
  packet.kind = LeaguePacketKind::standings;
  packet.day = day;
  packet.sequence = sequence;
  for (int c = 0; c < climbersEach; ++c) {
    int32_t height = (k * 7919 + c * 104729 + static_cast<int>(sequence) * 31) % 241001;
    packet.climbers.push_back({packet.from, height, static_cast<uint8_t>(50 + c), static_cast<int8_t>(c % 14),
                               "Climber " + std::to_string(c + 1) + " of " + memberName(k)});
  }
  std::sort(packet.climbers.begin(), packet.climbers.end(),
            [](const LeagueClimber& a, const LeagueClimber& b) { return a.height > b.height; });
  if (k % 5 == 0)
    packet.news.push_back({packet.from, sequence, day, LeagueNewsKind::summit, std::string(packet.climbers[0].alias.view())});
  return encodeLeaguePacket(packet, {{hubAt, testLinkKey(packet.from)}});
}

// A hub of 250 members after a night in the league, with every member's next standings in its
// inbound; the members fetched the last table, so no flow file stands in the outbound.
void makeHub(const GameDirectory& game, const ClockReading& day) {
  std::vector<LeagueSystemName> names;
  for (int k = 0; k < members; ++k) names.push_back({memberAt(k), memberName(k), {}});
  createDataFiles(game, day);
  fs::create_directories(game.path + "/mail/in");
  fs::create_directories(game.path + "/mail/out");
  game.write("League.cfg", leagueConfigText("HUBBBS", hubAt, hubAt, names));
  setClimbers(game, {{.alias = "Hubert", .height = 150000}});
  const int32_t today = leagueDayOf(day.year, day.month, day.day);
  for (uint32_t night : {1u, 2u}) {
    for (int k = 0; k < members; ++k)
      game.write("mail/in/" + outboundPacketName(memberAt(k), night), standings(k, night, today - 2 + static_cast<int>(night)));
    if (night == 1) leagueRunIn(game, day);
  }
  for (const auto& entry : fs::directory_iterator(game.path + "/mail/out"))
    if (entry.path().extension() == ".flo") fs::remove(entry.path());
}

// The least a run must do with the packets: read each whole.
double plainReadSeconds(const GameDirectory& game) {
  auto start = Clock::now();
  size_t bytes = 0;
  std::vector<char> buffer(1 << 16);
  for (const auto& entry : fs::directory_iterator(game.path + "/mail/in")) {
    int fd = open(entry.path().c_str(), O_RDONLY);
    for (ssize_t n; (n = read(fd, buffer.data(), buffer.size())) > 0;) bytes += static_cast<size_t>(n);
    close(fd);
  }
  benchmark::DoNotOptimize(bytes);
  return secondsSince(start);
}

// What no run can do without besides, each timed alone: the imported packets removed from the
// inbound, and a flow file made for each member, plainly, without the mailer's busy flags.
double removalsSeconds(const GameDirectory& game) {
  auto start = Clock::now();
  for (const auto& entry : fs::directory_iterator(game.path + "/mail/in")) unlink(entry.path().c_str());
  return secondsSince(start);
}

double flowFilesSeconds(const GameDirectory& game) {
  auto start = Clock::now();
  for (int k = 0; k < members; ++k) {
    int fd = open(flowFilePath(game.path + "/mail/out", 1, memberAt(k)).c_str(), O_WRONLY | O_CREAT | O_APPEND, 0664);
    if (write(fd, "/x\r\n", 4) != 4) benchmark::DoNotOptimize(fd);
    close(fd);
  }
  return secondsSince(start);
}

// The mailer's convention besides: a busy flag NNNNnnnn.bsy for each member while its flow file
// changes, here as the run makes it (a link to one file of the run's), then removed.
double busyFlagsSeconds(const GameDirectory& game) {
  const std::string outbound = game.path + "/mail/out", source = outbound + "/.flag-source";
  int fd = open(source.c_str(), O_WRONLY | O_CREAT, 0664);
  if (fd >= 0) close(fd);
  auto start = Clock::now();
  for (int k = 0; k < members; ++k) {
    std::string flow = flowFilePath(outbound, 1, memberAt(k));
    std::string flag = flow.substr(0, flow.size() - 4) + ".bsy";
    if (link(source.c_str(), flag.c_str()) == 0) unlink(flag.c_str());
  }
  return secondsSince(start);
}

double hubRunSeconds(const GameDirectory& game, const ClockReading& day) {
  auto start = Clock::now();
  int exitCode = leagueRunIn(game, day);
  double seconds = secondsSince(start);
  return exitCode == 0 ? seconds : -1;
}

// The built door's league run on the hub: its peak memory in kilobytes, or -1. It is started by
// the small vekhold_peak, which reads the figure, since a child of this process would count the
// pages it shared with this one before its exec.
long peakKilobytesOfARun(const GameDirectory& game, const ClockReading& day) {
  std::map<std::string, std::string> environment = onTheDayOf({}, day);
  const std::string figure = game.pathOf("peak.kb");
  pid_t pid = fork();
  if (pid == 0) {
    int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
    const std::string peak = builtProgram("vekhold_peak"), program = builtProgram("vekhold");
    execl(peak.c_str(), "vekhold_peak", figure.c_str(), program.c_str(), "-G", game.path.c_str(), "--league",
          static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  long kilobytes = -1;
  FILE* in = std::fopen(figure.c_str(), "r");
  if (!in) return -1;
  if (std::fscanf(in, "%ld", &kilobytes) != 1) kilobytes = -1;
  std::fclose(in);
  return kilobytes;
}

void hubRun(benchmark::State& state) {
  const ClockReading day = leagueDay;
  GameDirectory prepared;
  makeHub(prepared, day);
  for (auto _ : state) {
    // Five rounds, each on fresh copies; the middle figures count. The reference and the run are
    // timed on the same copy's packets, read once before so that both find them in memory.
    std::vector<double> runs, reads, removals, flowFiles, floors, flags, listedAlready;
    for (int round = 0; round < 5; ++round) {
      GameDirectory game, floor, again;
      copyGameDirectory(prepared, game);
      copyGameDirectory(prepared, floor);
      plainReadSeconds(game);
      reads.push_back(plainReadSeconds(game));
      runs.push_back(hubRunSeconds(game, day));
      plainReadSeconds(floor);
      removals.push_back(removalsSeconds(floor));
      flowFiles.push_back(flowFilesSeconds(floor));
      floors.push_back(removals.back() + flowFiles.back());
      flags.push_back(busyFlagsSeconds(floor));
      copyGameDirectory(prepared, again);
      for (int k = 0; k < members; ++k) again.write("mail/out/" + fs::path(flowFilePath("", 1, memberAt(k))).filename().string(), "");
      plainReadSeconds(again);
      listedAlready.push_back(hubRunSeconds(again, day));
    }
    if (*std::min_element(runs.begin(), runs.end()) < 0 || *std::min_element(listedAlready.begin(), listedAlready.end()) < 0) {
      state.SkipWithError("a hub's run failed");
      break;
    }
    GameDirectory measured;
    copyGameDirectory(prepared, measured);
    long peak = peakKilobytesOfARun(measured, day);
    if (peak < 0) {
      state.SkipWithError("the built door's league run failed");
      break;
    }
    const double run = median(runs), read = median(reads);
    state.SetIterationTime(run);
    state.counters["hub_run_ms"] = run * 1000;
    state.counters["plain_read_ms"] = read * 1000;
    state.counters["times_the_read"] = run / read;
    state.counters["most_times_the_read"] = 3;
    state.counters["removals_ms"] = median(removals) * 1000;
    state.counters["removals_times_the_read"] = median(removals) / read;
    state.counters["flow_files_ms"] = median(flowFiles) * 1000;
    state.counters["mail_floor_ms"] = median(floors) * 1000;
    state.counters["mail_floor_times_the_read"] = median(floors) / read;
    state.counters["times_the_read_and_mail_floor"] = run / (read + median(floors));
    state.counters["busy_flags_ms"] = median(flags) * 1000;
    state.counters["times_the_read_mail_floor_and_flags"] = run / (read + median(floors) + median(flags));
    state.counters["hub_run_flow_files_there_ms"] = median(listedAlready) * 1000;
    state.counters["peak_kb"] = static_cast<double>(peak);
    state.counters["most_peak_kb"] = 16 * 1024;
  }
}
BENCHMARK(hubRun)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
