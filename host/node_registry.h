// The door's own list of nodes, shared by every node through the game directory: the BBS tells a
// Linux door nothing about the other nodes, so each running door enters itself here.
//
//   nodes/node<N>.txt  line 1 the user name on node N, line 2 "PID <process id>". The door keeps
//                      the file under an open-file lock while it runs; an entry nobody holds
//                      locked is an empty node.
//   nodes/node<N>.msg  one-line messages queued for node N, one per line: sender, TAB, text.
//                      The door on node N shows them at its opening menu and removes them.
#pragma once
#include <string>
#include <string_view>
#include <vector>

// The registry's directory in the game directory.
constexpr const char* nodeDirectoryName = "nodes";

// The highest node number a BBS can have; a drop file naming a higher one is damaged.
constexpr int highestNode = 65535;

struct NodeEntry {
  bool occupied = false;
  std::string userName;
  int processId = 0;
};

struct NodeMessage {
  std::string from;
  std::string text;
};

// This process's place in the registry: where it is, and the entry it holds while it runs.
struct NodeRegistration {
  std::string directory;  // empty until entered
  int ownNode = 1;
  int entryFd = -1;       // the open, locked entry; -1 while not entered
};

// Enters this process as node `node`'s user. False when the registry cannot be written.
bool registryOpen(NodeRegistration& registration, const std::string& gameDirectory, int node,
                  const std::string& userName);
void registryClose(NodeRegistration& registration);

// The highest node number the registry has seen, at least this process's own node.
int registryNodeCount(const NodeRegistration& registration);
NodeEntry registryReadNode(const NodeRegistration& registration, int node);
// The occupied nodes, by number, from one look at the registry: however high the node numbers,
// the work is that of the entries there are.
struct OccupiedNode {
  int node;
  NodeEntry entry;
};
std::vector<OccupiedNode> registryOccupiedNodes(const NodeRegistration& registration);

// Sender and text are kept to one line (at most 25 and 73 characters) of printable characters.
bool registryQueueMessage(const NodeRegistration& registration, int node, std::string_view from,
                          std::string_view text);
std::vector<NodeMessage> registryTakeMessages(const NodeRegistration& registration, int node);
