// The game directory, where every data file lives. Names are matched without regard to letter
// case, so a file the sysop copied in as "scores.vek" is the game's "Scores.Vek"; a file the game
// creates gets the spelling the game gives it. Every rewrite is atomic: the new content goes to a
// temporary file that is synced and then renamed over the old one, so a crash or a hang-up at
// any moment leaves either the old or the new content. Files that must change together are
// staged and committed as one (StagedFiles below).
//
// A game file is a plain file or nothing: whatever else stands in its place (a directory, a FIFO,
// a device, a link to one of those or a link that leads nowhere) stops the program, whether the
// file was to be read, rewritten, appended to or removed, and is left as it is for the sysop;
// only a missing file is ever made. A link to a plain file is read through but never written
// through: a rewrite replaces the link itself, and an append to it rewrites the file in its place.
// A file of any size is read a piece at a time, in memory of a piece's size; only a file whose
// format bounds its size is read whole, and one past that bound is too large, not damaged.
//
// A failure no caller handles ends the program through fatalFileError: the report is drawn on
// the screen and appended to Error.log (never to stderr, which may be the caller's terminal).
#pragma once
#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

void setGameDirectory(const std::string& directory);
const std::string& gameDirectory();

// The path of the directory's entry matching `name` without regard to case, or the path the
// game would create it under when there is none.
std::string gameFilePath(std::string_view name);
// Whether it is there as a regular file (through a link to one, too); false when nothing is there.
// Anything else in its place stops the program (fatalDamagedFile).
bool gameFileExists(std::string_view name);
// The same check alone, before a file is made or done without.
void requireGameFileOrNothing(std::string_view name);
enum class FileOpens { yes, missing, unreadable };
// Whether the file can be opened for reading: missing, or there but not readable (no permission,
// not a regular file).
FileOpens gameFileOpens(std::string_view name);

// The whole of a file whose format holds at most `limit` bytes. False when the file does not
// exist; any other failure is fatal, and so is a larger file (fatalFileTooLarge).
bool readGameFile(std::string_view name, std::string& contents, size_t limit);
// The whole of a file that must hold exactly `size` bytes (one record, a table of records): one of
// another size is damaged (requireFileSize, with `layout` naming what belongs there) and is not
// read. False when the file does not exist; any other failure is fatal.
bool readGameFileOfSize(std::string_view name, std::string& contents, size_t size, std::string_view layout);
void writeGameFileAtomic(std::string_view name, std::string_view contents);
// Whether the file is a regular one holding exactly `contents`; false on any failure, which the
// save that follows then meets and reports.
bool gameFileHolds(std::string_view name, std::string_view contents);
// The same as writeGameFileAtomic, unless the file already holds exactly these bytes: a file the game writes again and
// again unchanged (the score bulletin at every rankings display) costs a read, not a save.
void writeGameFileUnlessSame(std::string_view name, std::string_view contents);
// Appends in one piece: when the write fails part-way (a full disk) the file is cut back to what
// it held, so a record or a news item is there whole or not at all.
void appendGameFile(std::string_view name, std::string_view text);
// The same for one record of a file of `recordSize`-byte records, which must hold whole records.
void appendGameRecord(std::string_view name, std::string_view record, size_t recordSize);
void removeGameFile(std::string_view name);  // a missing file is not an error
// The longest name writeGameFileAtomic can save under: the file system's limit, less what the
// name of its temporary copy adds.
size_t longestGameFileName();

// A file read a piece at a time. Closes its file when it goes.
struct GameFileReader {
  std::string name;
  int fd = -1;
  off_t size = 0;  // when it was opened
  std::unique_ptr<char[]> buffer;  // the pieces are read into it
  size_t bufferSize = 0;
  // Runs before each piece is read: a reader the caller waits for looks at his keys and the
  // carrier there, so that a hang-up ends the call whatever the file's size. Saves never listen:
  // what they copy is written whole.
  void (*beforePiece)() = nullptr;
  GameFileReader() = default;
  GameFileReader(const GameFileReader&) = delete;
  GameFileReader& operator=(const GameFileReader&) = delete;
  ~GameFileReader();
};
// False when the file does not exist; any other failure is fatal.
bool openGameFileReader(std::string_view name, GameFileReader& reader);
// The next piece, at most `most` bytes, valid until the next read; false at the end of the file.
bool readGamePiece(GameFileReader& reader, std::string_view& piece, size_t most = 65536);
// The pieces read from here on start `offset` bytes into the file.
void moveGameFileReader(GameFileReader& reader, off_t offset);
// Reads `size` bytes at `offset` into `into`, wherever the pieces are; the file must hold them
// (one cut short meanwhile fails to read). `beforePiece` runs first, as before a piece.
void readGameFileAt(GameFileReader& reader, char* into, size_t size, off_t offset);

