#include "data/game_dir.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

#include "base/text_lines.h"
#include "host/fd_io.h"
#include "host/program_end.h"

namespace {

// The file layer's seam: where the game's files are (a test gives a temporary directory) and who
// reports a failure, which the program installs.
std::string directory = ".";
void (*reporter)(const std::string&) = nullptr;
bool reporting = false;
// A descriptor held back for the report: when what failed is that the process has no descriptor
// left, it is given up so that Error.log can still be opened.
int reportReserve = -1;

// The list of a commit in progress (StagedFiles); a leading dot keeps it out of the sysop's way.
constexpr const char* commitListName = ".Commit.Vek";

// The renames made lasting. Not every file system can sync a directory (the rename itself is
// atomic all the same), but one that tries and fails is failing.
void syncDirectory() {
  if (!syncDirectoryAt(directory)) fatalFileError("the game directory", "cannot write");
}

// A report that fails in turn (Error.log itself unwritable) must not report again.
void report(const std::string& message) {
  if (!reporter || reporting) return;
  reporting = true;
  if (reportReserve >= 0) close(reportReserve);
  reportReserve = -1;
  try {
    reporter(message);
  } catch (const ProgramEnd&) {
  }
  reporting = false;
}

std::string baseName(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

[[noreturn]] void failWith(std::string_view name, std::string_view what, int error) {
  errno = error;
  fatalFileError(name, what);
}

[[noreturn]] void failClosing(int fd, std::string_view name, std::string_view what) {
  int saved = errno;
  close(fd);
  failWith(name, what, saved);
}

// The report of a file that is there but is no plain file, naming what stands in its place.
[[noreturn]] void notRegular(std::string_view name) {
  std::string what = lookAtPath(gameFilePath(name)).what;
  fatalDamagedFile(name, "it is not a regular file" + (what.empty() ? "" : " but " + what));
}

// Opens a file for reading when it is a regular file, through a link too; false when nothing is
// there. Anything else (a FIFO or a device, which is never waited for, a link that leads nowhere)
// stops the program.
bool openRegular(std::string_view name, int& fd, off_t* size = nullptr) {
  fd = open(gameFilePath(name).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno != ENOENT) fatalFileError(name, "cannot open");
    requireGameFileOrNothing(name);
    return false;
  }
  struct stat info {};
  if (fstat(fd, &info) != 0) failClosing(fd, name, "cannot open");
  if (!S_ISREG(info.st_mode)) {
    close(fd);
    fd = -1;
    notRegular(name);
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  if (size) *size = info.st_size;
  return true;
}

// The name of the temporary copy a save writes first, beside the file it replaces.
std::string temporaryName(const std::string& base) { return "." + base + "." + std::to_string(getpid()) + ".new"; }

// A new temporary file; one of the same name left by an earlier process of this id goes first.
int createTemporary(std::string_view name, const std::string& temporary) {
  int fd = openForChange(temporary, O_WRONLY | O_CREAT | O_EXCL);
  if (fd < 0 && errno == EEXIST && unlinkFile(temporary)) fd = openForChange(temporary, O_WRONLY | O_CREAT | O_EXCL);
  if (fd < 0) fatalFileError(name, "cannot create a new copy of");
  return fd;
}

void discard(StagedFile& file) {
  if (file.fd >= 0) close(file.fd);
  file.fd = -1;
  if (!file.temporary.empty()) unlink(file.temporary.c_str());
}

void closeStaged(StagedFile& file) {
  if (!syncFile(file.fd)) {
    int saved = errno;
    discard(file);
    failWith(file.name, "cannot write", saved);
  }
  int closed = close(file.fd);
  file.fd = -1;
  if (closed != 0) failWith(file.name, "cannot write", errno);
}

void putInPlace(const StagedFile& file) {
  if (!renameFile(file.temporary, gameFilePath(file.name))) fatalFileError(file.name, "cannot replace");
}

// A staged file whose new content is written at `temporary`.
StagedFile& stageAt(StagedFiles& staged, std::string_view name, const std::string& temporary) {
  StagedFile file{std::string(name), temporary, -1};
  file.fd = createTemporary(name, file.temporary);
  staged.files.push_back(std::move(file));
  return staged.files.back();
}

// A link in the place of a file the game appends to: the file it leads to is copied into its place
// (an empty file when it leads nowhere), so that the append goes to the game's own file.
void replaceLinkWithCopy(std::string_view name) {
  GameFileReader reader;
  if (!openGameFileReader(name, reader)) {
    writeGameFileAtomic(name, "");
    return;
  }
  StagedFiles staged;
  StagedFile& copy = beginStagedFile(staged, name);
  std::string_view piece;
  while (readGamePiece(reader, piece)) addToStagedFile(copy, piece);
  commitStagedFiles(staged);
}

// Opens an existing file to append to, never through a link; -1 when it is missing.
int openToAppend(std::string_view name) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    int fd = openForChange(gameFilePath(name), O_WRONLY | O_APPEND | O_NONBLOCK);
    if (fd < 0 && errno == ENOENT) return -1;
    if (fd < 0 && errno == ELOOP) {
      replaceLinkWithCopy(name);
      continue;
    }
    if (fd < 0) fatalFileError(name, "cannot open");
    struct stat info {};
    if (fstat(fd, &info) != 0) failClosing(fd, name, "cannot open");
    if (!S_ISREG(info.st_mode)) {
      close(fd);
      notRegular(name);
    }
    return fd;
  }
  failWith(name, "cannot open", ELOOP);
}

