#include "console/terminal.h"
#include "editor/editor.h"
#include "host/command_line.h"

namespace {

const ProgramInterface editor{.name = "vhedit",
                              .options = "G",
                              .words = "",
                              .about = "VHEDIT, the sysop's editor of Vekhold's files, run at his own terminal.\n",
                              .wordHelp = ""};

}  // namespace

int main(int argc, char** argv) {
  EditorSetup setup;
  setup.host.environment = processEnvironment();
  CommandLine line = readCommandLine({argv + 1, argv + argc}, editor, setup.host);
  if (std::optional<int> answered = answerCommandLine(line, editor)) return *answered;
  Terminal terminal;
  return runEditor(setup);
}
