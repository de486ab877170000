// The smoke run of every fuzz target: each is fed its seeds and 2,000 inputs made from them by a
// seeded generator, the same ones every run, so that `make test` finds at once what breaks a
// target's rules for the common shapes of input (`make fuzz` searches far wider).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "testing/fuzz_target.h"

namespace fs = std::filesystem;

namespace {

std::string fileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The target's own seeds (tools/fuzz-seeds/<name>/) and the installation's files.
std::vector<std::string> seedsFor(const std::string& name) {
  std::vector<std::string> seeds = {""};
  for (const fs::path& folder : {fs::path(VEKHOLD_SOURCE_DIR) / "tools" / "fuzz-seeds" / name,
                                 fs::path(VEKHOLD_SOURCE_DIR) / "game"})
    if (fs::is_directory(folder))
      for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file()) seeds.push_back(fileText(entry.path()));
  return seeds;
}

// One mutation of a seed: bytes flipped, changed, inserted, taken out or repeated, or two seeds
// spliced.
std::string mutated(const std::vector<std::string>& seeds, std::mt19937& random) {
  auto below = [&](size_t n) { return n == 0 ? size_t{0} : std::uniform_int_distribution<size_t>(0, n - 1)(random); };
  std::string input = seeds[below(seeds.size())];
  for (int round = 1 + static_cast<int>(below(4)); round > 0; --round) {
    size_t at = below(input.size() + 1);
    switch (below(6)) {
      case 0:
        if (at < input.size()) input[at] = static_cast<char>(input[at] ^ (1 << below(8)));
        break;
      case 1:
        if (at < input.size()) input[at] = static_cast<char>(below(256));
        break;
      case 2:
        input.insert(at, below(16) + 1, static_cast<char>(below(256)));
        break;
      case 3:
        input.erase(at, below(64) + 1);
        break;
      case 4:
        if (at < input.size()) input.insert(below(input.size() + 1), input.substr(at, below(64) + 1));
        break;
      case 5: {
        const std::string& other = seeds[below(seeds.size())];
        input = input.substr(0, at) + other.substr(below(other.size() + 1));
        break;
      }
    }
  }
  return input.substr(0, 1 << 16);
}

// Each target's seeds, then 2000 of their mutations: a count, not a time, so that every run,
// however busy the machine, tries the same inputs, and an input that breaks a target breaks it
// again in the next run.
void smokeRun(const std::string& name, FuzzTargetFunction target) {
  constexpr int mutations = 2000;
  const std::vector<std::string> seeds = seedsFor(name);
  for (const std::string& seed : seeds) target(reinterpret_cast<const uint8_t*>(seed.data()), seed.size());
  std::mt19937 random(20261222);
  for (int run = 0; run < mutations; ++run) {
    std::string input = mutated(seeds, random);
    target(reinterpret_cast<const uint8_t*>(input.data()), input.size());
  }
}

class FuzzSmoke : public ::testing::Test {
 public:
  FuzzSmoke(std::string targetName, FuzzTargetFunction function) : name(std::move(targetName)), target(function) {}
  void TestBody() override { smokeRun(name, target); }

 private:
  std::string name;
  FuzzTargetFunction target;
};

}  // namespace

// Each target, as it is built in, becomes the test FuzzSmoke.<its name>.
FuzzTargetRegistration::FuzzTargetRegistration(const char* name, FuzzTargetFunction function) {
  ::testing::RegisterTest("FuzzSmoke", name, nullptr, nullptr, __FILE__, __LINE__,
                          [=]() -> ::testing::Test* { return new FuzzSmoke(name, function); });
}
