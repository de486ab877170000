// The programs' command line: each option into the setup, RESET and the other words kept, and
// every argument it cannot take refused with what is wrong.
#include "host/command_line.h"

#include <gtest/gtest.h>

#include "testing/game_directory.h"

namespace {

const ProgramInterface door{"vekhold", "DNGLT", " [RESET]", "about\n", "  RESET  words\n"};
const ProgramInterface editor{"vhedit", "G", "", "about\n", ""};

TEST(CommandLine, TakesEachOptionInAnyOrderAndCase) {
  GameDirectory game;
  const struct {
    const char* name;
    std::vector<std::string> arguments;
    std::string dropPath;
    int node;
    bool gameGiven, local, telnet;
    std::vector<std::string> words;
  } cases[] = {
      {"nothing", {}, "", 0, false, false, false, {}},
      {"RESET alone, as before", {"reset"}, "", 0, false, false, false, {"reset"}},
      {"all of them, RESET last",
       {"-D", "/bbs/node3/door32.sys", "-N", "3", "-G", game.path, "-L", "-T", "RESET"},
       "/bbs/node3/door32.sys", 3, true, true, true, {"RESET"}},
      {"RESET first, then lower-case options", {"RESET", "-n", "12", "-d", "/bbs/temp", "-t"}, "/bbs/temp", 12, false,
       false, true, {"RESET"}},
      {"values run on", {"-D/bbs/node1", "-N7"}, "/bbs/node1", 7, false, false, false, {}},
      {"other words are the program's", {"-L", "whatever", "RESET"}, "", 0, false, true, false, {"whatever", "RESET"}},
  };
  for (const auto& c : cases) {
    HostSetup setup;
    CommandLine line = readCommandLine(c.arguments, door, setup);
    EXPECT_EQ(line.action, CommandLine::Action::run) << c.name << ": " << line.problem;
    EXPECT_EQ(setup.dropPath, c.dropPath) << c.name;
    EXPECT_EQ(setup.node, c.node) << c.name;
    EXPECT_EQ(setup.gameDirectory, c.gameGiven ? game.path : ".") << c.name;
    EXPECT_EQ(setup.localMode, c.local) << c.name;
    EXPECT_EQ(setup.telnet, c.telnet) << c.name;
    EXPECT_EQ(line.words, c.words) << c.name;
  }
}

TEST(CommandLine, RefusesWhatItCannotTake) {
  GameDirectory game;
  const struct {
    const ProgramInterface* program;
    std::vector<std::string> arguments;
    const char* problem;
  } cases[] = {
      {&door, {"-X"}, "unknown option -X"},
      {&door, {"--verbose"}, "unknown option --verbose"},
      {&door, {"-Lx"}, "unknown option -Lx"},
      {&door, {"-Ton"}, "unknown option -Ton"},
      {&door, {"-D"}, "option -D needs a value"},
      {&door, {"RESET", "-N"}, "option -N needs a value"},
      {&door, {"-N", "zero"}, "-N zero: not a node number"},
      {&door, {"-N", "0"}, "-N 0: not a node number"},
      {&door, {"-N", "3x"}, "-N 3x: not a node number"},
      {&door, {"-G", game.path + "/nowhere"}, nullptr},
      {&editor, {"-D", "/bbs/node1"}, "unknown option -D"},
      {&editor, {"-L"}, "unknown option -L"},
      {&editor, {"-T"}, "unknown option -T"},
  };
  for (const auto& c : cases) {
    HostSetup setup;
    CommandLine line = readCommandLine(c.arguments, *c.program, setup);
    std::string label = c.arguments[0] + (c.arguments.size() > 1 ? " " + c.arguments[1] : "");
    EXPECT_EQ(line.action, CommandLine::Action::bad) << label;
    if (c.problem) {
      EXPECT_EQ(line.problem, c.problem) << label;
    } else {
      EXPECT_EQ(line.problem, "-G " + game.path + "/nowhere: not a directory") << label;
    }
  }
}

TEST(CommandLine, HelpAndVersionWinWhereverTheyStand) {
  for (const auto& [arguments, action] : std::vector<std::pair<std::vector<std::string>, CommandLine::Action>>{
           {{"--help"}, CommandLine::Action::help},
           {{"-N", "2", "--version"}, CommandLine::Action::version},
           {{"RESET", "--help"}, CommandLine::Action::help}}) {
    HostSetup setup;
    EXPECT_EQ(readCommandLine(arguments, door, setup).action, action) << arguments.back();
  }
  EXPECT_EQ(usageLine(door), "usage: vekhold [-D DROPFILE] [-N NODE] [-G GAMEDIR] [-L] [-T] [RESET]");
  EXPECT_EQ(usageLine(editor), "usage: vhedit [-G GAMEDIR]");
  EXPECT_EQ(versionText(editor), "vhedit 1.10\n");
  std::string help = helpText(door);
  EXPECT_EQ(help.rfind(usageLine(door) + "\nabout\n", 0), 0u) << help;
  EXPECT_NE(help.find("  -D PATH "), std::string::npos);
  EXPECT_NE(help.find("  RESET  words\n"), std::string::npos);
  EXPECT_EQ(helpText(editor).find("-D"), std::string::npos) << "the editor's help names its own options only";
}

}  // namespace
