// The game directory, where every data file lives. Names are matched without regard to letter
// case, so a file the sysop copied in as "scores.vek" is the game's "Scores.Vek"; a file the game
// creates gets the spelling the game gives it. Every rewrite is atomic: the new content goes to a
// temporary file that is synced and then renamed over the old one, so a crash or a hang-up at
// any moment leaves either the old or the new content.
//
// A failure no caller handles ends the program through fatalFileError: the report is drawn on
// the screen and appended to Error.log (never to stderr, which may be the caller's terminal).
#pragma once
#include <string>
#include <string_view>
#include <vector>

void setGameDirectory(const std::string& directory);
const std::string& gameDirectory();

// The path of the directory's entry matching `name` without regard to case, or the path the
// game would create it under when there is none.
std::string gameFilePath(std::string_view name);
bool gameFileExists(std::string_view name);
// Whether the file can be opened for reading (false for a missing one, and for any failure).
bool gameFileOpens(std::string_view name);

// False when the file does not exist; any other failure is fatal.
bool readGameFile(std::string_view name, std::string& contents);
void writeGameFileAtomic(std::string_view name, std::string_view contents);
// The same rewrite with the game's own work file as the new copy (Messages.Vek through Swap.Vek);
// a copy that a rewrite cut short left behind is overwritten by the next.
void writeGameFileThrough(std::string_view name, std::string_view workName, std::string_view contents);
// Appends in one piece: when the write fails part-way (a full disk) the file is cut back to what
// it held, so a record or a news item is there whole or not at all.
void appendGameFile(std::string_view name, std::string_view text);
void removeGameFile(std::string_view name);  // a missing file is not an error
// The longest name writeGameFileAtomic can save under: the file system's limit, less what the
// name of its temporary copy adds.
size_t longestGameFileName();

// Removes the temporary copies saves that were cut short left behind. Only while holding the
// in-use lock: then no other process can be saving.
void removeLeftoverCopies();

// Ends the program with ioErrorExitCode; `what` says what failed ("cannot write"), errno why.
[[noreturn]] void fatalFileError(std::string_view name, std::string_view what);
[[noreturn]] void fatalMissingFile(std::string_view name);
// A file whose content is not what the game writes: the program ends and the file is left as it
// is for the sysop.
[[noreturn]] void fatalDamagedFile(std::string_view name, std::string_view problem);
void requireFileSize(std::string_view name, size_t size, size_t expected, std::string_view layout);
void requireWholeRecords(std::string_view name, size_t size, size_t recordSize);

// The records of a file of fixed-size records, which must exist and hold whole records only.
std::vector<std::string> readRecordFile(std::string_view name, size_t recordSize);

// Who reports a fatal error: the programs install one that draws it and logs it.
void installFatalReporter(void (*report)(const std::string& message));
