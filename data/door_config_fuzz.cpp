// Any text as VEKHOLD.CFG: its lines are read as the editor wrote them or as empty; the score
// bulletin's name is one the door may write, or the default, or none at all.
#include "data/door_config.h"
#include "data/file_names.h"
#include "data/score_bulletin.h"
#include "host/host.h"
#include "testing/fuzz_target.h"
#include "testing/fuzz_world.h"

VEKHOLD_FUZZ_TARGET(door_config) {
  std::string text(reinterpret_cast<const char*>(data), size);
  writeFuzzFile(configFileName, text);
  DoorConfig config = readDoorConfig();
  writeFuzzFile(configFileName, encodeDoorConfig(config));
  DoorConfig again = readDoorConfig();
  fuzzCheck(again.sysopName == config.sysopName && again.bbsName == config.bbsName &&
                again.bulletinName == config.bulletinName,
            "configuration", "a configuration that does not read back as itself");
  writeFuzzFile(configFileName, text);
  removeGameFile(errorLogName);  // each input's fallback notes its own line
  HostState host;
  std::optional<std::string> name;
  fuzzCheck(runToProgramEnd([&] { name = scoreBulletinName(); }), "configuration", "naming the bulletin ended the program");
  if (name) {
    fuzzCheck(*name == defaultBulletinName || (*name == configuredBulletinName() && bulletinRefusal(*name).empty()),
              "configuration", "a bulletin name the door may not write");
    fuzzCheck(name->find('/') == std::string::npos && !namesGameFile(*name), "configuration",
              "a bulletin name outside the game's plain files");
  }
  return 0;
}