void appendWhole(std::string_view name, std::string_view text, size_t recordSize) {
  requireGameFileOrNothing(name);
  int fd = openToAppend(name);
  if (fd < 0) {
    writeGameFileAtomic(name, text);
    return;
  }
  struct stat before {};
  if (fstat(fd, &before) != 0) failClosing(fd, name, "cannot append to");
  if (recordSize && before.st_size % static_cast<off_t>(recordSize) != 0) {
    close(fd);
    requireWholeRecords(name, static_cast<size_t>(before.st_size), recordSize);
  }
  if (!writeAllTo(fd, text) || !syncFile(fd)) {
    int saved = errno;
    if (!truncateFile(fd, before.st_size)) {
      // Nothing more can be done: the report below names the file.
    }
    close(fd);
    failWith(name, "cannot append to", saved);
  }
  if (close(fd) != 0) fatalFileError(name, "cannot close");
}

bool plainName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

}  // namespace

void setGameDirectory(const std::string& d) { directory = d.empty() ? "." : d; }
const std::string& gameDirectory() { return directory; }

std::string gameFilePath(std::string_view name) {
  std::string wanted(name);
  // The spelling the game gives a file is the one it mostly has: one look, not a scan.
  struct stat exact {};
  if (lstat((directory + "/" + wanted).c_str(), &exact) == 0) return directory + "/" + wanted;
  if (DIR* dir = opendir(directory.c_str())) {
    while (dirent* entry = readdir(dir)) {
      if (strcasecmp(entry->d_name, wanted.c_str()) == 0) {
        wanted = entry->d_name;
        break;
      }
    }
    closedir(dir);
  }
  return directory + "/" + wanted;
}

bool gameFileExists(std::string_view name) {
  switch (lookAtPath(gameFilePath(name)).kind) {
    case PathEntry::Kind::none: return false;
    case PathEntry::Kind::plainFile: return true;
    default: notRegular(name);
  }
}

void requireGameFileOrNothing(std::string_view name) { gameFileExists(name); }

FileOpens gameFileOpens(std::string_view name) {
  std::string path = gameFilePath(name);
  int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    struct stat info {};
    return errno == ENOENT && lstat(path.c_str(), &info) != 0 ? FileOpens::missing : FileOpens::unreadable;
  }
  struct stat info {};
  bool regular = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  close(fd);
  return regular ? FileOpens::yes : FileOpens::unreadable;
}

namespace {

// Reads an open file to its end, or until it holds more than `limit` bytes, and closes it.
void readToTheEnd(int fd, std::string_view name, std::string& contents, size_t limit) {
  char buffer[65536];
  while (contents.size() <= limit) {
    ssize_t n = read(fd, buffer, std::min(sizeof buffer, limit + 1 - contents.size()));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) failClosing(fd, name, "cannot read");
    if (n == 0) break;
    contents.append(buffer, static_cast<size_t>(n));
  }
  close(fd);
}

}  // namespace

