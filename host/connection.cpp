#include "host/connection.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "host/telnet.h"

namespace {

// The connection seam: the operations every wait and send goes through, the real transport's
// unless a test installs its own.
const ConnectionOps* installed = &realConnection;

// The real transport, one per process: the descriptors, their telnet state and the terminal mode
// to restore, which the signal handlers reach too.
TransportSetup setup;
TelnetState telnet;
bool gone = false;
int wakePipe[2] = {-1, -1};
volatile sig_atomic_t hangUpSignalled = 0;

bool terminalSaved = false;
int terminalFd = -1;
termios savedTerminal{};

void restoreTerminal() {
  if (terminalSaved) tcsetattr(terminalFd, TCSAFLUSH, &savedTerminal);
}

void onHangUp(int) {
  hangUpSignalled = 1;
  int saved = errno;
  if (wakePipe[1] >= 0) (void)!write(wakePipe[1], "", 1);
  errno = saved;
}

// A crash must not leave the caller's terminal raw: restore it, then die as the signal would.
void onCrash(int signal) {
  restoreTerminal();
  ::signal(signal, SIG_DFL);
  raise(signal);
}

void installSignals() {
  struct sigaction action {};
  action.sa_handler = onHangUp;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no restart: a blocked read or write returns at once
  sigaction(SIGHUP, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  if (setup.sysopConsole) sigaction(SIGINT, &action, nullptr);
  signal(SIGPIPE, SIG_IGN);
  for (int crash : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) signal(crash, onCrash);
}

void enterRawMode(int fd) {
  if (!isatty(fd) || tcgetattr(fd, &savedTerminal) != 0) return;
  terminalFd = fd;
  terminalSaved = true;
  termios raw = savedTerminal;
  raw.c_iflag &= ~(BRKINT | ICRNL | INLCR | IGNCR | INPCK | ISTRIP | IXON);
  raw.c_oflag &= ~OPOST;
  raw.c_cflag |= CS8;
  raw.c_lflag &= ~(ECHO | ICANON | IEXTEN);
  if (!setup.sysopConsole) raw.c_lflag &= ~ISIG;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  tcsetattr(fd, TCSAFLUSH, &raw);
}

void drainWakePipe() {
  char buffer[64];
  while (read(wakePipe[0], buffer, sizeof buffer) > 0) {
  }
}

void noteSignals() {
  if (hangUpSignalled) gone = true;
}

int millisecondsUntil(Centis deadline) {
  Centis left = deadline - clockCentis();
  if (left <= 0) return 0;
  return left > 1000000 ? 10000000 : static_cast<int>(left * 10);
}

void sendRaw(std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size() && !gone) {
    ssize_t n = write(setup.outputFd, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      noteSignals();
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd out{setup.outputFd, POLLOUT, 0};
      poll(&out, 1, 1000);
      noteSignals();
    } else {
      gone = true;  // closed or broken: the caller has hung up
    }
  }
}

void received(std::string_view bytes, std::string& into) {
  if (!setup.telnet) {
    into.append(bytes);
    return;
  }
  std::string replies;
  telnetDecode(telnet, bytes, into, replies);
  if (!replies.empty()) sendRaw(replies);
}

void realWaitForInput(Centis deadline, std::string& into) {
  noteSignals();
  if (gone) return;
  pollfd fds[2] = {{wakePipe[0], POLLIN, 0}, {setup.inputFd, POLLIN, 0}};
  int ready = poll(fds, 2, millisecondsUntil(deadline));
  if (ready < 0) {
    noteSignals();
    return;
  }
  if (fds[0].revents) drainWakePipe();
  noteSignals();
  if (gone || !fds[1].revents) return;
  char buffer[4096];
  ssize_t n = read(setup.inputFd, buffer, sizeof buffer);
  if (n > 0) received(std::string_view(buffer, static_cast<size_t>(n)), into);
  else if (n == 0 || (errno != EINTR && errno != EAGAIN)) gone = true;
  noteSignals();
}

void realSleepUntil(Centis deadline) {
  while (clockCentis() < deadline) {
    pollfd wake{wakePipe[0], POLLIN, 0};
    if (poll(&wake, 1, millisecondsUntil(deadline)) > 0) drainWakePipe();
    noteSignals();
    if (gone) return;
  }
}

void realSend(std::string_view bytes) {
  noteSignals();
  if (!setup.telnet) {
    sendRaw(bytes);
    return;
  }
  std::string encoded;
  telnetEncode(bytes, encoded);
  sendRaw(encoded);
}

bool realOnline() {
  noteSignals();
  return !gone;
}

}  // namespace

const ConnectionOps realConnection{realWaitForInput, realSleepUntil, realSend, realOnline};

void installConnection(const ConnectionOps* ops) { installed = ops ? ops : &realConnection; }
const ConnectionOps& activeConnection() { return *installed; }

void openRealConnection(const TransportSetup& wanted) {
  setup = wanted;
  telnet = freshTelnetState();
  gone = false;
  hangUpSignalled = 0;
  if (wakePipe[0] < 0 && pipe(wakePipe) == 0) {
    for (int fd : wakePipe) {
      fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
      fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
  }
  installSignals();
  enterRawMode(setup.inputFd);
  installConnection(&realConnection);
}

void closeRealConnection() {
  restoreTerminal();
  terminalSaved = false;
}

bool fdIsSocket(int fd) {
  struct stat info {};
  return fd >= 0 && fstat(fd, &info) == 0 && S_ISSOCK(info.st_mode);
}
