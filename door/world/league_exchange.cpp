#include "door/world/league_exchange.h"

#include <stdlib.h>

#include <algorithm>
#include <set>
#include <tuple>

#include "base/cp437.h"
#include "data/error_log.h"
#include "data/file_names.h"
#include "data/game_dir.h"
#include "data/league_crc32.h"
#include "data/league_mail.h"
#include "data/league_news.h"
#include "data/league_packet.h"
#include "data/league_state.h"
#include "door/world/league_table.h"
#include "data/news_log.h"
#include "host/clock.h"

namespace {

// How long the hub passes a system's news on: a member that misses a few nights' tables still
// hears of it from the next, and shows it once.
constexpr int32_t newsKeptDays = 7;

struct Incoming {
  std::string fileName;
  std::string bytes;
  uint32_t crc = 0;
  LeaguePacket packet;
};

struct Exchange {
  const LeagueConfig& config;
  const ClimberTable& climbers;
  LeagueExchangeOptions options;
  std::string stateBytes{};       // League.Vek as read: the climbers not read yet are in it
  std::string inbound, outbound;  // as paths
  std::string outboundPath;       // absolute, for the flow files
  int32_t today = noDay;
  LeagueState state{};
  bool firstRun = false;
  std::vector<std::string> logLines{};        // today's log gains an item each
  std::vector<LeagueRemoval> importedFiles{};  // to remove from the inbound once committed
  std::vector<int32_t> notedResets{};          // in LeagNews.Vek: told in this run's packet, then cleared
  LeagueExchangeOutcome outcome{};
  FlowLister lister;
};

std::string quoted(const std::string& name) { return "\"" + leagueName(name, 60) + "\""; }

int32_t todayOf(const ClockReading& now) { return leagueDayOf(now.year, now.month, now.day); }

}  // namespace

uint32_t nextLeagueSequence(uint32_t sent, const ClockReading& now) {
  int64_t seconds = static_cast<int64_t>(todayOf(now)) * 86400 + secondsOfDay(now);
  return static_cast<uint32_t>(std::clamp<int64_t>(std::max<int64_t>(seconds, int64_t{sent} + 1), 1, UINT32_MAX));
}

