#include "host/connection.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/epoll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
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

// What the output descriptor is, which decides how the door can tell that what it sent has left
// it: a socket, a pipe and a serial line count what is still on its way; a pty counts nothing,
// but its reader can be heard (below).
enum class OutputKind { other, socket, pipe, pty, serialLine };
OutputKind outputKind = OutputKind::other;
Centis lastSent = 0;  // when a byte last went out, on clockCentis

// Linux numbers the slave sides of its ptys with these device majors.
constexpr unsigned ptySlaveMajor = 136, ptySlaveMajors = 8;

// Linux wakes the writers of a pty each time its reader's read leaves less than 129 bytes
// unread, as it does at the end of each write of theirs. An edge-triggered epoll set on the
// output hears both; sendRaw forgets what its own writes made it hear, so what is heard after the
// last write is the reader at work on it. -1 when the output is no pty.
int ptyReaderHeard = -1;

// At the end of a call, a reader that has taken nothing for this long reads no more; a pty's
// reader is given as long from the last byte sent to be heard, and is done once it has been quiet
// a while after that.
constexpr Centis drainStallLimit = 200;
constexpr Centis ptyReadingTime = 200;
constexpr Centis ptyReaderQuiet = 25;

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

// Whether the pty's reader has been heard since this was last asked, which forgets it.
bool heardThePtyReader() {
  epoll_event event{};
  return ptyReaderHeard >= 0 && epoll_wait(ptyReaderHeard, &event, 1, 0) > 0;
}
void forgetWhatThePtyHeard() { (void)heardThePtyReader(); }

void listenToThePtyReader() {
  bool relayed = outputKind == OutputKind::pty && !realTransport.sysopConsole;
  ptyReaderHeard = relayed ? epoll_create1(EPOLL_CLOEXEC) : -1;
  epoll_event event{};
  event.events = EPOLLOUT | EPOLLET;
  if (ptyReaderHeard >= 0 && epoll_ctl(ptyReaderHeard, EPOLL_CTL_ADD, realTransport.outputFd, &event) != 0) {
    close(ptyReaderHeard);
    ptyReaderHeard = -1;
  }
  forgetWhatThePtyHeard();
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
      lastProgress = lastSent = clockCentis();
      forgetWhatThePtyHeard();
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

OutputKind kindOf(int fd) {
  struct stat info {};
  if (fstat(fd, &info) != 0) return OutputKind::other;
  if (S_ISSOCK(info.st_mode)) return OutputKind::socket;
  if (S_ISFIFO(info.st_mode)) return OutputKind::pipe;
  if (!isatty(fd)) return OutputKind::other;
  unsigned group = major(info.st_rdev);
  return group >= ptySlaveMajor && group < ptySlaveMajor + ptySlaveMajors ? OutputKind::pty : OutputKind::serialLine;
}

// A socket's send queue (SIOCOUTQ is the same request as TIOCOUTQ), a serial line's output queue
// and a pipe's unread bytes. A pty says 0 whatever its reader has left unread: that lies in the
// reader's side of it, which this side cannot see.
size_t realUnsent() {
  int queued = 0;
  unsigned long request = outputKind == OutputKind::pipe ? FIONREAD : TIOCOUTQ;
  if (outputKind == OutputKind::other || ioctl(realTransport.outputFd, request, &queued) != 0 || queued < 0) return 0;
  return static_cast<size_t>(queued);
}

// Lets time pass until `deadline`, the pty's reader is heard, or the caller goes (a signal, or
// the other side closed); whether he is still there.
bool lingerUntil(Centis deadline) {
  pollfd fds[3] = {{wakePipe[0], POLLIN, 0}, {realTransport.outputFd, 0, 0}, {ptyReaderHeard, POLLIN, 0}};
  if (poll(fds, ptyReaderHeard >= 0 ? 3 : 2, millisecondsUntil(deadline)) > 0 && fds[0].revents) drainWakePipe();
  noteSignals();
  if (fds[1].revents & (POLLHUP | POLLERR | POLLNVAL)) gone = true;
  return !gone;
}

// Until the other side has taken all that was sent, as long as it goes on taking it.
void waitForTheQueueToEmpty() {
  Centis start = clockCentis(), moved = start;
  for (size_t queued = realUnsent(); queued > 0;) {
    Centis now = clockCentis();
    if (now - moved >= drainStallLimit || now - start >= sendDeadline || !lingerUntil(now + 1)) return;
    size_t left = realUnsent();
    if (left < queued) moved = clockCentis();
    queued = left;
  }
}

// Until the pty's reader, heard after the last byte was sent, has been quiet a while; one not
// heard at all is given ptyReadingTime from the last byte, one heard on and on as long as he reads.
void waitForThePtyReader() {
  Centis start = clockCentis(), until = lastSent + ptyReadingTime;
  while (clockCentis() < until && clockCentis() - start < sendDeadline && lingerUntil(until)) {
    if (heardThePtyReader()) until = clockCentis() + ptyReaderQuiet;
  }
}

// A BBS that relays the door's pty or socket may stop reading the moment the door exits (WWIV
// does): what it has not read by then never reaches the caller, and an escape sequence cut short
// swallows the start of the BBS's own next screen. So the door ends only once its output has
// left it. A caller who has hung up needs no wait, nor the sysop at his own terminal.
void drainOutput() {
  noteSignals();
  if (gone || realTransport.sysopConsole) return;
  if (outputKind != OutputKind::pty) {
    waitForTheQueueToEmpty();
    return;
  }
  waitForThePtyReader();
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
  outputKind = kindOf(realTransport.outputFd);
  lastSent = 0;
  listenToThePtyReader();
  installConnection(&realConnection);
  if (realTransport.telnet) sendRaw(telnetOpening());
}

void closeRealConnection() {
  drainOutput();
  if (ptyReaderHeard >= 0) close(ptyReaderHeard);
  ptyReaderHeard = -1;
  if (savedOutputFlags >= 0) fcntl(realTransport.outputFd, F_SETFL, savedOutputFlags);
  savedOutputFlags = -1;
  restoreTerminal();
  terminalSaved = false;
}

bool fdIsSocket(int fd) { return kindOf(fd) == OutputKind::socket; }