bool readGameFile(std::string_view name, std::string& contents, size_t limit) {
  contents.clear();
  int fd = -1;
  off_t size = 0;
  if (!openRegular(name, fd, &size)) return false;
  if (static_cast<uint64_t>(size) > limit) {
    close(fd);
    fatalFileTooLarge(name, static_cast<uint64_t>(size), limit);
  }
  contents.reserve(static_cast<size_t>(size));
  readToTheEnd(fd, name, contents, limit);
  if (contents.size() > limit) fatalFileTooLarge(name, contents.size(), limit);  // it grew meanwhile
  return true;
}

bool readGameFileOfSize(std::string_view name, std::string& contents, size_t size, std::string_view layout) {
  contents.clear();
  int fd = -1;
  off_t found = 0;
  if (!openRegular(name, fd, &found)) return false;
  if (static_cast<uint64_t>(found) != size) {
    close(fd);
    requireFileSize(name, static_cast<uint64_t>(found), size, layout);
  }
  contents.reserve(size);
  readToTheEnd(fd, name, contents, size);
  requireFileSize(name, contents.size(), size, layout);  // it changed meanwhile
  return true;
}

void writeGameFileAtomic(std::string_view name, std::string_view contents) {
  StagedFiles staged;
  stageGameFile(staged, name, contents);
  commitStagedFiles(staged);
}

