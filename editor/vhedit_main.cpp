#include "console/terminal.h"
#include "editor/editor.h"
#include "host/command_line.h"

namespace {

const ProgramInterface editor{"vhedit", "G", "", "VHEDIT, the sysop's editor of Vekhold's files, run at his own terminal.\n", ""};

}  // namespace

int main(int argc, char** argv) {
  EditorSetup setup;
  setup.host.environment = processEnvironment();
  CommandLine line = readCommandLine({argv + 1, argv + argc}, editor, setup.host);
  if (std::optional<int> answered = answerCommandLine(line, editor)) return *answered;
  Terminal terminal;
  return runEditor(setup);
}
