#include "tools/data_file_tool.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "data/game_dir.h"
#include "host/fd_io.h"
#include "host/program_end.h"

namespace {

// The tool's name, for the fatal reporter, which takes no context.
const char* toolName = "";

bool readSource(const char* path, std::string& text) {
  int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  bool read = readAllFrom(fd, text);
  close(fd);
  return read;
}

void reportToStderr(const std::string& message) { std::fprintf(stderr, "%s: %s\n", toolName, message.c_str()); }

void writeOutput(const std::string& path, const std::string& bytes) {
  size_t slash = path.rfind('/');
  setGameDirectory(slash == std::string::npos ? "." : path.substr(0, slash));
  writeGameFileAtomic(slash == std::string::npos ? path : path.substr(slash + 1), bytes);
}

}  // namespace

int runDataFileTool(int argc, char** argv, const char* tool, BuildFromSource build) {
  toolName = tool;
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s SOURCE OUTPUT\n", tool);
    return 2;
  }
  std::string text;
  if (!readSource(argv[1], text)) {
    std::fprintf(stderr, "%s: cannot read %s: %s\n", tool, argv[1], std::strerror(errno));
    return 1;
  }
  std::vector<std::string> faults;
  std::string bytes = build(text, faults);
  for (const std::string& fault : faults) std::fprintf(stderr, "%s: %s\n", argv[1], fault.c_str());
  if (!faults.empty()) return 1;
  installFatalReporter(reportToStderr);
  try {
    writeOutput(argv[2], bytes);
  } catch (const ProgramEnd& end) {
    return end.exitCode;
  }
  return 0;
}
