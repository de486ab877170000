/*
 * Starts a program on a pseudo-terminal and drives it from the master side. Output comes in
 * through readAvailable, which keeps the raw bytes and feeds them to the emulator; the waits call
 * it in short slices until their condition holds or their time is up. Whether the program waits
 * for a key is judged from outside, by its state in /proc and the keys its terminal still holds,
 * against the wake-up count that send notes. ByteByByteReader reads the same kind of descriptor
 * for itself, one byte at a time, with its own emulator.
 */
#include "testing/pty_door.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

double secondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A file that cannot be opened gives an empty text, which wakeUps turns into -1 and
// blockedOnItsTerminal into false.
std::string fileText(const std::string& path) {
  std::ifstream file(path);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Whether `number` is a system call that waits on a set of descriptors as poll(2) does.
bool isPoll(long number) {
#ifdef SYS_poll
  // Some architectures, such as 64-bit ARM, have no poll call of their own, and poll(2) reaches
  // the kernel as ppoll there.
  if (number == SYS_poll) return true;
#endif
  return number == SYS_ppoll;
}

// The keys written to the terminal that the program has not read yet. Keys written to the master
// reach the program's side a moment later, handed over by a kernel worker, and FIONREAD does not
// count them on the way; a poll of that side hands them over first.
int unreadKeys(int master) {
  char slave[PATH_MAX];
  if (ptsname_r(master, slave, sizeof slave) != 0) return -1;
  // O_NOCTTY keeps the program's terminal from becoming the controlling terminal of the test
  // process.
  int fd = open(slave, O_RDONLY | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return -1;
  pollfd arrived{fd, POLLIN, 0};
  poll(&arrived, 1, 0);
  // Failure is -1 and not 0, so that waitForKeyWait does not take it for "all keys read".
  int waiting = -1;
  if (ioctl(fd, FIONREAD, &waiting) != 0) waiting = -1;
  close(fd);
  return waiting;
}

}  // namespace

std::string builtProgram(const std::string& name) { return std::string(VEKHOLD_BINARY_DIR) + "/" + name; }

std::map<std::string, std::string> withFasterClock(std::map<std::string, std::string> environment, int speed) {
  environment["LD_PRELOAD"] = VEKHOLD_FAKETIME_LIBRARY;
  environment["FAKETIME"] = "+0 x" + std::to_string(speed);
  return environment;
}

std::map<std::string, std::string> onTheDayOf(std::map<std::string, std::string> environment, const ClockReading& day) {
  time_t now = time(nullptr);
  tm shifted{};
  localtime_r(&now, &shifted);
  shifted.tm_year = day.year - 1900;
  shifted.tm_mon = day.month - 1;
  shifted.tm_mday = day.day;
  shifted.tm_hour = day.hour;
  // Lets mktime find out whether summer time holds on the new day; today's flag could put the hour
  // off by one.
  shifted.tm_isdst = -1;
  // The minutes and seconds are still the present ones: at 14:05:30, asking for hour 23 of the
  // same day gives 23:05:30 and, with no clock change between, the offset "+32400".
  long offset = static_cast<long>(mktime(&shifted) - now);
  environment["LD_PRELOAD"] = VEKHOLD_FAKETIME_LIBRARY;
  environment["FAKETIME"] = (offset >= 0 ? "+" : "") + std::to_string(offset);
  environment["FAKETIME_DONT_FAKE_MONOTONIC"] = "1";
  return environment;
}

PtyProgram::PtyProgram(const std::string& program, const std::vector<std::string>& arguments,
                       const std::string& directory, const std::map<std::string, std::string>& environment,
                       Charset charset)
    : terminal(std::make_unique<VirtualTerminal>(charset)) {
  winsize size{25, 80, 0, 0};
  pid = forkpty(&master, nullptr, nullptr, &size);
  if (pid < 0) throw std::runtime_error("forkpty failed");
  if (pid == 0) {
    // Happens before the exec, so a relative program path is looked up from `directory`. The child
    // leaves by _exit, which runs none of the test process's exit handlers and flushes none of its
    // buffers.
    if (chdir(directory.c_str()) != 0) _exit(126);
    // Adds to the environment inherited from the test process, replacing variables of the same
    // name.
    for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  // Lets the read loop in readAvailable end when nothing is left, and typeWithoutReading notice a
  // full terminal, where either would otherwise block.
  fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
}

PtyProgram::~PtyProgram() {
  if (pid > 0 && exitCode < 0) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  if (master >= 0) close(master);
}

void PtyProgram::send(const std::string& keys) {
  // Must be taken before the first write: the program may wake for the keys at once, and a later
  // count would already include that wake-up.
  wakeUpsAtSend = wakeUps();
  size_t done = 0;
  while (done < keys.size()) {
    ssize_t n = write(master, keys.data() + done, keys.size() - done);
    if (n > 0) done += static_cast<size_t>(n);
    else if (n < 0 && errno != EAGAIN && errno != EINTR) return;
  }
}

void PtyProgram::readAvailable(double seconds) {
  if (master < 0) return;
  pollfd in{master, POLLIN, 0};
  // Only the first bytes are waited for; the loop below then takes what is there and stops at the
  // first read that gives nothing or fails, as it does once the program's side is closed.
  if (poll(&in, 1, static_cast<int>(seconds * 1000)) <= 0) return;
  char buffer[8192];
  ssize_t n;
  while ((n = read(master, buffer, sizeof buffer)) > 0) {
    output.append(buffer, static_cast<size_t>(n));
    terminal->feed(std::string_view(buffer, static_cast<size_t>(n)));
  }
}

bool PtyProgram::waitUntil(const std::function<bool()>& ready, double seconds) {
  auto start = std::chrono::steady_clock::now();
  // The condition is tried before the clock, so one that already holds succeeds even with no time
  // given.
  while (!ready()) {
    if (secondsSince(start) > seconds) return false;
    readAvailable(0.05);
  }
  return true;
}

bool PtyProgram::waitForScreen(const std::string& text, double seconds) {
  return waitUntil([&] { return terminal->shows(text); }, seconds);
}

long long PtyProgram::bytesRead() const {
  std::ifstream io("/proc/" + std::to_string(pid) + "/io");
  std::string field;
  long long count = 0;
  while (io >> field >> count)
    if (field == "rchar:") return count;
  return 0;
}

long PtyProgram::wakeUps() const {
  std::string status = fileText("/proc/" + std::to_string(pid) + "/status");
  // The line break in front keeps "nonvoluntary_ctxt_switches:" from matching. The searched text
  // is 25 characters long, so the number is read from right behind it.
  size_t at = status.find("\nvoluntary_ctxt_switches:");
  return at == std::string::npos ? -1 : std::atol(status.c_str() + at + 25);
}

// /proc/<pid>/syscall: the number of the call the process is blocked in and its arguments (the
// second of poll's is the count of descriptors), or "running".
bool PtyProgram::blockedOnItsTerminal() const {
  std::istringstream call(fileText("/proc/" + std::to_string(pid) + "/syscall"));
  long number = -1;
  std::string descriptors, count;
  // While the process runs, the file holds a word and no number, and the first extraction fails.
  // On x86-64 a wait for a key reads like "7 0x7ffc... 0x2 ...": call 7 is poll, on two
  // descriptors.
  if (!(call >> number >> descriptors >> count) || !isPoll(number)) return false;
  // Two are the terminal and the wake pipe; a pause waits on the pipe alone and does not count.
  return std::strtol(count.c_str(), nullptr, 16) >= 2;
}

bool PtyProgram::waitForKeyWait(double seconds) {
  auto start = std::chrono::steady_clock::now();
  for (;;) {
    // Reading in every round also keeps the program from getting stuck on a terminal full of its
    // own output.
    readAvailable(0.005);
    int status = 0;
    // A child can be waited for only once, so a code already gathered is used without asking
    // again.
    if (exitCode >= 0 || waitpid(pid, &status, WNOHANG) == pid) {
      // A program ended by a signal gets 128 plus its number, as in a shell: 137 for SIGKILL,
      // which is 9.
      if (exitCode < 0) exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      readAvailable(0);
      return false;
    }
    // Woken since the keys were sent (the keys it read) and asleep again on the terminal. The keys
    // are looked for first: a program seen asleep before it has them may have taken them since
    // and be at work on them still, while one seen asleep after it took them has done with them.
    if (wakeUps() > wakeUpsAtSend && unreadKeys(master) == 0 && blockedOnItsTerminal()) {
      // The program may have drawn its last output between the read above and its falling asleep,
      // so that is fetched before the screen is judged.
      readAvailable(0);
      return true;
    }
    if (secondsSince(start) > seconds) return false;
  }
}

int PtyProgram::untilExit(double seconds, const std::function<void()>& step) {
  auto start = std::chrono::steady_clock::now();
  while (exitCode < 0) {
    // The deadline is looked at only between steps, so a step has to return within a short time of
    // its own.
    step();
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) {
      exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      break;
    }
    if (secondsSince(start) > seconds) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
      exitCode = -2;
      return -1;
    }
  }
  return exitCode;
}

