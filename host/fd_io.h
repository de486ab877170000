// Whole reads and writes on a file descriptor, taking interrupted calls and short counts in
// their stride, and the changes the programs make to files; on failure errno says why.
//
// Every change to a file (creating, writing, truncating, syncing, renaming, linking or deleting
// it) goes through these functions, which first tell the file layer's test seam: a test installs
// a hook there to stop the process at any one change, as a kill or a crash would.
#pragma once
#include <sys/types.h>

#include <string>
#include <string_view>

bool writeAllTo(int fd, std::string_view bytes);
bool writeAllAt(int fd, std::string_view bytes, off_t offset);
// Appends everything up to the end of the file to `out`.
bool readAllFrom(int fd, std::string& out);

// open(2) for a change: O_NOFOLLOW is always added, so a link never leads a write elsewhere.
int openForChange(const std::string& path, int flags, mode_t mode = 0664);
bool syncFile(int fd);
// Makes the renames and removals in the directory at `path` lasting. True as well where the file
// system cannot sync a directory (each rename is atomic all the same) or the directory cannot be
// opened; false when a sync was tried and failed.
bool syncDirectoryAt(const std::string& path);
// Asks the system to start writing the file's changes to the disk now, and returns at once: the
// sync that must follow finds them on their way, or there, and several files' writes overlap
// instead of each waiting for its own. No change in itself (nothing where Linux's
// sync_file_range is missing); a failure here is met again by the sync.
void startWriteback(int fd);
bool truncateFile(int fd, off_t length);
bool renameFile(const std::string& from, const std::string& to);
bool linkFile(const std::string& from, const std::string& to);
bool unlinkFile(const std::string& path);

// Whether `path` names a directory (a link to one counts: it is a place to read from).
bool isDirectory(const std::string& path);

// What stands at a path where the programs keep a file or a directory of their own: nothing, a
// plain file, a directory or something else, a link counting as what it leads to. `what` names it
// for a report ("a FIFO", "a link to a directory", "a link that leads nowhere"); a link that
// leads nowhere is something else, not nothing, since it is the sysop's and not the programs'.
struct PathEntry {
  enum class Kind { none, plainFile, directory, other } kind = Kind::none;
  bool link = false;
  std::string what;  // empty for none
};
PathEntry lookAtPath(const std::string& path);

// Whether the process `pid` is there; one this process may not signal is there too.
bool processAlive(pid_t pid);

// Removes the files of `directory` named "<stem>.<pid><ending>" whose process <pid> is gone, for
// the stems `isStem` accepts: the private copies of processes killed while they wrote them.
void removeCopiesOfDeadProcesses(const std::string& directory, bool (*isStem)(std::string_view stem),
                                 std::string_view ending);

// The seam: `hook` runs before every change above; null removes it.
void installFileChangeHook(void (*hook)());
// Called by the hook: the change it was told of fails with `error` (an errno) instead of being
// made, as on a failing disk.
void failThisChange(int error);
