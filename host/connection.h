// The caller's connection: bytes to and from the caller, whether the caller is still there, and
// a wait for input that blocks (it never spins) until a byte arrives or a deadline passes.
//
// The real transport is the door's stdin/stdout or the socket the BBS handed over. A hang-up,
// end of input, SIGHUP, SIGTERM, SIGINT or SIGQUIT or a write to a closed connection all mean the
// caller is gone; the door then makes its forced exit.
#pragma once
#include <string>
#include <string_view>

#include "host/clock.h"

constexpr Centis sendDeadline = 15000;      // 150 s, as long as the no-input limit
constexpr Centis stalledSendLimit = 6000;  // 60 s without a single byte taken

struct ConnectionOps {
  // Blocks until input arrives, `deadline` (on clockCentis) passes, or the caller goes; appends
  // what the caller typed (telnet already taken out) to `received`.
  void (*waitForInput)(Centis deadline, std::string& received);
  // Lets time pass until `deadline` without taking input (what is typed meanwhile stays queued);
  // returns early only when the caller goes.
  void (*sleepUntil)(Centis deadline);
  void (*send)(std::string_view bytes);
  bool (*online)();
  // How many of the bytes sent still wait in the terminal's or the socket's output queue on
  // their way to the caller; 0 when that cannot be told. Null in a connection that never holds
  // any back.
  size_t (*unsent)();
};

void installConnection(const ConnectionOps* ops);
const ConnectionOps& activeConnection();

struct TransportSetup {
  int inputFd = 0;
  int outputFd = 1;
  bool telnet = false;        // the fds are a raw telnet socket
  bool sysopConsole = false;  // local play: Ctrl-C stays an interrupt
};

// Takes over the real transport: raw mode on a terminal, signal handling. Undone by
// closeRealConnection, which every way out of the program reaches (a crash included). It first
// waits, unless the caller has gone, until what was sent has left the door: on a socket, a pipe or
// a serial line until the other side has taken it all (or has taken nothing for 2 s), on a pty,
// whose queue the door's side cannot see, until its reader has read down to the end and then
// read nothing for a moment (or has read nothing in the 2 s since the last byte).
void openRealConnection(const TransportSetup& setup);
void closeRealConnection();
extern const ConnectionOps realConnection;

// Whether fd is an open socket of this process.
bool fdIsSocket(int fd);
