#include "testing/bench_figures.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>

#include "data/game_dir.h"
#include "testing/game_files.h"

double secondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

long peakKilobytesOf(pid_t pid) {
  long kilobytes = 0;
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) kilobytes = std::atol(line.c_str() + 6);
  return kilobytes;
}

double gameFileReadSeconds(const GameDirectory& game, const char* name) {
  double seconds = 0;
  inGame(game, [&] {
    auto start = std::chrono::steady_clock::now();
    std::string bytes;
    readGameFile(name, bytes, bytes.max_size());
    seconds = secondsSince(start);
  });
  return seconds;
}

double gameFileRewriteSeconds(const GameDirectory& game, const char* name) {
  double seconds = 0;
  inGame(game, [&] {
    auto start = std::chrono::steady_clock::now();
    std::string bytes;
    readGameFile(name, bytes, bytes.max_size());
    writeGameFileAtomic(name, bytes);
    seconds = secondsSince(start);
  });
  return seconds;
}
