#include "data/door_config.h"
#include "data/score_bulletin.h"

#include <gtest/gtest.h>

#include "testing/game_files.h"

namespace {

TEST(ScoreBulletinName, ComesFromTheFifthLineWhenItIsAFileName) {
  const struct {
    const char* config;
    const char* name;
  } cases[] = {
      {"Sysop\r\nBBS\r\n\r\n\r\nSCORES.TXT\r\n", "SCORES.TXT"},
      {"a\r\nb\r\nc\r\nVALID.TXT\r\n", "VH-Score.Txt"},                 // four lines
      {"a\r\nb\r\n\r\n\r\nFIRST.TXT\r\nLAST.TXT\r\n", "LAST.TXT"},      // the last of more
      {"a\r\nb\r\n\r\n\r\nSCORES.BULLETIN\r\n", "VH-Score.Txt"},       // extension too long
      {"a\r\nb\r\n\r\n\r\nBULLETIN\r\n", "BULLETIN"},                  // no dot, no limit
      {"a\r\nb\r\n\r\n\r\nLONGERNAME.TXT\r\n", "VH-Score.Txt"},        // dot after position 9
      {"a\r\nb\r\n\r\n\r\nABCDEFGH.TXT\r\n", "ABCDEFGH.TXT"},
      {"a\r\nb\r\n\r\n\r\n\r\n", "VH-Score.Txt"},                      // empty
      {"a\nb\n\n\nUNIX.TXT\n", "UNIX.TXT"},
      {"a\r\nb\r\n\r\n\r\nscores.vek\r\n", "VH-Score.Txt"},              // would write over the climbers
      {"a\r\nb\r\n\r\n\r\nVEKHOLD.CFG\r\n", "VH-Score.Txt"},
  };
  for (const auto& c : cases) {
    GameDirectory game;
    game.write("VEKHOLD.CFG", c.config);
    std::string name;
    inGame(game, [&] { name = scoreBulletinName().value(); });
    EXPECT_EQ(name, c.name) << c.config;
  }
}

TEST(ValidDosFileName, RefusesEveryForbiddenCharacter) {
  for (char c : std::string(":/\\|^{}[]'\"`<>,~ *?")) {
    std::string name = std::string("A") + c + "B";
    EXPECT_FALSE(validDosFileName(name)) << name;
  }
  EXPECT_TRUE(validDosFileName("VH-SCORE.TXT"));
  EXPECT_FALSE(validDosFileName("../secret"));
}

TEST(DoorConfig, FiveLinesWithTheMiddleTwoEmpty) {
  EXPECT_EQ(encodeDoorConfig({"Sysop", "My BBS", "VH-SCORE.TXT"}), "Sysop\r\nMy BBS\r\n\r\n\r\nVH-SCORE.TXT\r\n");
  GameDirectory game;
  game.write("VEKHOLD.CFG", "Sysop\r\nMy BBS\r\nx\r\ny\r\nB.TXT\r\n");
  DoorConfig read;
  inGame(game, [&] { read = readDoorConfig(); });
  EXPECT_EQ(read.sysopName, "Sysop");
  EXPECT_EQ(read.bbsName, "My BBS");
  EXPECT_EQ(read.bulletinName, "B.TXT");
}

}  // namespace
