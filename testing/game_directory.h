// A temporary game directory of real files for one test, removed when the test is done. By
// default it holds what an installation ships (the build's game/) and the configuration VHEDIT
// writes for a new installation.
#pragma once
#include <string>

struct GameDirectory {
  explicit GameDirectory(bool installed = true);
  ~GameDirectory();
  GameDirectory(const GameDirectory&) = delete;
  GameDirectory& operator=(const GameDirectory&) = delete;

  std::string path;

  std::string pathOf(const std::string& name) const;
  bool exists(const std::string& name) const;
  std::string read(const std::string& name) const;  // empty when missing
  void write(const std::string& name, const std::string& contents) const;
  void remove(const std::string& name) const;
};

// Every file and folder of `from` copied over `to`'s: a game prepared once, for runs each on a
// fresh copy.
void copyGameDirectory(const GameDirectory& from, const GameDirectory& to);

// A directory of its own for the BBS's node files (the drop file), removed with it.
struct NodeDirectory {
  NodeDirectory();
  ~NodeDirectory();
  NodeDirectory(const NodeDirectory&) = delete;
  NodeDirectory& operator=(const NodeDirectory&) = delete;
  std::string path;
  void write(const std::string& name, const std::string& contents) const;
};

// The whole of a file, empty when it is missing.
std::string fileContents(const std::string& path);

// A run of one of the build's programs (the data tools) on files of a directory.
struct ToolRun {
  int exitCode;        // -1 when it did not exit
  std::string errors;  // what it wrote to its standard error
};
// Runs build/<tool> with `arguments`, its standard error to the directory's file "errors".
ToolRun runBuiltTool(const GameDirectory& dir, const std::string& tool, const std::string& arguments);

// The text of a DOOR32.SYS for a caller: comm type 2 with `handle`, the socket the caller is on
// (-1: the caller on stdio).
std::string door32Sys(const std::string& alias, int emulation, int minutes, int node, int handle = -1);