bool gameFileHolds(std::string_view name, std::string_view contents) {
  int fd = open(gameFilePath(name).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  bool same = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && static_cast<size_t>(info.st_size) == contents.size();
  char buffer[4096];
  for (size_t at = 0; same && at < contents.size();) {
    ssize_t n = read(fd, buffer, std::min(sizeof buffer, contents.size() - at));
    if (n < 0 && errno == EINTR) continue;
    same = n > 0 && contents.substr(at, static_cast<size_t>(n)) == std::string_view(buffer, static_cast<size_t>(n));
    at += n > 0 ? static_cast<size_t>(n) : 0;
  }
  close(fd);
  return same;
}

void writeGameFileUnlessSame(std::string_view name, std::string_view contents) {
  if (!gameFileHolds(name, contents)) writeGameFileAtomic(name, contents);
}

size_t longestGameFileName() {
  long limit = pathconf(directory.c_str(), _PC_NAME_MAX);
  if (limit <= 0) limit = NAME_MAX;
  return static_cast<size_t>(limit) - temporaryName("").size();
}

void appendGameFile(std::string_view name, std::string_view text) { appendWhole(name, text, 0); }

void appendGameRecord(std::string_view name, std::string_view record, size_t recordSize) {
  if (!gameFileExists(name)) fatalMissingFile(name);
  appendWhole(name, record, recordSize);
}

void removeGameFile(std::string_view name) {
  requireGameFileOrNothing(name);
  if (!unlinkFile(gameFilePath(name)) && errno != ENOENT) fatalFileError(name, "cannot delete");
}

GameFileReader::~GameFileReader() {
  if (fd >= 0) close(fd);
}

bool openGameFileReader(std::string_view name, GameFileReader& reader) {
  if (reader.fd >= 0) close(reader.fd);
  reader.fd = -1;
  reader.name = std::string(name);
  return openRegular(name, reader.fd, &reader.size);
}

bool readGamePiece(GameFileReader& reader, std::string_view& piece, size_t most) {
  if (reader.bufferSize < most) {
    reader.buffer.reset(new char[most]);  // left as it is: the reads only overwrite it
    reader.bufferSize = most;
  }
  if (reader.beforePiece) reader.beforePiece();
  ssize_t n;
  do n = read(reader.fd, reader.buffer.get(), most);
  while (n < 0 && errno == EINTR);
  if (n < 0) fatalFileError(reader.name, "cannot read");
  piece = std::string_view(reader.buffer.get(), static_cast<size_t>(n));
  return n > 0;
}

void moveGameFileReader(GameFileReader& reader, off_t offset) {
  if (lseek(reader.fd, offset, SEEK_SET) < 0) fatalFileError(reader.name, "cannot read");
}

void readGameFileAt(GameFileReader& reader, char* into, size_t size, off_t offset) {
  if (reader.beforePiece) reader.beforePiece();
  size_t done = 0;
  while (done < size) {
    ssize_t n = pread(reader.fd, into + done, size - done, offset + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;  // cut short while it was read
      fatalFileError(reader.name, "cannot read");
    }
    done += static_cast<size_t>(n);
  }
}

bool openRecordFile(std::string_view name, size_t recordSize, RecordFileReader& reader) {
  reader.recordSize = recordSize;
  reader.piece.clear();
  reader.at = 0;
  return openGameFileReader(name, reader.file);
}

void openWholeRecordFile(std::string_view name, size_t recordSize, RecordFileReader& reader) {
  if (!openRecordFile(name, recordSize, reader)) fatalMissingFile(name);
  requireWholeRecords(name, static_cast<size_t>(reader.file.size), recordSize);
}

bool nextRecord(RecordFileReader& reader, std::string_view& record) {
  const size_t size = reader.recordSize;
  if (reader.piece.size() - reader.at < size) {
    reader.piece.erase(0, reader.at);
    reader.at = 0;
    std::string_view more;
    const size_t piece = (65536 / size + 1) * size;  // whole records, about 64 KB of them
    while (reader.piece.size() < size && readGamePiece(reader.file, more, piece - reader.piece.size()))
      reader.piece += more;
    if (reader.piece.empty()) return false;
    if (reader.piece.size() < size)
      fatalDamagedFile(reader.file.name, "it ends in part of a " + std::to_string(size) + "-byte record");
  }
  record = std::string_view(reader.piece).substr(reader.at, size);
  reader.at += size;
  return true;
}

StagedFiles::~StagedFiles() {
  for (StagedFile& file : files) discard(file);
}

StagedFile& beginStagedFile(StagedFiles& staged, std::string_view name) {
  requireGameFileOrNothing(name);
  return stageAt(staged, name, directory + "/" + temporaryName(baseName(gameFilePath(name))));
}

StagedFile& beginStagedFileThrough(StagedFiles& staged, std::string_view name, std::string_view workName) {
  requireGameFileOrNothing(name);
  requireGameFileOrNothing(workName);
  return stageAt(staged, name, gameFilePath(workName));
}

void addToStagedFile(StagedFile& file, std::string_view bytes) {
  if (writeAllTo(file.fd, bytes)) return;
  int saved = errno;
  discard(file);
  failWith(file.name, "cannot write", saved);
}

void stageGameFile(StagedFiles& staged, std::string_view name, std::string_view contents) {
  addToStagedFile(beginStagedFile(staged, name), contents);
}

void copyRecordFile(StagedFile& copy, size_t recordSize,
                    const std::function<void(size_t first, std::span<char> records)>& change) {
  GameFileReader reader;
  if (!openGameFileReader(copy.name, reader)) fatalMissingFile(copy.name);
  requireWholeRecords(copy.name, static_cast<uint64_t>(reader.size), recordSize);
  const size_t most = (65536 / recordSize + 1) * recordSize;  // whole records, about 64 KB of them
  std::string records;
  records.reserve(most);
  size_t first = 0;
  for (bool more = true; more;) {
    std::string_view piece;
    more = readGamePiece(reader, piece, most - records.size());
    records.append(piece);
    if (more && records.size() < most) continue;
    size_t whole = records.size() - records.size() % recordSize;
    if (!more && whole != records.size())
      fatalDamagedFile(copy.name, "it ends in part of a " + std::to_string(recordSize) + "-byte record");
    change(first, std::span<char>(records.data(), whole));
    addToStagedFile(copy, std::string_view(records.data(), whole));
    first += whole / recordSize;
    records.erase(0, whole);
  }
}

void commitStagedFiles(StagedFiles& staged) {
  // All on their way to the disk at once, before each is waited for.
  for (StagedFile& file : staged.files) startWriteback(file.fd);
  for (StagedFile& file : staged.files) closeStaged(file);
  std::vector<StagedFile> files = std::move(staged.files);
  staged.files.clear();
  if (files.size() > 1) {
    std::string list;
    for (const StagedFile& file : files)
      list += baseName(file.temporary) + "\t" + baseName(gameFilePath(file.name)) + "\r\n";
    // From here on the copies belong to the list: a failure leaves them for the next run.
    writeGameFileAtomic(commitListName, list);
  }
  for (const StagedFile& file : files) putInPlace(file);
  syncDirectory();
  if (files.size() > 1) removeGameFile(commitListName);
}

void finishInterruptedCommit() {
  std::string list;
  if (!readGameFile(commitListName, list, 65536)) return;
  for (const std::string& line : textLines(list)) {
    size_t tab = line.find('\t');
    if (tab == std::string::npos) continue;
    std::string temporary = line.substr(0, tab), target = line.substr(tab + 1);
    if (!plainName(temporary) || !plainName(target)) continue;
    struct stat info {};
    if (lstat((directory + "/" + temporary).c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    if (!renameFile(directory + "/" + temporary, directory + "/" + target)) fatalFileError(target, "cannot replace");
  }
  syncDirectory();
  removeGameFile(commitListName);
}

void removeLeftoverCopies() {
  DIR* dir = opendir(directory.c_str());
  if (!dir) return;
  std::vector<std::string> leftovers;
  while (dirent* entry = readdir(dir)) {
    std::string name = entry->d_name;
    bool copy = name.size() > 5 && name[0] == '.' && name.compare(name.size() - 4, 4, ".new") == 0;
    if (copy) leftovers.push_back(name);
  }
  closedir(dir);
  for (const std::string& name : leftovers) unlinkFile(directory + "/" + name);
}

size_t cutPartialRecord(std::string_view name, size_t recordSize) {
  size_t size = static_cast<size_t>(gameFileSize(name));
  size_t partial = size % recordSize;
  if (partial == 0) return 0;
  int fd = openToAppend(name);
  if (fd < 0) fatalMissingFile(name);
  if (!truncateFile(fd, static_cast<off_t>(size - partial)) || !syncFile(fd)) failClosing(fd, name, "cannot cut");
  close(fd);
  return partial;
}

off_t gameFileSize(std::string_view name) {
  if (!gameFileExists(name)) fatalMissingFile(name);
  struct stat info {};
  if (stat(gameFilePath(name).c_str(), &info) != 0) fatalFileError(name, "cannot open");
  if (!S_ISREG(info.st_mode)) notRegular(name);
  return info.st_size;
}

void fatalMissingFile(std::string_view name) { failWith(name, "cannot open", ENOENT); }

void fatalDamagedFile(std::string_view name, std::string_view problem) {
  std::string message = std::string(name) + " is damaged: " + std::string(problem) +
                        " (the file is left as it is)";
  report(message);
  endProgram(ioErrorExitCode);
}

void fatalFileTooLarge(std::string_view name, uint64_t size, uint64_t limit) {
  report(std::string(name) + " is too large: it holds " + std::to_string(size) + " bytes, more than the " +
         std::to_string(limit) + " its format allows (the file is left as it is)");
  endProgram(ioErrorExitCode);
}

void requireFileSize(std::string_view name, size_t size, size_t expected, std::string_view layout) {
  if (size != expected)
    fatalDamagedFile(name, "it holds " + std::to_string(size) + " bytes where " + std::string(layout) + " (" +
                               std::to_string(expected) + " bytes) belong");
}

void requireWholeRecords(std::string_view name, size_t size, size_t recordSize) {
  if (size % recordSize != 0)
    fatalDamagedFile(name, "its " + std::to_string(size) + " bytes are not a whole number of " +
                               std::to_string(recordSize) + "-byte records");
}

void installFatalReporter(void (*report)(const std::string&)) {
  reporter = report;
  if (reportReserve >= 0) close(reportReserve);
  reportReserve = open("/dev/null", O_RDONLY | O_CLOEXEC);
}

bool diskIsFull(int error) { return error == ENOSPC || error == EDQUOT || error == EFBIG; }

void fatalFileError(std::string_view name, std::string_view what) {
  int error = errno;
  std::string why = diskIsFull(error) ? "the disk is full" : std::strerror(error);
  report(std::string(what) + " " + std::string(name) + ": " + why);
  endProgram(ioErrorExitCode);
}
