// The test program's temporary game directories are made in memory (testing/scratch_directory.h).
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "testing/game_directory.h"
#include "testing/scratch_directory.h"

namespace {

// Set as the program starts, before any test makes a directory.
[[maybe_unused]] const bool testsInMemory = (scratchInMemory() = true);

TEST(ScratchDirectory, TheTestsGameDirectoriesAreInMemoryUnlessTmpdirNamesAPlace) {
  const char* chosen = getenv("TMPDIR");
  std::string parent = chosen && *chosen ? std::filesystem::temp_directory_path().string()
                       : access("/dev/shm", W_OK | X_OK) == 0 ? "/dev/shm"
                                                                : std::filesystem::temp_directory_path().string();
  GameDirectory game;
  EXPECT_TRUE(std::filesystem::equivalent(std::filesystem::path(game.path).parent_path(), parent)) << game.path;
  EXPECT_TRUE(game.exists("VEKHOLD.CFG"));
}

}  // namespace
