// VEKHOLD.CFG, the five-line configuration the editor writes: the sysop's name, the BBS's name,
// two empty lines and the score bulletin's file name. The door needs it to exist and reads only
// the bulletin's name.
#pragma once
#include <string>
#include <string_view>

#include "data/file_names.h"


struct DoorConfig {
  std::string sysopName;
  std::string bbsName;
  std::string bulletinName;
};

// The score bulletin's name as the file gives it: the last line when there are at least five,
// else empty (data/score_bulletin.h says whether the door may write there). Only the file's last
// lines are read; `beforePiece` runs before each piece, as GameFileReader's.
std::string configuredBulletinName(void (*beforePiece)() = nullptr);
// The file's first five lines (data/text_file.h), as the editor shows them; lines the file lacks,
// or a missing file, read as empty.
DoorConfig readDoorConfig();
bool validDosFileName(std::string_view name);

std::string encodeDoorConfig(const DoorConfig& config);
