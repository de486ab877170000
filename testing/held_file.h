// A file held open under a lock, as a live door or editor holds its lock file or node entry:
// what another process sees while that process runs.
#pragma once
#include <string>

struct HeldFile {
  HeldFile(const std::string& path, const std::string& contents);
  ~HeldFile();
  HeldFile(const HeldFile&) = delete;
  HeldFile& operator=(const HeldFile&) = delete;
  int fd = -1;
};
