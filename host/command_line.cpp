#include "host/command_line.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>

#include "host/drop_file.h"
#include "host/fd_io.h"

namespace {

struct OptionHelp {
  char letter;
  const char* usage;  // in the usage line
  const char* text;   // in the help
};

const OptionHelp optionHelp[] = {
    {'D', "[-D DROPFILE]",
     "  -D PATH     the drop file (DOOR32.SYS, DOOR.SYS or DORINFOx.DEF) or its directory;\n"
     "              without it, the directory the variable SLBBS names\n"},
    {'N', "[-N NODE]", "  -N NODE     this node's number, for a drop file that does not say it (DORINFOx.DEF)\n"},
    {'G', "[-G GAMEDIR]", "  -G GAMEDIR  the game directory (default: the current directory)\n"},
    {'L', "[-L]", "  -L          local mode: play at this terminal, without a BBS\n"},
    {'T', "[-T]",
     "  -T          the socket DOOR32.SYS names is the caller's own telnet connection (inetd,\n"
     "              systemd): speak telnet on it; a BBS's socket is already decoded\n"},
};

bool knows(std::string_view options, char letter) { return options.find(letter) != std::string_view::npos; }

CommandLine bad(std::string problem) {
  CommandLine line;
  line.action = CommandLine::Action::bad;
  line.problem = std::move(problem);
  return line;
}

// The options that stand alone, without a value: -L and -T.
bool isFlag(char letter) { return letter == 'L' || letter == 'T'; }
void setFlag(char letter, HostSetup& setup) { (letter == 'L' ? setup.localMode : setup.telnet) = true; }

// Sets the option's value; the problem with it, or empty.
std::string takeValue(char letter, const std::string& value, HostSetup& setup) {
  switch (letter) {
    case 'D': setup.dropPath = value; return "";
    case 'N': {
      int node = 0;
      if (!leadingNumber(value, node) || node < 1 || value.find_first_not_of("0123456789") != std::string::npos)
        return "-N " + value + ": not a node number";
      setup.node = node;
      return "";
    }
    case 'G':
      if (!isDirectory(value)) return "-G " + value + ": not a directory";
      setup.gameDirectory = value;
      return "";
  }
  return "";
}

}  // namespace

CommandLine readCommandLine(const std::vector<std::string>& arguments, const ProgramInterface& program,
                            HostSetup& setup) {
  std::string_view options = program.options;
  CommandLine line;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--help") line.action = CommandLine::Action::help;
    else if (argument == "--version") line.action = CommandLine::Action::version;
    if (argument == "--help" || argument == "--version") continue;
    if (argument.size() < 2 || argument[0] != '-') {
      line.words.push_back(argument);
      continue;
    }
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(argument[1])));
    if (argument[1] == '-' || !knows(options, letter)) return bad("unknown option " + argument);
    if (isFlag(letter)) {
      if (argument.size() > 2) return bad("unknown option " + argument);
      setFlag(letter, setup);
      continue;
    }
    std::string value = argument.substr(2);
    if (value.empty()) {
      if (i + 1 == arguments.size()) return bad("option " + argument + " needs a value");
      value = arguments[++i];
    }
    if (std::string problem = takeValue(letter, value, setup); !problem.empty()) return bad(problem);
  }
  return line;
}

std::string usageLine(const ProgramInterface& program) {
  std::string line = "usage: " + std::string(program.name);
  for (const OptionHelp& option : optionHelp)
    if (knows(program.options, option.letter)) line += std::string(" ") + option.usage;
  return line + program.words;
}

std::string helpText(const ProgramInterface& program) {
  std::string text = usageLine(program) + "\n" + program.about;
  for (const OptionHelp& option : optionHelp)
    if (knows(program.options, option.letter)) text += option.text;
  return text + program.wordHelp + "  --help      this text\n  --version   the version\n";
}

std::string versionText(const ProgramInterface& program) { return std::string(program.name) + " 1.10\n"; }

std::optional<int> answerCommandLine(const CommandLine& line, const ProgramInterface& program) {
  switch (line.action) {
    case CommandLine::Action::run: return std::nullopt;
    case CommandLine::Action::help: std::fputs(helpText(program).c_str(), stdout); return 0;
    case CommandLine::Action::version: std::fputs(versionText(program).c_str(), stdout); return 0;
    case CommandLine::Action::bad: break;
  }
  std::fprintf(stderr, "%s: %s -- %s\n", program.name, line.problem.c_str(), usageLine(program).c_str());
  return badCommandLineExitCode;
}

std::map<std::string, std::string> processEnvironment() {
  std::map<std::string, std::string> environment;
  for (char** variable = environ; *variable; ++variable) {
    std::string entry(*variable);
    size_t equals = entry.find('=');
    if (equals != std::string::npos) environment[entry.substr(0, equals)] = entry.substr(equals + 1);
  }
  return environment;
}
