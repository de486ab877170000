// What the fuzz targets that read files need around them: a game directory of their own for the
// file they are given, a virtual clock, and a caller who answers every question with a key and
// never hangs up. Header-only, since `make fuzz` links the targets with the program's code alone.
#pragma once
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "data/game_dir.h"
#include "host/clock.h"
#include "host/connection.h"
#include "host/program_end.h"
#include "testing/scratch_directory.h"

// A temporary game directory, made at the first call and removed when the process ends; it is
// the game directory from then on.
inline const std::string& fuzzGameDirectory() {
  static const std::string path = [] {
    std::string pattern = makeScratchDirectory("vekhold-fuzz");
    if (pattern.empty()) std::abort();
    static const std::string removed = pattern;
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(removed, ignored);
    });
    return pattern;
  }();
  setGameDirectory(path);
  return path;
}

inline void writeFuzzFile(const std::string& name, std::string_view contents) {
  std::ofstream out(fuzzGameDirectory() + "/" + name, std::ios::binary | std::ios::trunc);
  out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
}

// What the file holds now, as the target's checks see it after the code under test.
inline std::string readFuzzFile(const std::string& name) {
  std::ifstream in(fuzzGameDirectory() + "/" + name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Runs `body`, which may end the program the way a damaged file does (ProgramEnd); true when it
// returned.
template <class Body>
bool runToProgramEnd(Body body) {
  try {
    body();
    return true;
  } catch (const ProgramEnd&) {
    return false;
  }
}

// The caller of a fuzz target that shows something: every wait (never a mere look) finds `keys`
// typed, time moves only through those waits, output goes nowhere.
struct FuzzCaller {
  static std::string& keys() {
    static std::string typed = "c\r ";
    return typed;
  }
  static void waitForInput(Centis deadline, std::string& received) {
    if (deadline <= clockCentis()) return;
    advanceVirtualClock(1);
    received += keys();
  }
  static void sleepUntil(Centis deadline) {
    if (deadline > clockCentis()) advanceVirtualClock(deadline - clockCentis());
  }
  static void send(std::string_view) {}
  static bool online() { return true; }
};

inline void answerEveryQuestion() {
  static const ConnectionOps ops{FuzzCaller::waitForInput, FuzzCaller::sleepUntil, FuzzCaller::send,
                                 FuzzCaller::online, nullptr};
  installConnection(&ops);
  startVirtualClock({2026, 12, 22, 10, 0, 0, 0});
}
