// The door's own list of nodes, shared by every node through the game directory: the BBS tells a
// Linux door nothing about the other nodes, so each running door enters itself here.
//
//   nodes/node<N>.txt  line 1 the user name on node N, line 2 "PID <process id>". The door keeps
//                      the file under an open-file lock while it runs; an entry nobody holds
//                      locked is an empty node.
//   nodes/node<N>.msg  one-line messages queued for node N, one per line: sender, TAB, text and,
//                      for a message to one user, TAB and his user name (CR LF line ends). The
//                      door on node N shows its user his and those to nobody in particular at its
//                      opening menu and removes them all; a door that enters the node for another
//                      user first drops the ones to somebody else.
//
// The registry's directory and the node's entry must be the game's own: a directory (not a link)
// and a plain file or nothing. What stands in their way is reported (RegistryFault), never
// replaced.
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
  std::string to;  // the user it is for; empty: whoever is on the node
};

// Why the registry could not be entered: the file of the game directory in the way ("nodes",
// "nodes/node1.txt") and either what is wrong with what stands there or the operation that failed
// and its errno.
struct RegistryFault {
  std::string file;
  std::string problem;  // "it is not a directory of the game's own but a FIFO"; empty when an
                        // operation failed
  std::string failed;   // "cannot create"
  int error = 0;
};

// This process's place in the registry: where it is, and the entry it holds while it runs.
struct NodeRegistration {
  std::string directory;  // empty until entered
  int ownNode = 1;
  std::string userName;   // as the entry holds it
  int entryFd = -1;       // the open, locked entry; -1 while not entered
  RegistryFault fault;    // why the last registryOpen failed
};

// Enters this process as node `node`'s user, and drops the messages queued there for other users.
// False when the registry cannot be written, `fault` then saying why.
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

// Sender, text and recipient are kept to one line (at most 25, 73 and 25 characters) of printable
// characters; an empty recipient is whoever is on the node.
bool registryQueueMessage(const NodeRegistration& registration, int node, std::string_view from,
                          std::string_view text, std::string_view to);
// Empties this process's node's queue: the messages for its user (his name in any letter case) and
// for nobody in particular; the others are dropped unseen.
std::vector<NodeMessage> registryTakeMessages(const NodeRegistration& registration);
