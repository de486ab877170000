// checkFile in each mode: what the log says and whether the caller is told.
#include "door/check_file.h"

#include <gtest/gtest.h>

#include "testing/game_files.h"

namespace {

constexpr const char* told = " An error has occured.  Please inform the sysop to read ERROR.LOG";

TEST(CheckFile, AMissingFileIsLoggedWithWhatTheDoorDoesAndToldUnlessMade) {
  const struct {
    CheckMode mode;
    const char* suffix;
    bool callerTold;
  } cases[] = {
      {CheckMode::halt, " -- Program halted.", true},
      {CheckMode::create, " -- Creating file.", false},
      {CheckMode::carryOn, " -- Program continued.", true},
  };
  for (const auto& c : cases) {
    GameDirectory game;
    bool found = true, shown = false;
    inGame(game, [&] {
      found = checkFile("Nowhere.Vek", c.mode);
      shown = screenShows(told);
    });
    EXPECT_FALSE(found) << c.suffix;
    EXPECT_EQ(shown, c.callerTold) << c.suffix;
    EXPECT_EQ(game.read("Error.log"), " Vekhold error log initialized on 12-22-26.\r\n\r\n"
                                      " 12-22-26 Unable to find/open: Nowhere.Vek" + std::string(c.suffix) + "\r\n");
  }
}

TEST(CheckFile, AFileThatOpensIsNeitherLoggedNorTold) {
  GameDirectory game;
  game.write("Here.Vek", "x");
  bool found = false, shown = true;
  inGame(game, [&] {
    found = checkFile("HERE.VEK", CheckMode::halt);
    shown = screenShows(told);
  });
  EXPECT_TRUE(found) << "found in any letter case";
  EXPECT_FALSE(shown);
  EXPECT_EQ(game.read("Error.log"), " Vekhold error log initialized on 12-22-26.\r\n\r\n") << "a new log, no entry";
}

}  // namespace
