#include "editor/system_configuration.h"

#include "console/colours.h"
#include "console/console.h"
#include "data/door_config.h"
#include "data/file_names.h"
#include "data/game_dir.h"
#include "editor/centre_title.h"
#include "editor/editor_state.h"
#include "editor/form.h"
#include "host/host.h"

namespace {

// The longest name the screen lets the sysop type for line 2.
constexpr size_t bbsNameLength = 25;

}  // namespace

void createConfig() {
  writeGameFileAtomic(configFileName, encodeDoorConfig({.sysopName = "",
                                                        .bbsName = bbsName().substr(0, bbsNameLength),
                                                        .bulletinName = newConfigBulletinName}));
}

void systemConfiguration(bool newInstallation) {
  clearScreen();
  centreTitle("System Configuration");
  if (newInstallation) {
    textColor(colour::lightMagenta);
    centreTitle("(New Installation)");
    textColor(colour::lightCyan);
  }
  DoorConfig config = readDoorConfig();  // a file the sysop deleted meanwhile reads as empty lines
  writeLine();
  runForm({textField("1. Sysop Name ......... :", '1', 25, config.sysopName),
           textField("2. BBS Name ........... :", '2', static_cast<int>(bbsNameLength), config.bbsName),
           textField("3. VH Scores File Name  :", '3', 12, config.bulletinName)});
  writeGameFileAtomic(configFileName, encodeDoorConfig(config));
  editor->menuCursor = 1;
}
