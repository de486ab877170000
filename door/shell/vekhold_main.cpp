#include <unistd.h>

#include "console/terminal.h"
#include "door/shell/door.h"

int main(int argc, char** argv) {
  DoorSetup setup;
  for (int i = 1; i < argc; ++i) setup.arguments.emplace_back(argv[i]);
  for (char** variable = environ; *variable; ++variable) {
    std::string entry(*variable);
    size_t equals = entry.find('=');
    if (equals != std::string::npos) setup.host.environment[entry.substr(0, equals)] = entry.substr(equals + 1);
  }
  Terminal terminal;
  return runDoor(setup);
}
