#include "console/keys.h"

#include <cstdlib>
#include <cstring>

namespace {

using State = KeyDecoder::State;

void emit(KeyDecoder& d, int key) { d.keys.push_back(key); }
void emitExtended(KeyDecoder& d, uint8_t scanCode) {
  d.keys.push_back(0);
  d.keys.push_back(scanCode);
}

// The first numeric parameter of the sequence read so far, 0 when there is none.
int firstParameter(const KeyDecoder& d) {
  if (d.sequenceLength == 0 || d.sequence[0] < '0' || d.sequence[0] > '9') return 0;
  return std::atoi(d.sequence);
}

// Where a key's escape sequence begins: ESC [ (CSI), ESC O (SS3), or ESC [ [ (the Linux console).
namespace form {
constexpr uint8_t csi = 1, ss3 = 2, csiOrSs3 = csi | ss3, linuxConsole = 4;
}
constexpr int anyParameter = -1;

struct EscapeKey {
  uint8_t forms;
  int parameter;  // the first numeric parameter (0 when there is none), or anyParameter
  uint8_t final;
  uint8_t scanCode;
};

// The first entry that matches a sequence names its key; a sequence none matches is no key.
const EscapeKey escapeKeys[] = {
    // VT220 and xterm: ESC [ n ~
    {form::csi, 1, '~', scan::home},     {form::csi, 2, '~', scan::insert},  {form::csi, 3, '~', scan::del},
    {form::csi, 4, '~', scan::end},      {form::csi, 5, '~', scan::pageUp},  {form::csi, 6, '~', scan::pageDown},
    {form::csi, 7, '~', scan::home},     {form::csi, 8, '~', scan::end},     {form::csi, 11, '~', scan::f1},
    {form::csi, 12, '~', scan::f2},      {form::csi, 13, '~', scan::f3},     {form::csi, 14, '~', scan::f4},
    {form::csi, 15, '~', scan::f5},      {form::csi, 17, '~', scan::f6},     {form::csi, 18, '~', scan::f7},
    {form::csi, 19, '~', scan::f8},      {form::csi, 20, '~', scan::f9},     {form::csi, 21, '~', scan::f10},
    {form::csi, 23, '~', scan::f11},     {form::csi, 24, '~', scan::f12},
    // Cursor keys in either form (ESC [ A and ESC O A are both the up arrow), modifiers or not.
    {form::csiOrSs3, anyParameter, 'A', scan::up},    {form::csiOrSs3, anyParameter, 'B', scan::down},
    {form::csiOrSs3, anyParameter, 'C', scan::right}, {form::csiOrSs3, anyParameter, 'D', scan::left},
    {form::csiOrSs3, anyParameter, 'H', scan::home},  {form::csiOrSs3, anyParameter, 'F', scan::end},
    // F1-F4. In the CSI form a parameter above 1 makes the sequence a cursor report instead.
    {form::ss3, anyParameter, 'P', scan::f1}, {form::ss3, anyParameter, 'Q', scan::f2},
    {form::ss3, anyParameter, 'R', scan::f3}, {form::ss3, anyParameter, 'S', scan::f4},
    {form::csi, 0, 'P', scan::f1},            {form::csi, 1, 'P', scan::f1},
    {form::csi, 0, 'Q', scan::f2},            {form::csi, 1, 'Q', scan::f2},
    {form::csi, 0, 'R', scan::f3},            {form::csi, 1, 'R', scan::f3},
    {form::csi, 0, 'S', scan::f4},            {form::csi, 1, 'S', scan::f4},
    // SyncTERM.
    {form::csi, anyParameter, 'K', scan::end},      {form::csi, anyParameter, '@', scan::insert},
    {form::csi, anyParameter, 'V', scan::pageUp},   {form::csi, anyParameter, 'U', scan::pageDown},
    {form::ss3, anyParameter, 't', scan::f5},
    {form::csi, anyParameter, 'Z', scan::backTab},
    // The Linux console: ESC [ [ A .. E.
    {form::linuxConsole, anyParameter, 'A', scan::f1}, {form::linuxConsole, anyParameter, 'B', scan::f2},
    {form::linuxConsole, anyParameter, 'C', scan::f3}, {form::linuxConsole, anyParameter, 'D', scan::f4},
    {form::linuxConsole, anyParameter, 'E', scan::f5},
};

// The scan code of the sequence, 0 when it is no key.
uint8_t escapeKey(uint8_t inForm, int parameter, uint8_t final) {
  for (const EscapeKey& key : escapeKeys)
    if ((key.forms & inForm) && key.final == final && (key.parameter == anyParameter || key.parameter == parameter))
      return key.scanCode;
  return 0;
}

uint8_t csiKey(const KeyDecoder& d, uint8_t final) {
  if (d.sequenceLength > 0 && (d.sequence[0] < '0' || d.sequence[0] > ';')) return 0;  // replies, not keys
  return escapeKey(form::csi, firstParameter(d), final);
}

void ground(KeyDecoder& d, uint8_t byte, Centis now);

void startEscape(KeyDecoder& d, Centis now) {
  d.state = State::escape;
  d.sequenceLength = 0;
  d.escapeStarted = now;
}

void escape(KeyDecoder& d, uint8_t byte, Centis now) {
  if (byte == '[') {
    d.state = State::csi;
  } else if (byte == 'O') {
    d.state = State::ss3;
  } else if (byte == 27) {
    emit(d, 27);
    startEscape(d, now);
  } else {
    // Esc and then an ordinary key (what some terminals send for Alt): both are keys.
    emit(d, 27);
    d.state = State::ground;
    ground(d, byte, now);
  }
}

void csi(KeyDecoder& d, uint8_t byte, Centis now) {
  if (byte == '[' && d.sequenceLength == 0) {
    d.state = State::linuxFunction;  // ESC [ [ A .. E: F1-F5 on the Linux console
  } else if (byte >= 0x20 && byte <= 0x3F) {
    if (d.sequenceLength + 1 >= KeyDecoder::maxSequence) {
      // No key is this long, but a terminal's reply can be (xterm's device attributes): swallow
      // it through its final byte, or its tail would arrive as typed keys.
      d.state = State::overlong;
      return;
    }
    d.sequence[d.sequenceLength++] = static_cast<char>(byte);
    d.sequence[d.sequenceLength] = 0;
  } else if (byte >= 0x40 && byte <= 0x7E) {
    if (uint8_t key = csiKey(d, byte)) emitExtended(d, key);
    d.state = State::ground;
  } else {
    d.state = State::ground;  // a control byte cuts the sequence off and counts on its own
    ground(d, byte, now);
  }
}

void ground(KeyDecoder& d, uint8_t byte, Centis now) {
  bool afterCr = d.afterCarriageReturn;
  d.afterCarriageReturn = false;
  switch (byte) {
    case 27: startEscape(d, now); return;
    case 13: emit(d, 13); d.afterCarriageReturn = true; return;
    case 10: if (!afterCr) emit(d, 13); return;
    case 0: return;  // a NUL is never a key: the extended form is the decoder's own
    case 127: emit(d, 8); return;
    default: emit(d, byte);
  }
}

void feedByte(KeyDecoder& d, uint8_t byte, Centis now) {
  switch (d.state) {
    case State::ground: ground(d, byte, now); return;
    case State::escape: escape(d, byte, now); return;
    case State::csi: csi(d, byte, now); return;
    case State::ss3:
      if ((byte >= '0' && byte <= '9') || byte == ';') return;  // a modifier (ESC O 5 A): the key follows
      d.state = State::ground;
      if (uint8_t key = escapeKey(form::ss3, 0, byte)) emitExtended(d, key);
      else if (byte < 0x20 || byte == 127) ground(d, byte, now);
      return;
    case State::overlong:
      if (byte >= 0x20 && byte <= 0x3F) return;
      d.state = State::ground;
      if (byte < 0x40 || byte > 0x7E) ground(d, byte, now);
      return;
    case State::linuxFunction:
      d.state = State::ground;
      if (uint8_t key = escapeKey(form::linuxConsole, 0, byte)) emitExtended(d, key);
      else if (byte < 0x20 || byte == 127) ground(d, byte, now);
      return;
  }
}

}  // namespace

void keysFeed(KeyDecoder& d, std::string_view bytes, Centis now) {
  for (char c : bytes) feedByte(d, static_cast<uint8_t>(c), now);
}

void keysTimePassed(KeyDecoder& d, Centis now) {
  if (d.state == State::ground || now - d.escapeStarted < KeyDecoder::escTimeout) return;
  // Only a lone Esc is a key; a sequence cut off by the pause is dropped.
  if (d.state == State::escape) emit(d, 27);
  d.state = State::ground;
}

Centis keysDeadline(const KeyDecoder& d) {
  return d.state == State::ground ? -1 : d.escapeStarted + KeyDecoder::escTimeout;
}

bool keysWaiting(const KeyDecoder& d) { return !d.keys.empty(); }

int keysTake(KeyDecoder& d) {
  int key = d.keys.front();
  d.keys.pop_front();
  return key;
}
