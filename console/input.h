// Keys in and the screen out. Every wait (for a key, or a delay) first brings the caller's
// terminal up to date with the console, then blocks on the connection until a byte or the next
// deadline: a waiting program uses no processor time.
//
// waitForKey is the idle loop of every input primitive of the door: while it waits it refreshes
// the time display and checks the time limit every 8 seconds, ends the call after 150 seconds
// without a key, and ends it when the carrier is lost, through the hooks the door installs.
#pragma once
#include <string>

#include "base/cp437.h"
#include "console/renderer.h"
#include "host/clock.h"

struct WaitHooks {
  void (*everyEightSeconds)();  // the door: refreshTimeLeft at the cursor, then checkTimeUp
  void (*noInput)();            // must not return
  void (*carrierLost)();        // must not return
};

// The hooks of the waits of the terminal in use; null installs hooks that end the program with
// exit code 1, as a fresh terminal has.
void installWaitHooks(const WaitHooks* hooks);

// Which grid the terminal on the connection shows (the caller's, or the local view with its
// local-only row) and in which character set.
void configureOutput(bool showLocalView, Charset charset);
// Plain text on (what is written goes as it is written, without colours or cursor movement),
// or off (the screen is drawn in ANSI from then on).
void setPlainTextOutput(bool on);

void flushOutput();
// Sends what is drawn, then, while more than `most` bytes of it still wait on their way to a
// caller on a slow line, waits for them to go until a key arrives: a copy the key is to stop
// must not run ahead in the line's buffers. False when the line took nothing for 10 seconds: the
// send's own deadline deals with such a line, and the copy goes on without waiting.
bool flushAtTheLinesPace(size_t most);

bool keyPressed();  // looks without waiting
// Ends the call through the carrierLost hook when the caller has gone (for output loops).
void checkCarrier();
// For a long job the caller waits for, between two pieces of its work (a file read a piece at a
// time): takes in what he typed, without waiting, for the next look at the keys to find, and ends
// the call when he has gone, which on a socket only the connection itself can tell.
void listenToCaller();
int readKey();      // the next key, waiting as waitForKey does when none is there
int waitForKey();
void discardWaitingKeys();
void delayMilliseconds(int milliseconds);

// waitForKey, and in addition `atHint` once, `hintAfter` after the wait began (the pause prompt).
int waitForKeyWithHint(Centis hintAfter, void (*atHint)());
// waitForKey with a no-input limit of its own (the viewers' More prompt gives 120 seconds).
int waitForKeyWithin(Centis noInputLimit);
// Waits for a key with no time limit and no carrier test (the editor at the sysop's console);
// only a terminal that has gone away ends the wait, through the carrierLost hook.
int idleForKey();
