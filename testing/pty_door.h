// Runs a real program (the built door or editor) on a pseudo-terminal, as a BBS or a sysop's
// terminal would, for the few end-to-end tests: keys go in, the screen is read back through a
// terminal emulator, and the exit code comes out.
//
// Tests wait for what they expect, each wait with a deadline, never for a spell of quiet. The
// surest is `waitForKeyWait`: the program has read every key sent and sits blocked waiting for
// the next one, everything it drew read, so the screen is the whole of its answer, however long
// the answer took and even when it changed nothing on the screen (a pause after a pause).
#pragma once
#include <sys/types.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/clock.h"
#include "testing/vterm_check.h"

// The door's pause prompt as a terminal in UTF-8 shows it.
constexpr const char* pausedOnUtf8 = "\u00bb>Paused<\u00ab";
// The choices of the door's opening menu, all on one line.
constexpr const char* openingMenuText = "Play  Yesterdays Log  Todays Log  View Scores";

struct PtyProgram {
  PtyProgram(const std::string& program, const std::vector<std::string>& arguments, const std::string& directory,
             const std::map<std::string, std::string>& environment, Charset charset = Charset::cp437);
  ~PtyProgram();

  void send(const std::string& keys);
  // Reads output until `ready` holds; false when it still does not after `seconds`.
  bool waitUntil(const std::function<bool()>& ready, double seconds);
  // Reads output until the screen shows `text` (UTF-8); false after `seconds`.
  bool waitForScreen(const std::string& text, double seconds);
  // Reads output until the program, having read every key sent so far, waits for the next one
  // with all it drew read; false after `seconds` (or when it has ended). The programs wait for a
  // key in poll(2) on their terminal and their wake pipe, and for a pause on the pipe alone. The
  // keys are best sent while the program waits (after a wait for it): it then wakes for them
  // first. A lone Esc is still being told from a key's sequence while the program waits for
  // more: wait for what the Esc does instead.
  bool waitForKeyWait(double seconds = 10);
  // The exit code once the program ends, or -1 when it is still running after `seconds` (it is
  // then killed).
  int waitForExit(double seconds);
  // The same, doing `step` until then instead of reading the terminal: the step reads what it will.
  int waitForExit(double seconds, const std::function<void()>& step) { return untilExit(seconds, step); }
  void hangUp();  // closes the terminal, as a caller dropping carrier
  // A caller who keeps typing `keys` over and over and reads nothing: types as much as the
  // terminal takes until the program ends or `seconds` pass. Its exit code, or -1 when it still
  // runs (it is then killed); `typed` counts the bytes that went in.
  int typeWithoutReading(const std::string& keys, double seconds, size_t& typed);
  // Whether the program is blocked waiting for input on its terminal (or the socket it was
  // given) and its wake pipe, as it waits for a key; not while it runs or merely sleeps.
  bool waitingForInput() const { return blockedOnItsTerminal(); }
  // Reads what arrives within `seconds` (a first wait, then whatever is there).
  void readAvailable(double seconds);
  // The bytes the program has read so far, of files and of the caller alike, as /proc counts them.
  long long bytesRead() const;

  pid_t pid = -1;
  int master = -1;
  std::string output;
  std::unique_ptr<VirtualTerminal> terminal;
  int exitCode = -1;

 private:
  // Does `step` until the program ends (its exit code) or `seconds` pass (-1; it is then killed).
  int untilExit(double seconds, const std::function<void()>& step);
  bool blockedOnItsTerminal() const;
  long wakeUps() const;  // the program's voluntary context switches
  long wakeUpsAtSend = -1;
};

// The far end of a BBS's relay that takes the door's output as WWIV's does: one byte a read,
// `pace` seconds apart, and not a byte more once the door has ended. `fd` is the door's pty (its
// master) or the other end of its socket; this reader is then the only one to read it.
struct ByteByByteReader {
  explicit ByteByByteReader(int from) : fd(from) {}
  int fd;
  double pace = 0;
  std::string taken;  // every byte read, in order
  VirtualTerminal terminal{Charset::cp437};

  void takeOne(double seconds);  // reads a byte if one comes within `seconds`
  bool waitForScreen(const std::string& text, double seconds);
  // Reads while `program` runs and stops the moment it has ended; its exit code, or -1 when it
  // still runs after `seconds` (it is then killed).
  int readUntilExit(PtyProgram& program, double seconds);
  // What is still there to read, which such a relay never passes on.
  std::string leftBehind();
};

std::string builtProgram(const std::string& name);  // the path of build/<name>

// The environment of a program run on a faked clock (libfaketime). A faster clock: time and the
// timeouts of poll(2) pass `speed` times as fast as they really do.
std::map<std::string, std::string> withFasterClock(std::map<std::string, std::string> environment, int speed);
// Another day: the local time is `day`'s date and hour with the real minutes, seconds and
// fractions (so the program's draws, seeded from the clock, stay its own); the pace is the real one.
std::map<std::string, std::string> onTheDayOf(std::map<std::string, std::string> environment, const ClockReading& day);
