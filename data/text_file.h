// The game's text files read a line at a time: lines end in CR LF, though a sysop's editor may
// have left LF alone (base/text_lines.h splits a text read whole).
#pragma once
#include <string>
#include <string_view>

#include "data/game_dir.h"

// The longest line a reader gives (no text the game shows comes near it, and a file without line
// ends must not fill the memory). What becomes of the rest of a longer line is the reader's choice.
constexpr size_t longestTextLine = 4096;

// A text file read line by line, a piece at a time, so that a file of any size costs no more than
// a piece and a line.
struct TextFileReader {
  GameFileReader file;  // its beforePiece lets a viewer listen while it reads
  // What becomes of a line longer than longestTextLine: the rest is skipped, for the readers that
  // look a line up (it is then read to its end, however far that is), or it is given as further
  // lines of that length, for the viewers, which thus read no further than the screen shows.
  enum class LongLines { cut, split } longLines = LongLines::cut;
  std::string_view piece;
  size_t at = 0;
  bool ended = false;
  bool carriedReturn = false;  // a split line's next line starts with a CR the last one could not end with
};
// False when the file does not exist; any other failure is fatal (game_dir.h).
bool openTextFile(std::string_view name, TextFileReader& reader);
// Back to the first line, for another reading of the file.
void rewindTextFile(TextFileReader& reader);
// The next line, its line end taken off; false at the end of the file.
bool readTextLine(TextFileReader& reader, std::string& line);

// The end of a text file as the reader above (cutting long lines) would give it: its last line,
// and how many lines it holds, counted up to `enough`. It is read backwards from its end, so that
// only the last lines cost anything, whatever comes before them.
struct TextFileEnd {
  std::string lastLine;
  size_t lines = 0;  // at most `enough`
};
// False when the file does not exist; any other failure is fatal. `beforePiece` as the reader's.
bool readTextFileEnd(std::string_view name, size_t enough, TextFileEnd& end, void (*beforePiece)() = nullptr);