namespace {

// ---- the state: ours, or started afresh ----

bool openState(Exchange& exchange) {
  LeagueState& state = exchange.state;
  const LeagueConfig& config = exchange.config;
  // Each system's climbers are read once the night's standings are in (readUnreadClimbers), and
  // never where the standings take their place.
  if (!loadLeagueStateLeavingClimbers(state, exchange.stateBytes)) {
    state = LeagueState();
    exchange.firstRun = true;
  } else if (state.league != config.league || state.address != config.address) {
    exchange.outcome.refusal = std::string(leagueStateName) + " is the state of the league \"" +
                               leagueName(state.league, leagueNameLimit) + "\" as " + ftnAddressText(state.address) +
                               ", not of League.cfg's; move it away to start in this league afresh";
    return false;
  }
  state.league = config.league;
  state.address = config.address;
  exchange.firstRun = exchange.firstRun || state.sent == 0;
  return true;
}

// ---- what an interrupted run left to finish ----

// The inbound files a run imported and was killed before removing, found among the inbound's
// packets (`names`, which lose them): a file that is not there needs no look of its own.
void removeImportedLeftovers(Exchange& exchange, std::vector<std::string>& names) {
  for (const LeagueRemoval& removal : exchange.state.removals) {
    auto there = std::lower_bound(names.begin(), names.end(), removal.fileName);
    if (there == names.end() || *there != removal.fileName) continue;
    std::string bytes;
    size_t size = 0;
    if (readInboundPacket(exchange.inbound, removal.fileName, tableSizeLimit, bytes, size) == InboundRead::whole &&
        leagueCrc32(bytes) == removal.crc) {
      removeInboundPacket(exchange.inbound, removal.fileName);
      names.erase(there);
    }
  }
}

std::string ownPacketPath(const Exchange& exchange, uint32_t sequence) {
  return exchange.outboundPath + "/" + outboundPacketName(exchange.config.address, sequence);
}

void reportBusy(Exchange& exchange, const FtnAddress& destination, const std::string& packet) {
  std::string line = "The mailer's session with " + ftnAddressText(destination) + " did not end: " + packet +
                     " is left for the next league run to list.";
  appendErrorLogEntry("League: " + line);
  exchange.outcome.report.push_back(line);
}

// Packets written by a run killed before its commit never were; a member's committed standings
// the mailer has not sent yet stay listed for the hub.
void tidyOutbound(Exchange& exchange) {
  removeOutboundLeftovers(exchange.outbound);
  for (uint32_t sequence : outboundPacketSequences(exchange.outbound, exchange.config.address)) {
    const std::string name = outboundPacketName(exchange.config.address, sequence);
    if (sequence > exchange.state.sent) removeOutboundPacket(exchange.outbound, name);
    else if (!exchange.config.isHub() &&
             exchange.lister.list(exchange.config.hub, {ownPacketPath(exchange, sequence), true}) == FlowResult::busy)
      reportBusy(exchange, exchange.config.hub, name);
  }
}

// ---- taking packets in ----

// `bytes` null: a file too large to have been read, named by the CRC of its name and size instead.
void setAside(Exchange& exchange, const std::string& fileName, const std::string* bytes, const std::string& why,
              uint32_t tag) {
  std::string aside = moveInboundPacketAside(exchange.inbound, fileName, bytes, tag, exchange.today);
  std::string line = "League packet " + quoted(fileName) + " moved aside to " + aside + ": " + why;
  appendErrorLogEntry(line + ".");
  exchange.outcome.report.push_back(line);
  ++exchange.outcome.setAside;
}

// Why a sound packet is not from a system we take it from, or not what that system sends; empty
// when it is. Its tag for us must hold under the key of our link with its sender: a packet any
// other system wrote, or changed on its way, is not that system's whatever it says.
std::string senderProblem(const Exchange& exchange, const LeaguePacket& packet) {
  const LeagueConfig& config = exchange.config;
  if (packet.league != config.league) return "it is for another league (" + quoted(packet.league) + ")";
  const std::string* key = leagueLinkKey(config, packet.from);
  if (!key) {
    const std::string from = ftnAddressText(packet.from);
    return config.isHub() ? "it is from " + from + ", which is no member of the league"
                          : "it is from " + from + ", which is not the league's hub";
  }
  const LeagueTagCheck tag = checkLeagueTag(packet, config.address, *key);
  if (tag != LeagueTagCheck::holds) {
    const std::string from = ftnAddressText(packet.from), ours = ftnAddressText(config.address);
    if (tag == LeagueTagCheck::none) return "it bears no tag for this system (" + ours + ")";
    return "its tag for " + ours + " does not hold under the key of the link with " + from + ": " + from +
           " did not write it, or it was changed after (or the two sysops' keys for the link differ)";
  }
  if (config.isHub() && packet.kind != LeaguePacketKind::standings) return "it is a table, which only the hub sends";
  if (!config.isHub() && packet.kind != LeaguePacketKind::table)
    return "it is a system's standings, which only the hub takes";
  return "";
}

// A packet not newer than the last one imported from its sender is one sent again.
std::string sequenceProblem(const Exchange& exchange, const LeaguePacket& packet) {
  auto last = exchange.state.imported.find(packet.from);
  if (last == exchange.state.imported.end() || packet.sequence > last->second.sequence) return "";
  return "its sequence number " + std::to_string(packet.sequence) + " is not newer than " +
         std::to_string(last->second.sequence) + ", the last imported from " + ftnAddressText(packet.from) +
         " (a packet sent again)";
}

// Reads and checks every league packet in the inbound; the sound and trusted ones, in the order
// their senders wrote them.
std::vector<Incoming> readInbound(Exchange& exchange, const std::vector<std::string>& names) {
  std::vector<Incoming> accepted;
  const size_t limit = exchange.config.isHub() ? standingsSizeLimit : tableSizeLimit;
  for (const std::string& name : names) {
    Incoming incoming;
    incoming.fileName = name;
    size_t size = 0;
    std::string problem;
    switch (readInboundPacket(exchange.inbound, name, limit, incoming.bytes, size)) {
      case InboundRead::gone: continue;
      case InboundRead::tooLarge:
        setAside(exchange, name, nullptr, "it holds " + std::to_string(size) + " bytes, more than a packet may",
                 leagueCrc32(name + "/" + std::to_string(size)));
        continue;
      case InboundRead::whole: break;
    }
    if (!decodeLeaguePacket(incoming.bytes, incoming.packet, problem)) {
      setAside(exchange, name, &incoming.bytes, problem, leagueCrc32(incoming.bytes));
      continue;
    }
    incoming.crc = incoming.packet.crc;
    if (!(problem = senderProblem(exchange, incoming.packet)).empty() ||
        !(problem = sequenceProblem(exchange, incoming.packet)).empty()) {
      setAside(exchange, name, &incoming.bytes, problem, incoming.crc);
      continue;
    }
    accepted.push_back(std::move(incoming));
  }
  std::stable_sort(accepted.begin(), accepted.end(), [](const Incoming& a, const Incoming& b) {
    return std::tie(a.packet.from, a.packet.sequence) < std::tie(b.packet.from, b.packet.sequence);
  });
  return accepted;
}

void sortBestFirst(std::vector<LeagueClimber>& climbers) { std::sort(climbers.begin(), climbers.end(), climberAhead); }

// The hub takes a member's standings as its newest, and its news to tell.
void importStandings(Exchange& exchange, const LeaguePacket& packet) {
  LeagueSystem& system = exchange.state.systems[packet.from];
  system.name = systemNameOf(exchange.config, packet.from);
  system.day = packet.day;
  system.climbers = packet.climbers;
  exchange.state.unreadClimbers.erase(packet.from);
  system.climberCount = static_cast<uint32_t>(system.climbers.size());
  sortBestFirst(system.climbers);
  for (const LeagueNews& news : packet.news) {
    exchange.state.news.push_back(news);
    exchange.logLines.push_back(leagueNewsLogLine(news, system.name));
  }
}

// A member takes the hub's table as the league as it stands, and the news it has not shown yet
// from every system but its own.
void importTable(Exchange& exchange, const LeaguePacket& packet) {
  LeagueState& state = exchange.state;
  std::map<FtnAddress, LeagueSystem> systems;
  for (const LeagueMember& member : packet.members) systems[member.address] = {member.name, member.day, member.climberCount, {}};
  for (const LeagueClimber& climber : packet.climbers) systems[climber.system].climbers.push_back(climber);
  for (auto& [address, system] : systems) sortBestFirst(system.climbers);
  state.systems = std::move(systems);
  state.unreadClimbers.clear();
  const std::map<FtnAddress, uint32_t> shownBefore = state.shown;
  for (const LeagueNews& news : packet.news) {
    if (news.system == exchange.config.address) continue;
    auto shown = shownBefore.find(news.system);
    if (shown == shownBefore.end() || news.sequence > shown->second)
      exchange.logLines.push_back(leagueNewsLogLine(news, state.systems[news.system].name));
    state.shown[news.system] = std::max(state.shown[news.system], news.sequence);
  }
}

void importAll(Exchange& exchange, std::vector<Incoming>& accepted) {
  for (Incoming& incoming : accepted) {
    const LeaguePacket& packet = incoming.packet;
    // Two copies of one packet in one inbound: the second is a packet sent again.
    if (std::string problem = sequenceProblem(exchange, packet); !problem.empty()) {
      setAside(exchange, incoming.fileName, &incoming.bytes, problem, incoming.crc);
      continue;
    }
    if (packet.kind == LeaguePacketKind::standings) importStandings(exchange, packet);
    else importTable(exchange, packet);
    exchange.state.imported[packet.from] = {packet.sequence, incoming.crc};
    exchange.importedFiles.push_back({incoming.crc, incoming.fileName});
    exchange.outcome.report.push_back("Imported " + quoted(incoming.fileName) + ": " +
                                      (packet.kind == LeaguePacketKind::table ? "the table " : "standings ") +
                                      std::to_string(packet.sequence) + " of " + ftnAddressText(packet.from) + ", " +
                                      std::to_string(packet.climbers.size()) + " climbers, " +
                                      std::to_string(packet.news.size()) + " news.");
    ++exchange.outcome.imported;
  }
}

// ---- what this system sends ----

std::vector<LeagueNews> ownNews(Exchange& exchange, uint32_t sequence) {
  std::vector<LeagueNews> news = localLeagueNews(exchange.state.known, exchange.climbers, exchange.firstRun);
  for (int32_t day : exchange.notedResets) news.push_back({{}, 0, day, LeagueNewsKind::dialReset, ""});
  if (news.size() > standingsNewsLimit) news.resize(standingsNewsLimit);
  for (LeagueNews& item : news) {
    item.system = exchange.config.address;
    item.sequence = sequence;
    if (item.day == noDay) item.day = exchange.today;
  }
  return news;
}

LeaguePacket packetHeader(const Exchange& exchange, LeaguePacketKind kind, uint32_t sequence) {
  LeaguePacket packet;
  packet.league = exchange.config.league;
  packet.from = exchange.config.address;
  packet.system = exchange.config.system;
  packet.kind = kind;
  packet.day = exchange.today;
  packet.sequence = sequence;
  return packet;
}

LeaguePacket memberStandings(Exchange& exchange, uint32_t sequence) {
  LeaguePacket packet = packetHeader(exchange, LeaguePacketKind::standings, sequence);
  packet.climbers = localStandings(exchange.climbers, exchange.config.address);
  packet.news = ownNews(exchange, sequence);
  return packet;
}

// The hub's systems: itself as it stands now and its members as they last sent, no others.
void refreshHubSystems(Exchange& exchange) {
  const LeagueConfig& config = exchange.config;
  std::map<FtnAddress, LeagueSystem> systems;
  for (const LeagueSystemName& member : config.members) {
    auto known = exchange.state.systems.find(member.address);
    LeagueSystem system = known == exchange.state.systems.end() ? LeagueSystem() : std::move(known->second);
    system.name = member.name;
    systems[member.address] = std::move(system);
  }
  LeagueSystem& ours = systems[config.address];
  ours.name = config.system;
  ours.day = exchange.today;
  ours.climbers = localStandings(exchange.climbers, config.address);
  ours.climberCount = static_cast<uint32_t>(ours.climbers.size());
  exchange.state.systems = std::move(systems);
}

// The news the hub passes on: its members' of the last days, and its own.
void keepHubNews(Exchange& exchange, uint32_t sequence) {
  std::vector<LeagueNews>& kept = exchange.state.news;
  for (LeagueNews& news : ownNews(exchange, sequence)) kept.push_back(std::move(news));
  std::set<FtnAddress> systems;
  for (const auto& [address, system] : exchange.state.systems) systems.insert(address);
  std::erase_if(kept, [&](const LeagueNews& news) {
    return news.day < exchange.today - newsKeptDays || news.day > exchange.today + 1 || !systems.count(news.system);
  });
  if (kept.size() > tableNewsLimit) kept.erase(kept.begin(), kept.end() - static_cast<ptrdiff_t>(tableNewsLimit));
}

// The table of the hub's systems (refreshHubSystems), as `ranking` ranks them.
LeaguePacket hubTable(Exchange& exchange, uint32_t sequence, const LeagueRanking& ranking) {
  keepHubNews(exchange, sequence);
  LeaguePacket packet = packetHeader(exchange, LeaguePacketKind::table, sequence);
  for (const auto& [address, system] : exchange.state.systems)
    packet.members.push_back({address, system.day, system.climberCount, system.name});
  std::vector<const LeagueClimber*> shown = ranking.top;
  for (const RankedSystem& ranked : ranking.systems)
    if (ranked.best && std::find(shown.begin(), shown.end(), ranked.best) == shown.end()) shown.push_back(ranked.best);
  std::sort(shown.begin(), shown.end(), [](const LeagueClimber* a, const LeagueClimber* b) { return climberAhead(*a, *b); });
  for (const LeagueClimber* climber : shown) packet.climbers.push_back(*climber);
  packet.news = exchange.state.news;
  return packet;
}

// Who this system's packet goes to: the hub, or every member.
std::vector<LeagueReader> packetReaders(const LeagueConfig& config) {
  if (!config.isHub()) return {{config.hub, config.hubKey}};
  std::vector<LeagueReader> readers;
  for (const LeagueSystemName& member : config.members) readers.push_back({member.address, member.key});
  return readers;
}

// ---- the commit, and what follows it ----

// What the run changes in the game directory, staged for one commit.
void stageExchange(Exchange& exchange, const LeagueRanking& ranking, StagedFiles& staged) {
  stageLeagueState(staged, exchange.state);
  if (!exchange.logLines.empty()) {
    LogTurnover news;
    for (const std::string& line : exchange.logLines) appendNewsLater(news, {line});
    stageLogTurnover(staged, news);
  }
  stageLeagueBulletins(staged, leagueBulletinLines(exchange.config.league, ranking));
  if (!exchange.notedResets.empty()) stageGameFile(staged, leagueNewsName, "");
}

void sendToHub(Exchange& exchange, uint32_t sequence) {
  const std::string name = outboundPacketName(exchange.config.address, sequence);
  if (exchange.lister.list(exchange.config.hub, {ownPacketPath(exchange, sequence), true}) == FlowResult::busy)
    reportBusy(exchange, exchange.config.hub, name);
  else
    exchange.outcome.report.push_back("Listed " + name + " for the hub, " + ftnAddressText(exchange.config.hub) + ".");
}

// Every member gets the newest table, which stays in the outbound for the others once the mailer
// has sent it to one; the tables before it go once every member's flow file lists the newest (the
// news they told is in it too). A flow file's line for a table gone is one the mailer skips.
void sendToMembers(Exchange& exchange, uint32_t sequence) {
  const std::string name = outboundPacketName(exchange.config.address, sequence);
  bool everyone = true;
  for (const LeagueSystemName& member : exchange.config.members) {
    if (exchange.lister.list(member.address, {ownPacketPath(exchange, sequence), false}) == FlowResult::busy) {
      reportBusy(exchange, member.address, name);
      everyone = false;
    }
  }
  if (everyone)
    for (uint32_t older : outboundPacketSequences(exchange.outbound, exchange.config.address))
      if (older < sequence) removeOutboundPacket(exchange.outbound, outboundPacketName(exchange.config.address, older));
  exchange.outcome.report.push_back("Listed " + name + " for the league's " + std::to_string(exchange.config.members.size()) +
                                    " members.");
}

std::string absolutePath(const std::string& folder) {
  char* resolved = realpath(folder.c_str(), nullptr);
  if (!resolved) fatalFileError(folder, "cannot find the directory");
  std::string path(resolved);
  free(resolved);
  return path;
}

}  // namespace