int PtyProgram::waitForExit(double seconds) {
  int code = untilExit(seconds, [&] { readAvailable(0.02); });
  // What the program wrote just before it ended can still be read from the master.
  if (code >= 0) readAvailable(0);
  return code;
}

int PtyProgram::typeWithoutReading(const std::string& keys, double seconds, size_t& typed) {
  typed = 0;
  size_t at = 0;
  return untilExit(seconds, [&] {
    ssize_t n = write(master, keys.data() + at, keys.size() - at);
    if (n > 0) {
      typed += static_cast<size_t>(n);
      // Goes on where the terminal stopped taking keys: if it takes 2 bytes of "abc", the next
      // write begins at "c", and after that at "a" again.
      at = (at + static_cast<size_t>(n)) % keys.size();
      return;
    }
    pollfd out{master, POLLOUT, 0};
    // The limit of 20 ms brings untilExit back to see whether the program has ended, without
    // spinning on a full terminal.
    poll(&out, 1, 20);  // the terminal takes no more for now
  });
}

void PtyProgram::hangUp() {
  if (master >= 0) close(master);
  // Marks the terminal as closed, so that readAvailable returns at once and the destructor does
  // not close the descriptor again.
  master = -1;
}

void ByteByByteReader::takeOne(double seconds) {
  pollfd in{fd, POLLIN, 0};
  char byte = 0;
  // The read comes only after poll reports something, as `fd` may be a blocking descriptor.
  if (poll(&in, 1, static_cast<int>(seconds * 1000)) <= 0 || read(fd, &byte, 1) != 1) return;
  taken += byte;
  terminal.feed(std::string_view(&byte, 1));
  // A poll of no descriptors is a plain sleep; a pace of 0.01 makes it 10 ms.
  if (pace > 0) poll(nullptr, 0, static_cast<int>(pace * 1000));
}

bool ByteByByteReader::waitForScreen(const std::string& text, double seconds) {
  auto start = std::chrono::steady_clock::now();
  while (!terminal.shows(text)) {
    if (secondsSince(start) > seconds) return false;
    takeOne(0.05);
  }
  return true;
}

int ByteByByteReader::readUntilExit(PtyProgram& program, double seconds) {
  // Uses the form of waitForExit that takes a step, since the other one reads the terminal itself
  // and empties it at the end, which would leave nothing for leftBehind to find.
  return program.waitForExit(seconds, [&] { takeOne(0.02); });
}

// Stops after 200 ms without a byte, or when the read gives nothing more. The bytes go neither
// into `taken` nor to the emulator.
std::string ByteByByteReader::leftBehind() {
  std::string left;
  pollfd in{fd, POLLIN, 0};
  char buffer[4096];
  ssize_t n = 0;
  while (poll(&in, 1, 200) > 0 && (n = read(fd, buffer, sizeof buffer)) > 0) left.append(buffer, static_cast<size_t>(n));
  return left;
}
