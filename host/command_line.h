// The programs' command line, in the door kits' convention: an option is a dash and a letter,
// its value the next argument (or the rest of the same one), in any order and any letter case;
// every other argument is a word the program reads itself (the door's RESET). Both programs
// take --help and --version, which touch nothing.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/host.h"

struct CommandLine {
  enum class Action { run, help, version, bad } action = Action::run;
  std::string problem;             // what is wrong, for Action::bad
  std::vector<std::string> words;  // the arguments that are no option
};

// What a program's command line takes, for reading it and for its usage.
struct ProgramInterface {
  const char* name;     // as the sysop types it
  const char* options;  // the letters of the options it knows, of -D, -N, -G, -L and -T
  const char* words;    // what else it takes, for the usage line
  const char* about;    // the help's lines after the usage and before the options
  const char* wordHelp;  // the help's lines for the words
};

// Reads `arguments` (without the program name) into `setup`: -D the drop file or its directory,
// -N the node, -G the game directory, which must exist, -L local mode, -T telnet on the socket.
CommandLine readCommandLine(const std::vector<std::string>& arguments, const ProgramInterface& program,
                            HostSetup& setup);

// What a program prints for a bad option (on stderr), --help and --version.
std::string usageLine(const ProgramInterface& program);
std::string helpText(const ProgramInterface& program);
std::string versionText(const ProgramInterface& program);

// The exit code of a command line the program cannot take.
constexpr int badCommandLineExitCode = 2;

// For --help, --version and a bad command line: prints what they ask for and gives the exit code;
// nullopt when the program is to run.
std::optional<int> answerCommandLine(const CommandLine& line, const ProgramInterface& program);

// The process's environment, as the programs' setups hold it.
std::map<std::string, std::string> processEnvironment();
