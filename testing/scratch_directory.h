// Where the tests, the benchmarks and the fuzz targets make their temporary directories.
// Header-only, since `make fuzz` links the targets with the program's code alone.
#pragma once
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

// Whether this program makes them in memory (/dev/shm, where the system has one), unless TMPDIR
// names a place. The test program does (testing/scratch_directory_test.cpp): its thousands of
// fsynced saves would each cost a disk's latency, and more while other builds write to the disk,
// and the files are as real to the code under test. The benchmarks measure what the door's
// saves cost on a disk, and keep to the system's temporary directory.
inline bool& scratchInMemory() {
  static bool inMemory = false;
  return inMemory;
}

// A new directory named `prefix`-XXXXXX; empty when none could be made.
inline std::string makeScratchDirectory(const std::string& prefix) {
  const std::filesystem::path memory = "/dev/shm";
  const char* chosen = getenv("TMPDIR");
  std::error_code unknown;
  bool inMemory = scratchInMemory() && (!chosen || !*chosen) && std::filesystem::is_directory(memory, unknown) &&
                  access(memory.c_str(), W_OK | X_OK) == 0;
  std::filesystem::path parent = inMemory ? memory : std::filesystem::temp_directory_path();
  std::string pattern = (parent / (prefix + "-XXXXXX")).string();
  return mkdtemp(pattern.data()) ? pattern : std::string();
}
