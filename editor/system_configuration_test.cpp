#include "editor/system_configuration.h"

#include <gtest/gtest.h>

#include "testing/editor_run.h"

namespace {

TEST(SystemConfiguration, WritesLinesThreeAndFourEmptyAndTheRestAsEdited) {
  EditorRun sysop;
  sysop.game.write("VEKHOLD.CFG", "Old Sysop\r\nOld BBS\r\nthree\r\nfour\r\nOLD.TXT\r\nsix\r\n");
  sysop.scripted.script.keys("1").check([] {
    EXPECT_EQ(screenRowTrimmed(1), std::string(30, ' ') + "System Configuration");
    EXPECT_FALSE(screenShows("(New Installation)"));
    EXPECT_EQ(screenText(4, 6, 25), "3. VH Scores File Name  :");
    EXPECT_EQ(screenText(32, 4, 10), "Old Sysop ");
    EXPECT_EQ(screenText(32, 6, 8), "OLD.TXT ");
    EXPECT_EQ(screenRowTrimmed(12), std::string(7, ' ') +
                                        "ESC to exit / \x1F and \x1E to select / ENTER to edit / CTRL-U to restore");
    EXPECT_EQ(foregroundAt(12, 12), 12);
  });
  sysop.scripted.script.keys("1").line("New Sysop").keys("3").line("SCORES.TXT");
  sysop.scripted.script.check([] {
    EXPECT_EQ(backgroundAt(3, 6), 1) << "the menu reopens on the field last edited";
    EXPECT_EQ(screenText(32, 6, 11), "SCORES.TXT ");
  });
  EXPECT_EQ(sysop.leaveAndRun().exitCode, 0);
  EXPECT_EQ(sysop.game.read("VEKHOLD.CFG"), "New Sysop\r\nOld BBS\r\n\r\n\r\nSCORES.TXT\r\n");
}

TEST(SystemConfiguration, ANewInstallationTakesTheBbsNameFromTheHost) {
  const struct {
    const char* name;
    const char* setting;       // VEKHOLD_BBS, or null
    const char* dorinfoLine1;  // in the SLBBS directory, or null
    const char* line2;
  } cases[] = {
      {"from the setting", "Mountain Top BBS", nullptr, "Mountain Top BBS"},
      {"the setting before a DORINFO", "Mountain Top BBS", "Dorinfo BBS", "Mountain Top BBS"},
      {"from DORINFO1.DEF's first line", nullptr, "Dorinfo BBS", "Dorinfo BBS"},
      {"empty when nothing names it", nullptr, nullptr, ""},
      {"cut to the 25 characters of the field", "A Very Long Name For A Board", nullptr, "A Very Long Name For A Bo"},
  };
  for (const auto& c : cases) {
    EditorRun sysop;
    NodeDirectory node;
    sysop.game.remove("VEKHOLD.CFG");
    if (c.setting) sysop.scripted.environment["VEKHOLD_BBS"] = c.setting;
    if (c.dorinfoLine1) {
      node.write("DORINFO1.DEF", std::string(c.dorinfoLine1) + "\r\nSYSOP\r\n\r\nCOM0\r\n0 BAUD\r\n0\r\nBOB\r\nSMITH\r\n");
      sysop.scripted.environment["SLBBS"] = node.path;
    }
    sysop.scripted.script.check([] {
      EXPECT_TRUE(screenShows(" ** Config file not found, this must be a new installation ... **")) << screenDump();
      EXPECT_EQ(foregroundAt(5, 2), 9);
    });
    sysop.scripted.script.keys(" ").check([&c] {
      EXPECT_EQ(screenRowTrimmed(2), std::string(31, ' ') + "(New Installation)");
      EXPECT_EQ(foregroundAt(32, 2), 13);
      EXPECT_EQ(screenText(32, 5, 26), std::string(c.line2) + std::string(26 - std::string(c.line2).size(), ' '))
          << c.name;
    });
    EXPECT_EQ(sysop.leaveAndRun().exitCode, 0) << c.name;
    EXPECT_EQ(sysop.game.read("VEKHOLD.CFG"), "\r\n" + std::string(c.line2) + "\r\n\r\n\r\nVH-SCORE.TXT\r\n")
        << c.name;
  }
}

}  // namespace
