// A league of three BBSes on this machine, played with the real mailer: a hub and two members,
// each a game directory with the built door and a binkd of its own listening on the loopback at a
// free port, the mailers' links protected by session passwords and the league's by a key for each
// member's link with the hub. The members' league runs, a poll of the hub by each member, the
// hub's run, a poll of each member by the hub, the members' runs: then each member's league
// bulletin lists the other member's climbers and its log the other's news, and standings one
// member forged in the other's name, sent through its own mailer, are kept aside at the hub.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "base/sha256.h"
#include "data/league_crc32.h"
#include "data/league_packet.h"
#include "data/text_file.h"
#include "testing/league_fixture.h"
#include "testing/pty_door.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The files of a folder compile as one unit: this test's helpers keep a namespace of their own.
namespace league_with_binkd {

constexpr double generousSeconds = 30;

std::string binkdProgram() {
  for (const char* path : {"/usr/sbin/binkd", "/usr/bin/binkd", "/usr/local/sbin/binkd"})
    if (access(path, X_OK) == 0) return path;
  return "";
}

// A port of the loopback nobody listens on now.
int freePort() {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    throw std::runtime_error("no free port");
  close(fd);
  return ntohs(address.sin_port);
}

bool accepts(int port) {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bool connected = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  close(fd);
  return connected;
}

bool waitUntil(const std::function<bool()>& ready, double seconds) {
  auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
  while (!ready()) {
    if (Clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

struct Finished {
  int exitCode = -1;
  std::string output;  // stdout and stderr together
};

// Runs a program to its end, its output to a file of the directory; -1 when it runs past `seconds`
// (it is killed then).
Finished runProgram(const std::string& program, const std::vector<std::string>& arguments, const std::string& directory,
                    const std::map<std::string, std::string>& environment = {}, double seconds = generousSeconds) {
  const std::string log = directory + "/program-output";
  pid_t pid = fork();
  if (pid == 0) {
    if (chdir(directory.c_str()) != 0) _exit(126);
    FILE* out = freopen(log.c_str(), "w", stdout);
    if (!out || dup2(1, 2) < 0) _exit(126);
    for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  Finished done;
  int status = 0;
  bool ended = waitUntil([&] { return waitpid(pid, &status, WNOHANG) == pid; }, seconds);
  if (!ended) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  } else if (WIFEXITED(status)) {
    done.exitCode = WEXITSTATUS(status);
  }
  done.output = fileContents(log);
  return done;
}

// One system of the league with its mailer: the game, binkd's configuration and its server.
struct MailedSystem {
  LeagueSystemGame system;
  int port = freePort();
  pid_t server = -1;
  MailedSystem(const std::string& name, FtnAddress address) : system(name, address) {}
  ~MailedSystem() {
    if (server <= 0) return;
    kill(server, SIGTERM);
    int status = 0;
    if (!waitUntil([&] { return waitpid(server, &status, WNOHANG) == server; }, 10)) {
      kill(server, SIGKILL);
      waitpid(server, &status, 0);
    }
  }
  std::string path(const std::string& name) const { return system.game.pathOf(name); }
  std::string config() const { return path("binkd.cfg"); }
};

void writeBinkdConfig(const MailedSystem& self, const std::vector<std::pair<const MailedSystem*, std::string>>& links) {
  std::string text = "domain fidonet " + self.system.outbound() + " " + std::to_string(self.system.address.zone) + "\n" +
                     "address " + ftnAddressText(self.system.address) + "@fidonet\n" + "sysname \"" + self.system.name +
                     "\"\nsysop \"Sysop\"\nlocation \"Loopback\"\nnodeinfo 115200,TCP,BINKP\n" +
                     "log " + self.path("binkd.log") + "\nloglevel 4\nconlog 0\n" +
                     "iport " + std::to_string(self.port) + "\n" + "inbound " + self.system.inbound() + "\n" +
                     "inbound-nonsecure " + self.path("mail/insecure") + "\n" + "temp-inbound " + self.path("mail/partial") +
                     "\n";
  for (const auto& [peer, password] : links)
    text += "node " + ftnAddressText(peer->system.address) + "@fidonet 127.0.0.1:" + std::to_string(peer->port) + " " +
            password + "\n";
  fs::create_directories(self.path("mail/insecure"));
  fs::create_directories(self.path("mail/partial"));
  self.system.game.write("binkd.cfg", text);
}

// binkd as a server only, listening for calls; true once it answers one.
bool startServer(MailedSystem& system) {
  system.server = fork();
  if (system.server == 0) {
    FILE* out = freopen(system.path("binkd-server-output").c_str(), "w", stdout);
    if (!out || dup2(1, 2) < 0) _exit(126);
    execl(binkdProgram().c_str(), "binkd", "-s", system.config().c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  return waitUntil([&] { return accepts(system.port); }, generousSeconds);
}

// A poll: binkd as a client calls each node, sends what waits for it and takes what it holds, and
// ends once nothing is left to do.
Finished pollFrom(const MailedSystem& caller, const std::vector<const MailedSystem*>& nodes) {
  std::vector<std::string> arguments = {"-p"};
  for (const MailedSystem* node : nodes) arguments.insert(arguments.end(), {"-P", ftnAddressText(node->system.address)});
  arguments.push_back(caller.config());
  return runProgram(binkdProgram(), arguments, caller.system.game.path);
}

Finished leagueRun(const MailedSystem& system) {
  return runProgram(builtProgram("vekhold"), {"-G", system.system.game.path, "--league"}, system.system.game.path,
                    onTheDayOf({}, leagueDay));
}

bool arrived(const MailedSystem& system, const std::string& name) {
  return waitUntil([&] { return fs::exists(system.system.inbound() + "/" + name); }, generousSeconds);
}

// Whether `count` packets of the sender are in the system's inbound (their sequences are the
// senders' clocks).
bool arrivedFrom(const MailedSystem& system, const MailedSystem& sender, size_t count) {
  const std::string prefix = "vekhold-" + std::to_string(sender.system.address.zone) + "-" +
                             std::to_string(sender.system.address.net) + "-" + std::to_string(sender.system.address.node) + "-";
  return waitUntil([&] {
    size_t found = 0;
    for (const auto& entry : fs::directory_iterator(system.system.inbound()))
      found += entry.path().filename().string().rfind(prefix, 0) == 0;
    return found >= count;
  }, generousSeconds);
}

std::string logsOf(const MailedSystem& system) {
  return "\n--- " + system.system.name + "'s binkd log:\n" + fileContents(system.path("binkd.log")) + "--- its Error.log:\n" +
         fileContents(system.path("Error.log"));
}

TEST(LeagueWithBinkd, AWholeRoundBetweenAHubAndTwoMembers) {
  ASSERT_NE(binkdProgram(), "") << "binkd is not installed (Debian package binkd; tools/check-deps test names it)";
  MailedSystem hub("HUBBBS", {1, 100, 1}), peak("PEAKBBS", {1, 100, 2}), coast("COASTBBS", {1, 100, 3});
  joinLeague(hub.system, hub.system.address, {&peak.system, &coast.system});
  joinLeague(peak.system, hub.system.address);
  joinLeague(coast.system, hub.system.address);
  writeBinkdConfig(hub, {{&peak, "peak-secret"}, {&coast, "coast-secret"}});
  writeBinkdConfig(peak, {{&hub, "peak-secret"}});
  writeBinkdConfig(coast, {{&hub, "coast-secret"}});
  for (MailedSystem* system : {&hub, &peak, &coast}) ASSERT_TRUE(startServer(*system)) << logsOf(*system);
  setClimbers(hub.system.game, {{.alias = "Hubert", .height = 50000}});
  setClimbers(peak.system.game, {{.alias = "Ann", .height = 120000}, {.alias = "Bob", .height = 3000}});
  setClimbers(coast.system.game, {{.alias = "Cora", .height = 90000}, {.alias = "Cy", .height = 1000}});

  // The members' first night in the league, which takes their climbers as they stand; then Ann
  // reaches the peak and Cora passes the fourth initiation before the round.
  for (MailedSystem* member : {&peak, &coast}) ASSERT_EQ(leagueRun(*member).exitCode, 0) << logsOf(*member);
  setClimbers(peak.system.game, {{.alias = "Ann", .height = 241000}});
  setClimbers(coast.system.game, {{.alias = "Cora", .height = 90000, .fourthPassed = true}});

  for (MailedSystem* member : {&peak, &coast}) {
    Finished run = leagueRun(*member);
    ASSERT_EQ(run.exitCode, 0) << run.output << logsOf(*member);
  }
  for (MailedSystem* member : {&peak, &coast}) {
    Finished poll = pollFrom(*member, {&hub});
    ASSERT_EQ(poll.exitCode, 0) << poll.output << logsOf(*member) << logsOf(hub);
    // The standings of both nights.
    ASSERT_TRUE(arrivedFrom(hub, *member, 2)) << logsOf(*member) << logsOf(hub);
  }
  Finished hubRun = leagueRun(hub);
  ASSERT_EQ(hubRun.exitCode, 0) << hubRun.output << logsOf(hub);
  EXPECT_NE(hubRun.output.find("Imported \"vekhold-1-100-3-"), std::string::npos) << hubRun.output;
  Finished poll = pollFrom(hub, {&peak, &coast});
  ASSERT_EQ(poll.exitCode, 0) << poll.output << logsOf(hub);
  for (MailedSystem* member : {&peak, &coast}) {
    ASSERT_TRUE(arrivedFrom(*member, hub, 1)) << logsOf(hub) << logsOf(*member);
    Finished run = leagueRun(*member);
    ASSERT_EQ(run.exitCode, 0) << run.output << logsOf(*member);
  }

  const std::string peakBulletin = peak.system.game.read("VH-LEAGUE.TXT"), coastBulletin = coast.system.game.read("VH-LEAGUE.TXT");
  for (const char* climber : {R"(\whCora )", R"(\whCy )", R"(\yeCOASTBBS      \wh       2  \lbCora )"})
    EXPECT_NE(peakBulletin.find(climber), std::string::npos) << climber << "\n" << peakBulletin;
  for (const char* climber : {R"(\whAnn )", R"(\whBob )", R"(\yePEAKBBS       \wh       2  \lbAnn )"})
    EXPECT_NE(coastBulletin.find(climber), std::string::npos) << climber << "\n" << coastBulletin;
  EXPECT_EQ(leagueLogLines(coast.system.game.read("TodayNew.Vek")),
            std::vector<std::string>{R"(   \lmLeague, \yePEAKBBS\lm: \lbAnn\lc reached the peak!)"});
  EXPECT_EQ(leagueLogLines(peak.system.game.read("TodayNew.Vek")),
            std::vector<std::string>{R"(   \lmLeague, \yeCOASTBBS\lm: \lbCora\lc passed the final initiation.)"});
  // The mailers met with their passwords.
  EXPECT_NE(fileContents(hub.path("binkd.log")).find("pwd protected session"), std::string::npos) << logsOf(hub);
  // Everything the mailers carried was taken in: no packet is left in an inbound or set aside.
  for (MailedSystem* system : {&hub, &peak, &coast}) {
    EXPECT_TRUE(fs::is_empty(system->system.inbound())) << system->system.name;
    EXPECT_FALSE(fs::exists(system->path("league-aside"))) << system->system.name;
  }

  // Standings claiming to be Coast's, sent through Peak's mailer: the session password is Peak's,
  // and the tag is made with the key of Peak's link, not Coast's.
  std::string forged = "Vekhold League 2\r\nLeague: Northern Peaks\r\nFrom: 1:100/3\r\nSystem: COASTBBS\r\n"
                       "Kind: standings\r\nDate: 2026-12-22\r\nSequence: 4000000000\r\n"
                       "Climber: 1:100/3 241000 100 Full God|Mallory\r\n";
  forged += "Tag: 1:100/1 " + digestText(leagueTag(testLinkKey(peak.system.address), sha256(forged))) + "\r\n";
  forged += "CRC-32: " + crc32Text(leagueCrc32(forged)) + "\r\n";
  peak.system.game.write("mail/out/forged.vkl", forged);
  peak.system.game.write("mail/out/00640001.flo", "^" + fs::canonical(peak.system.outbound()).string() + "/forged.vkl\r\n");
  ASSERT_EQ(pollFrom(peak, {&hub}).exitCode, 0) << logsOf(peak);
  ASSERT_TRUE(arrived(hub, "forged.vkl")) << logsOf(hub);
  const std::string before = hub.system.game.read("League.Vek");
  hubRun = leagueRun(hub);
  ASSERT_EQ(hubRun.exitCode, 0) << hubRun.output;
  EXPECT_NE(hub.system.game.read("Error.log").find(
                "League packet \"forged.vkl\" moved aside to league-aside/20261222-" + crc32Text(leagueCrc32(forged)) +
                ".vkl: its tag for 1:100/1 does not hold under the key of the link with 1:100/3"),
            std::string::npos)
      << logsOf(hub);
  EXPECT_EQ(hub.system.game.read("league-aside/20261222-" + crc32Text(leagueCrc32(forged)) + ".vkl"), forged);
  EXPECT_EQ(hub.system.game.read("League.Vek").find("Mallory"), std::string::npos);
  EXPECT_EQ(hub.system.game.read("VH-LEAGUE.TXT").find("Mallory"), std::string::npos);
  EXPECT_NE(before, "");
}

}  // namespace league_with_binkd
