#include "console/terminal.h"
#include "door/shell/door.h"
#include "host/command_line.h"

namespace {

const ProgramInterface door{
    .name = "vekhold",
    .options = "DNGLT",
    .words = " [RESET]",
    .about = "Vekhold, the door: the BBS starts it for each caller.\n",
    .wordHelp = "  RESET       put every climber back at the foot of the mountain (exit code 4)\n"};

}  // namespace

int main(int argc, char** argv) {
  DoorSetup setup;
  setup.host.environment = processEnvironment();
  CommandLine line = readCommandLine({argv + 1, argv + argc}, door, setup.host);
  if (std::optional<int> answered = answerCommandLine(line, door)) return *answered;
  setup.arguments = line.words;
  Terminal terminal;
  return runDoor(setup);
}
