#include "data/game_dir.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <vector>

#include "host/fd_io.h"
#include "host/program_end.h"

namespace {

// The file layer's seam: where the game's files are (a test gives a temporary directory) and who
// reports a failure, which the program installs.
std::string directory = ".";
void (*reporter)(const std::string&) = nullptr;
bool reporting = false;

void syncDirectory() {
  int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);  // not every file system can; the rename itself is still atomic
  close(fd);
}

// A report that fails in turn (Error.log itself unwritable) must not report again.
void report(const std::string& message) {
  if (!reporter || reporting) return;
  reporting = true;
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

// The name of the temporary copy a save writes first, beside the file it replaces.
std::string temporaryName(const std::string& base) { return "." + base + "." + std::to_string(getpid()) + ".new"; }

// Writes the new content to `copy`, syncs it and renames it over `target`: the file holds its old
// content or the new one whatever happens meanwhile, and the copy is gone once it is in place.
void replaceGameFile(std::string_view name, const std::string& target, const std::string& copy,
                     std::string_view contents) {
  int fd = open(copy.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0664);
  if (fd < 0) fatalFileError(name, "cannot create a new copy of");
  if (!writeAllTo(fd, contents) || fsync(fd) != 0) {
    int saved = errno;
    close(fd);
    unlink(copy.c_str());
    errno = saved;
    fatalFileError(name, "cannot write");
  }
  if (close(fd) != 0 || rename(copy.c_str(), target.c_str()) != 0) {
    int saved = errno;
    unlink(copy.c_str());
    errno = saved;
    fatalFileError(name, "cannot replace");
  }
  syncDirectory();
}

}  // namespace

void setGameDirectory(const std::string& d) { directory = d.empty() ? "." : d; }
const std::string& gameDirectory() { return directory; }

std::string gameFilePath(std::string_view name) {
  std::string wanted(name);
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
  struct stat info {};
  return stat(gameFilePath(name).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool gameFileOpens(std::string_view name) {
  int fd = open(gameFilePath(name).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  close(fd);
  return true;
}

bool readGameFile(std::string_view name, std::string& contents) {
  contents.clear();
  int fd = open(gameFilePath(name).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return false;
    fatalFileError(name, "cannot open");
  }
  if (!readAllFrom(fd, contents)) {
    int saved = errno;
    close(fd);
    errno = saved;
    fatalFileError(name, "cannot read");
  }
  close(fd);
  return true;
}

void writeGameFileAtomic(std::string_view name, std::string_view contents) {
  std::string target = gameFilePath(name);
  replaceGameFile(name, target, directory + "/" + temporaryName(baseName(target)), contents);
}

void writeGameFileThrough(std::string_view name, std::string_view workName, std::string_view contents) {
  replaceGameFile(name, gameFilePath(name), gameFilePath(workName), contents);
}

size_t longestGameFileName() {
  long limit = pathconf(directory.c_str(), _PC_NAME_MAX);
  if (limit <= 0) limit = NAME_MAX;
  return static_cast<size_t>(limit) - temporaryName("").size();
}

void appendGameFile(std::string_view name, std::string_view text) {
  int fd = open(gameFilePath(name).c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0664);
  if (fd < 0) fatalFileError(name, "cannot open");
  struct stat before {};
  if (fstat(fd, &before) != 0 || !writeAllTo(fd, text) || fsync(fd) != 0) {
    int saved = errno;
    if (ftruncate(fd, before.st_size) != 0) {
      // Nothing more can be done: the report below names the file.
    }
    close(fd);
    errno = saved;
    fatalFileError(name, "cannot append to");
  }
  if (close(fd) != 0) fatalFileError(name, "cannot close");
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
  for (const std::string& name : leftovers) unlink((directory + "/" + name).c_str());
}

void removeGameFile(std::string_view name) {
  if (unlink(gameFilePath(name).c_str()) != 0 && errno != ENOENT) fatalFileError(name, "cannot delete");
}

void fatalMissingFile(std::string_view name) {
  errno = ENOENT;
  fatalFileError(name, "cannot open");
}

void fatalDamagedFile(std::string_view name, std::string_view problem) {
  std::string message = std::string(name) + " is damaged: " + std::string(problem) +
                        " (the file is left as it is)";
  report(message);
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

std::vector<std::string> readRecordFile(std::string_view name, size_t recordSize) {
  std::string bytes;
  if (!readGameFile(name, bytes)) fatalMissingFile(name);
  requireWholeRecords(name, bytes.size(), recordSize);
  std::vector<std::string> records;
  for (size_t offset = 0; offset < bytes.size(); offset += recordSize) records.push_back(bytes.substr(offset, recordSize));
  return records;
}

void installFatalReporter(void (*report)(const std::string&)) { reporter = report; }

void fatalFileError(std::string_view name, std::string_view what) {
  report(std::string(what) + " " + std::string(name) + ": " + std::strerror(errno));
  endProgram(ioErrorExitCode);
}
