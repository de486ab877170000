#include <algorithm>

#include "console/terminal.h"
#include "door/shell/door.h"
#include "door/shell/league_run.h"
#include "host/command_line.h"

namespace {

const ProgramInterface door{
    .name = "vekhold",
    .options = "DNGLT",
    .words = " [RESET]",
    .about = "Vekhold, the door: the BBS starts it for each caller.\n",
    .wordHelp = "  RESET       put every climber back at the foot of the mountain (exit code 4)\n"
                "  --league    the league run, for the nightly event: the day's maintenance when due, then\n"
                "              the league's packets in and out as League.cfg says (no caller, no screen)\n"};

constexpr const char* leagueOption = "--league";

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  // The league run's option is the door's own; the command line of both programs knows none like it.
  bool league = std::find(arguments.begin(), arguments.end(), leagueOption) != arguments.end();
  std::erase(arguments, leagueOption);
  DoorSetup setup;
  setup.host.environment = processEnvironment();
  CommandLine line = readCommandLine(arguments, door, setup.host);
  if (league && line.action == CommandLine::Action::run && !line.words.empty()) {
    line.action = CommandLine::Action::bad;
    line.problem = std::string(leagueOption) + " takes no " + line.words.front();
  }
  if (std::optional<int> answered = answerCommandLine(line, door)) return *answered;
  Terminal terminal;
  if (league) {
    LeagueRunSetup run;
    run.host = setup.host;
    return runLeague(run);
  }
  setup.arguments = line.words;
  return runDoor(setup);
}
