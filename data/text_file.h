// The game's text files read a line at a time: lines end in CR LF, though a sysop's editor may
// have left LF alone (base/text_lines.h splits a text read whole).
#pragma once
#include <string>
#include <string_view>

#include "data/game_dir.h"

// The longest line a reader gives; the rest of a longer line is skipped (no text the game shows
// comes near it, and a file without line ends must not fill the memory).
constexpr size_t longestTextLine = 4096;

// A text file read line by line, a piece at a time, so that a file of any size costs no more than
// a piece and a line.
struct TextFileReader {
  GameFileReader file;
  std::string_view piece;
  size_t at = 0;
  bool ended = false;
  // Runs before each piece is read: a viewer's look at the carrier, so that a hang-up or a
  // terminate signal ends the call even in a file of one endless line, which is read to its end.
  void (*beforePiece)() = nullptr;
};
// False when the file does not exist; any other failure is fatal (game_dir.h).
bool openTextFile(std::string_view name, TextFileReader& reader);
// The next line, its line end taken off; false at the end of the file.
bool readTextLine(TextFileReader& reader, std::string& line);

