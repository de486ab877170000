#include "console/input.h"

#include <algorithm>

#include "console/console.h"
#include "console/keys.h"
#include "console/terminal.h"
#include "host/connection.h"
#include "host/program_end.h"

namespace {

constexpr Centis refreshInterval = 800;
constexpr Centis noInputLimit = 15000;
constexpr int discardLooks = 16;

void endWithCodeOne() { endProgram(1); }
const WaitHooks defaultHooks{[] {}, endWithCodeOne, endWithCodeOne};

const WaitHooks& hooks() {
  const WaitHooks* installed = terminal().hooks;
  return installed ? *installed : defaultHooks;
}

KeyDecoder& decoder() { return terminal().keys; }

// Looks for input until `deadline`; a deadline already past only looks. Output is brought up to
// date first whenever the wait may block.
void pumpInput(Centis deadline) {
  Centis now = clockCentis();
  terminal().lastLook = {now, terminal().sends};
  Centis escape = keysDeadline(decoder());
  if (escape >= 0) deadline = std::min(deadline, escape);
  if (deadline > now) flushOutput();
  std::string received;
  activeConnection().waitForInput(deadline, received);
  now = clockCentis();
  if (!received.empty()) keysFeed(decoder(), received, now);
  else keysTimePassed(decoder(), now);
}

// A look that needs no wait asks the connection again only once time has passed or output went
// out since the last: a caller answers nothing new, and a loop of looks costs no system call each.
void lookWithoutWaiting() {
  const Terminal& t = terminal();
  if (t.lastLook.at != clockCentis() || t.lastLook.sends != t.sends) pumpInput(clockCentis());
}

int takeKey() { return keysTake(decoder()); }

int waitLoop(Centis hintAfter, void (*atHint)(), Centis limit = noInputLimit) {
  Centis start = clockCentis(), lastRefresh = start;
  bool hintShown = atHint == nullptr;
  while (!keysWaiting(decoder())) {
    Centis deadline = std::min(lastRefresh + refreshInterval, start + limit);
    if (!hintShown) deadline = std::min(deadline, start + hintAfter);
    pumpInput(deadline);
    if (keysWaiting(decoder())) break;
    Centis now = clockCentis();
    if (now - lastRefresh >= refreshInterval) {
      hooks().everyEightSeconds();
      lastRefresh = now;
    }
    if (now - start >= limit) hooks().noInput();
    if (!activeConnection().online()) hooks().carrierLost();
    if (!hintShown && now - start >= hintAfter) {
      hintShown = true;
      atHint();
    }
  }
  return takeKey();
}

}  // namespace

void installWaitHooks(const WaitHooks* installed) { terminal().hooks = installed; }

void configureOutput(bool showLocalView, Charset charset) {
  terminal().showLocal = showLocalView;
  terminal().charset = charset;
}

void setPlainTextOutput(bool on) {
  if (terminal().plainText) flushOutput();  // the plain text written so far, as it was
  terminal().plainText = on;
}

void flushOutput() {
  Terminal& t = terminal();
  if (t.plainText) {
    if (!t.plainPending.empty()) activeConnection().send(t.plainPending);
    t.plainPending.clear();
    return;
  }
  const ScreenGrid& grid = t.showLocal ? t.console.localScreen : t.console.callerScreen;
  std::string bytes;
  renderGrid(grid, t.console.cursorColumn, t.console.cursorRow, t.charset, t.shadow, bytes);
  if (bytes.empty()) return;
  activeConnection().send(bytes);
  ++t.sends;
}


// A look between two glyphs of a long text asks the connection only when time has passed or the
// caller was sent something since the last look: what he types in answer to nothing new is
// found a moment later all the same, and the text costs no system call a glyph.
bool flushAtTheLinesPace(size_t most) {
  constexpr Centis stalledLine = 1000;
  constexpr Centis look = 1;  // a key ends the wait at once; the queue is looked at this often
  flushOutput();
  size_t (*unsent)() = activeConnection().unsent;
  if (!unsent) return true;
  size_t queued = unsent();
  Centis moved = clockCentis();
  while (queued > most && !keysWaiting(decoder())) {
    if (clockCentis() - moved >= stalledLine) return false;
    checkCarrier();
    pumpInput(clockCentis() + look);
    size_t now = unsent();
    if (now < queued) moved = clockCentis();
    queued = now;
  }
  return true;
}

bool keyPressed() {
  if (!keysWaiting(decoder())) lookWithoutWaiting();
  return keysWaiting(decoder());
}

int readKey() { return keysWaiting(decoder()) ? takeKey() : waitForKey(); }

int waitForKey() { return waitLoop(0, nullptr); }

int waitForKeyWithin(Centis limit) { return waitLoop(0, nullptr, limit); }

void checkCarrier() {
  if (!activeConnection().online()) hooks().carrierLost();
}

// The keys already typed are kept for the job's next look, but no more than a screenful of
// typing: past that the rest waits in the connection, as it does for a program busy elsewhere.
void listenToCaller() {
  constexpr size_t mostKeysKept = 4096;
  if (decoder().keys.size() < mostKeysKept) lookWithoutWaiting();
  checkCarrier();
}

int waitForKeyWithHint(Centis hintAfter, void (*atHint)()) { return waitLoop(hintAfter, atHint); }

// What has arrived by now, a few reads of it at most: a caller who types on and on must not keep
// the door discarding for ever.
void discardWaitingKeys() {
  for (int look = 0; look < discardLooks; ++look) {
    size_t before = decoder().keys.size();
    pumpInput(clockCentis());
    if (decoder().keys.size() == before) break;
  }
  while (keysWaiting(decoder())) takeKey();
}

void delayMilliseconds(int milliseconds) {
  flushOutput();
  Centis deadline = clockCentis() + (milliseconds + 9) / 10;
  activeConnection().sleepUntil(deadline);
}

int idleForKey() {
  while (!keysWaiting(decoder())) {
    pumpInput(clockCentis() + 6000);
    if (!keysWaiting(decoder()) && !activeConnection().online()) hooks().carrierLost();
  }
  return takeKey();
}
