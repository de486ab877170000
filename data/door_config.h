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

// The last line when the file has at least five and it is a valid DOS file name, else
// "VH-Score.Txt". A name of one of the game's own files is not taken either.
std::string scoreBulletinName();
bool validDosFileName(std::string_view name);

std::string encodeDoorConfig(const DoorConfig& config);
// The lines as the game reads them (missing lines empty).
DoorConfig decodeDoorConfig(std::string_view text);
