#include "testing/game_directory.h"

#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "testing/scratch_directory.h"

namespace fs = std::filesystem;

namespace {

std::string makeTemporaryDirectory(const char* prefix) {
  std::string made = makeScratchDirectory(prefix);
  if (made.empty()) throw std::runtime_error("cannot make a temporary directory");
  return made;
}

void writeFile(const std::string& path, const std::string& contents) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << contents;
  if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace

GameDirectory::GameDirectory(bool installed) : path(makeTemporaryDirectory("vekhold-game")) {
  if (!installed) return;
  for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(VEKHOLD_BINARY_DIR) / "game"))
    fs::copy_file(entry.path(), fs::path(path) / entry.path().filename());
  write("VEKHOLD.CFG", "Sysop\r\nTest BBS\r\n\r\n\r\nVH-SCORE.TXT\r\n");
}

GameDirectory::~GameDirectory() {
  std::error_code ignored;
  fs::remove_all(path, ignored);
}

std::string GameDirectory::pathOf(const std::string& name) const { return path + "/" + name; }

bool GameDirectory::exists(const std::string& name) const { return fs::exists(pathOf(name)); }

std::string GameDirectory::read(const std::string& name) const { return fileContents(pathOf(name)); }

void GameDirectory::write(const std::string& name, const std::string& contents) const {
  writeFile(pathOf(name), contents);
}

void GameDirectory::remove(const std::string& name) const { fs::remove(pathOf(name)); }

void copyGameDirectory(const GameDirectory& from, const GameDirectory& to) {
  fs::copy(from.path, to.path, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

std::string fileContents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream contents;
  contents << in.rdbuf();
  return contents.str();
}

ToolRun runBuiltTool(const GameDirectory& dir, const std::string& tool, const std::string& arguments) {
  std::string command = std::string(VEKHOLD_BINARY_DIR) + "/" + tool + " " + arguments + " 2>" + dir.pathOf("errors");
  int status = std::system(command.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, dir.read("errors")};
}

NodeDirectory::NodeDirectory() : path(makeTemporaryDirectory("vekhold-node")) {}

NodeDirectory::~NodeDirectory() {
  std::error_code ignored;
  fs::remove_all(path, ignored);
}

void NodeDirectory::write(const std::string& name, const std::string& contents) const {
  writeFile(path + "/" + name, contents);
}

std::string door32Sys(const std::string& alias, int emulation, int minutes, int node, int handle) {
  return "2\r\n" + std::to_string(handle) + "\r\n38400\r\nTest BBS 1.0\r\n7\r\nReal Name\r\n" + alias + "\r\n100\r\n" +
         std::to_string(minutes) + "\r\n" + std::to_string(emulation) + "\r\n" + std::to_string(node) + "\r\n";
}
