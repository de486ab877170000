#include <unistd.h>

#include "console/terminal.h"
#include "editor/editor.h"

int main() {
  EditorSetup setup;
  for (char** variable = environ; *variable; ++variable) {
    std::string entry(*variable);
    size_t equals = entry.find('=');
    if (equals != std::string::npos) setup.host.environment[entry.substr(0, equals)] = entry.substr(equals + 1);
  }
  Terminal terminal;
  return runEditor(setup);
}
