// Where the tests and the fuzz targets make their temporary directories. Header-only, since
// `make fuzz` links the targets with the program's code alone.
//
// A test saves as the door does, each save fsynced, some thousands of them in a test run: on a
// disk each costs the disk's latency, and more while other builds write to it. In memory
// (/dev/shm, where the system has one) they cost nothing, and the files are as real to the code
// under test. A TMPDIR set for the run is taken as it is.
#pragma once
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

// A new directory named `prefix`-XXXXXX; empty when none could be made.
inline std::string makeScratchDirectory(const std::string& prefix) {
  const std::filesystem::path memory = "/dev/shm";
  const char* chosen = getenv("TMPDIR");
  std::error_code unknown;
  bool inMemory = (!chosen || !*chosen) && std::filesystem::is_directory(memory, unknown) &&
                  access(memory.c_str(), W_OK | X_OK) == 0;
  std::filesystem::path parent = inMemory ? memory : std::filesystem::temp_directory_path();
  std::string pattern = (parent / (prefix + "-XXXXXX")).string();
  return mkdtemp(pattern.data()) ? pattern : std::string();
}
