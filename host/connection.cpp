#include "host/connection.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "host/telnet.h"

namespace {

// The connection seam: the operations every wait and send goes through, the real transport's
// unless a test installs its own.
const ConnectionOps* installed = &realConnection;

// The real transport, one per process: the descriptors, their telnet state and the terminal mode
// to restore, which the signal handlers reach too.
TransportSetup realTransport;
TelnetState telnet;
bool gone = false;
int wakePipe[2] = {-1, -1};
volatile sig_atomic_t hangUpSignalled = 0;

// The output descriptor's flags before it was made non-blocking, to put back at the end.
int savedOutputFlags = -1;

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
  // An interrupt or a quit (a BBS or a sysop stopping the door, Ctrl-C at the sysop's console)
  // ends the call as a hang-up does, saving the game, not as a kill.
  for (int end : {SIGHUP, SIGTERM, SIGINT, SIGQUIT}) sigaction(end, &action, nullptr);
  signal(SIGPIPE, SIG_IGN);
  // Past a file-size limit a write then fails with EFBIG, reported like a full disk, instead of
  // the signal killing the door without a word and losing the call.
  signal(SIGXFSZ, SIG_IGN);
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
  if (!realTransport.sysopConsole) raw.c_lflag &= ~ISIG;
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

// Waits until the caller can take more output, the deadline passes or a signal comes.
void waitToSend(Centis deadline) {
  pollfd fds[2] = {{realTransport.outputFd, POLLOUT, 0}, {wakePipe[0], POLLIN, 0}};
  poll(fds, 2, millisecondsUntil(deadline));
  noteSignals();
}

// A caller who reads nothing must not hold the game: output that has not all gone within
// sendDeadline, or that has not moved at all for stalledSendLimit, is a lost carrier.
void sendRaw(std::string_view bytes) {
  Centis start = clockCentis(), lastProgress = start;
  size_t done = 0;
  while (done < bytes.size() && !gone) {
    ssize_t n = write(realTransport.outputFd, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
      lastProgress = clockCentis();
    } else if (n < 0 && errno == EINTR) {
      noteSignals();
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      Centis deadline = std::min(start + sendDeadline, lastProgress + stalledSendLimit);
      if (clockCentis() >= deadline) gone = true;
      else waitToSend(deadline);
    } else {
      gone = true;  // closed or broken: the caller has hung up
    }
  }
}

void received(std::string_view bytes, std::string& into) {
  if (!realTransport.telnet) {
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
  pollfd fds[2] = {{wakePipe[0], POLLIN, 0}, {realTransport.inputFd, POLLIN, 0}};
  int ready = poll(fds, 2, millisecondsUntil(deadline));
  if (ready < 0) {
    noteSignals();
    return;
  }
  if (fds[0].revents) drainWakePipe();
  noteSignals();
  if (gone || !fds[1].revents) return;
  char buffer[4096];
  ssize_t n = read(realTransport.inputFd, buffer, sizeof buffer);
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
  if (!realTransport.telnet) {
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

// A terminal's output queue and a socket's (SIOCOUTQ is the same request) alike.
size_t realUnsent() {
  int queued = 0;
  if (ioctl(realTransport.outputFd, TIOCOUTQ, &queued) != 0 || queued < 0) return 0;
  return static_cast<size_t>(queued);
}

}  // namespace

const ConnectionOps realConnection{realWaitForInput, realSleepUntil, realSend, realOnline, realUnsent};

void installConnection(const ConnectionOps* ops) { installed = ops ? ops : &realConnection; }
const ConnectionOps& activeConnection() { return *installed; }

void openRealConnection(const TransportSetup& wanted) {
  realTransport = wanted;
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
  enterRawMode(realTransport.inputFd);
  // Writes must never block for good: they wait in poll, where the deadlines and signals reach.
  savedOutputFlags = fcntl(realTransport.outputFd, F_GETFL);
  if (savedOutputFlags >= 0) fcntl(realTransport.outputFd, F_SETFL, savedOutputFlags | O_NONBLOCK);
  installConnection(&realConnection);
  if (realTransport.telnet) sendRaw(telnetOpening());
}

void closeRealConnection() {
  if (savedOutputFlags >= 0) fcntl(realTransport.outputFd, F_SETFL, savedOutputFlags);
  savedOutputFlags = -1;
  restoreTerminal();
  terminalSaved = false;
}

bool fdIsSocket(int fd) {
  struct stat info {};
  return fd >= 0 && fstat(fd, &info) == 0 && S_ISSOCK(info.st_mode);
}
