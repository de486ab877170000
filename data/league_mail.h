// The league's side of the system's mailer. The mailer (binkd, say) keeps a BinkleyTerm-style
// outbound: for each destination a flow file NNNNnnnn.flo (its net and node in hexadecimal, in
// the outbound of our zone, or in <outbound>.ZZZ for another zone ZZZ) listing the files to send,
// one path a line, "^" before a path for "delete it once sent"; while either side works on a
// destination's flow file it holds NNNNnnnn.bsy, made only where there is none. What the mailer
// receives it puts in the inbound, where the league's packets are the files named *.vkl (or
// *.vkl.N, the mailer's name for a second file of one name).
//
// The packets this system sends are written whole into the outbound as
// vekhold-<zone>-<net>-<node>-<sequence>.vkl, a name of our own, before a flow file lists them.
// Inbound files are never trusted for more than their bytes: a refused one is moved aside into
// the game directory's league-aside/ under a name of our own, never deleted.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "data/league_config.h"

// The names of the inbound's league packets, regular files only, in name order.
std::vector<std::string> inboundPacketNames(const std::string& inbound);
enum class InboundRead { whole, tooLarge, gone };
// Reads one whole when it holds at most `limit` bytes (its size is in `size` either way); gone
// when it is no longer a regular file there.
InboundRead readInboundPacket(const std::string& inbound, const std::string& name, size_t limit, std::string& bytes,
                              size_t& size);
void removeInboundPacket(const std::string& inbound, const std::string& name);
// Moves it into league-aside/ (copying it where the inbound is another file system), named by
// the day and `tag`; the name it was given there, "league-aside/...". `bytes`, when given, are its
// contents as read: the same bytes set aside already under the name are not kept twice.
std::string moveInboundPacketAside(const std::string& inbound, const std::string& name, const std::string* bytes,
                                   uint32_t tag, int32_t today);

std::string outboundPacketName(const FtnAddress& sender, uint32_t sequence);
// The sequences of this sender's packets standing in the outbound.
std::vector<uint32_t> outboundPacketSequences(const std::string& outbound, const FtnAddress& sender);
// A packet written in two steps, so that the disk writes it while the run makes its commit: begun
// (written whole under a name of its copy, and on its way to the disk), then finished (synced and
// renamed into place, the rename made lasting). A copy never finished is one the next run removes.
struct OutboundWrite {
  std::string folder, name, copy;
  int fd = -1;
  OutboundWrite() = default;
  OutboundWrite(const OutboundWrite&) = delete;
  OutboundWrite& operator=(const OutboundWrite&) = delete;
  ~OutboundWrite();
};
void beginOutboundPacket(OutboundWrite& write, const std::string& outbound, const std::string& name,
                         const std::string& bytes);
void finishOutboundPacket(OutboundWrite& write);
void removeOutboundPacket(const std::string& outbound, const std::string& name);
// Removes our own copies that a killed run left half-written in the outbound.
void removeOutboundLeftovers(const std::string& outbound);

// The flow file that lists what goes to `destination`, for a system of `ownZone`.
std::string flowFilePath(const std::string& outbound, uint16_t ownZone, const FtnAddress& destination);

struct FlowEntry {
  std::string path;         // the absolute path of a file of ours in the outbound
  bool deleteAfterSending;  // "^": the mailer removes it; else it stays for us to remove
};
enum class FlowResult { listed, busy };

// Lists files in the destinations' flow files for one run.
struct FlowLister {
  std::string outbound;
  uint16_t ownZone = 0;
  double busyWaitSeconds = 30;
  std::map<std::string, std::string> busySources;  // by outbound folder
  FlowLister(std::string outboundFolder, uint16_t zone, double waitSeconds)
      : outbound(std::move(outboundFolder)), ownZone(zone), busyWaitSeconds(waitSeconds) {}
  FlowLister(const FlowLister&) = delete;
  FlowLister& operator=(const FlowLister&) = delete;
  ~FlowLister();
  // Lists the file in the destination's flow file unless it is listed there already. Waits up to
  // busyWaitSeconds for the mailer's session with the destination to end; busy when it does not.
  // A busy flag left by a process that is gone (a league run killed) is taken over.
  FlowResult list(const FtnAddress& destination, const FlowEntry& entry);

 private:
  const std::string& busySource(const std::string& folder);
  bool takeBusyFlag(const std::string& folder, const std::string& flag);
};