LeagueExchangeOutcome exchangeLeaguePackets(const LeagueConfig& config, const ClimberTable& climbers,
                                            const LeagueExchangeOptions& options) {
  const std::string outbound = leagueDirectory(config.outbound);
  Exchange exchange{.config = config,
                    .climbers = climbers,
                    .options = options,
                    .inbound = leagueDirectory(config.inbound),
                    .outbound = outbound,
                    .outboundPath = absolutePath(outbound),
                    .today = todayOf(clockNow()),
                    .lister = FlowLister(outbound, config.address.zone, options.busyWaitSeconds)};
  if (!openState(exchange)) return exchange.outcome;
  std::vector<std::string> inboundNames = inboundPacketNames(exchange.inbound);
  removeImportedLeftovers(exchange, inboundNames);
  tidyOutbound(exchange);

  std::vector<Incoming> accepted = readInbound(exchange, inboundNames);
  importAll(exchange, accepted);
  loadUnreadClimbers(exchange.state);
  accepted.clear();

  if (exchange.state.sent == UINT32_MAX) fatalDamagedFile(leagueStateName, "its sequence has no number left");
  const uint32_t sequence = nextLeagueSequence(exchange.state.sent, clockNow());
  exchange.notedResets = notedDialResets();
  // One ranking for the hub's table and the bulletin alike. The hub's systems hold its own as it
  // stands now; a member's hold the hub's word on it, so the bulletin ranks a copy with ours put in.
  std::map<FtnAddress, LeagueSystem> withOurs;
  if (config.isHub()) refreshHubSystems(exchange);
  else withOurs = systemsWithOurs(config, exchange.state, climbers, exchange.today);
  const LeagueRanking ranking = rankLeague(config.isHub() ? exchange.state.systems : withOurs);
  LeaguePacket packet = config.isHub() ? hubTable(exchange, sequence, ranking) : memberStandings(exchange, sequence);
  const std::string name = outboundPacketName(config.address, sequence);
  OutboundWrite written;
  beginOutboundPacket(written, exchange.outbound, name, encodeLeaguePacket(packet, packetReaders(config)));

  exchange.state.sent = sequence;
  exchange.state.removals = exchange.importedFiles;
  exchange.state.known = knownClimbers(climbers);
  StagedFiles staged;
  stageExchange(exchange, ranking, staged);
  // The packet is whole and in place before the commit that says it was sent.
  finishOutboundPacket(written);
  commitStagedFiles(staged);

  for (const LeagueRemoval& imported : exchange.importedFiles) removeInboundPacket(exchange.inbound, imported.fileName);
  if (config.isHub()) sendToMembers(exchange, sequence);
  else sendToHub(exchange, sequence);
  return exchange.outcome;
}