// A file of fixed-size records read record by record.
struct RecordFileReader {
  GameFileReader file;
  size_t recordSize = 0;
  std::string piece;
  size_t at = 0;
};
// False when the file does not exist; any other failure is fatal.
bool openRecordFile(std::string_view name, size_t recordSize, RecordFileReader& reader);
// The same for a file that must be there and hold whole records only, which its size tells at
// once: a missing or damaged file ends the program.
void openWholeRecordFile(std::string_view name, size_t recordSize, RecordFileReader& reader);
// The next record, valid until the next call; false at the end. A part of a record at the end
// makes the file damaged.
bool nextRecord(RecordFileReader& reader, std::string_view& record);

// New contents for several files that must change together (the climber table with the game
// state, the day's changes of the maintenance). Each is written under a temporary name first;
// the commit then lists them in a commit file and renames them into place. A run cut short
// before the list is whole changed nothing (its copies are removed at the next start); one cut
// short after it is finished by the next run that takes the in-use lock.
struct StagedFile {
  std::string name;       // as the game spells it
  std::string temporary;  // full path of the new content
  int fd = -1;            // open while it is being written piece by piece
};
struct StagedFiles {
  std::vector<StagedFile> files;
  StagedFiles() = default;
  StagedFiles(const StagedFiles&) = delete;
  StagedFiles& operator=(const StagedFiles&) = delete;
  ~StagedFiles();  // removes what was staged and never committed
};
void stageGameFile(StagedFiles& staged, std::string_view name, std::string_view contents);
// A file written in pieces: stage it, add to it, then commit.
StagedFile& beginStagedFile(StagedFiles& staged, std::string_view name);
// The same with the game's own work file as the new copy (Messages.Vek through Swap.Vek); a copy
// that a rewrite cut short left behind is overwritten by the next.
StagedFile& beginStagedFileThrough(StagedFiles& staged, std::string_view name, std::string_view workName);
void addToStagedFile(StagedFile& file, std::string_view bytes);
void commitStagedFiles(StagedFiles& staged);
// Copies a file of fixed-size records into its staged copy a piece at a time, `change` seeing
// each piece as it goes (whole records, the first of them record number `first`) and free to
// rewrite their bytes. The file must exist and hold whole records only.
void copyRecordFile(StagedFile& copy, size_t recordSize,
                    const std::function<void(size_t first, std::span<char> records)>& change);
// Finishes a commit that a kill or a crash cut short. Only while holding the in-use lock.
void finishInterruptedCommit();

// Removes the temporary copies saves that were cut short left behind. Only while holding the
// in-use lock: then no other process can be saving.
void removeLeftoverCopies();

// Cuts a trailing part of a record (what a kill in the middle of an append leaves) off a file of
// `recordSize`-byte records; the size of the part cut off, 0 when the file ends in a whole record.
size_t cutPartialRecord(std::string_view name, size_t recordSize);
// The size of a file that must exist and be a regular file.
off_t gameFileSize(std::string_view name);

// Whether a failure's errno means there is no room to write: a full disk, a quota, or a file-size
// limit, which the sysop mends the same way and the report calls the same.
bool diskIsFull(int error);
// Ends the program with ioErrorExitCode; `what` says what failed ("cannot write"), errno why.
[[noreturn]] void fatalFileError(std::string_view name, std::string_view what);
[[noreturn]] void fatalMissingFile(std::string_view name);
// A file whose content is not what the game writes: the program ends and the file is left as it
// is for the sysop.
[[noreturn]] void fatalDamagedFile(std::string_view name, std::string_view problem);
// A file larger than its format allows: the program ends, naming the size and the bound, and the
// file is left as it is for the sysop.
[[noreturn]] void fatalFileTooLarge(std::string_view name, uint64_t size, uint64_t limit);
void requireFileSize(std::string_view name, size_t size, size_t expected, std::string_view layout);
void requireWholeRecords(std::string_view name, size_t size, size_t recordSize);

// Who reports a fatal error: the programs install one that draws it and logs it. A descriptor is
// kept in reserve from here on and given up for the report, so that even a process out of
// descriptors can append the report to Error.log.
void installFatalReporter(void (*report)(const std::string& message));
