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

uint8_t tildeKey(int code) {
  switch (code) {
    case 1: case 7: return scan::home;
    case 2: return scan::insert;
    case 3: return scan::del;
    case 4: case 8: return scan::end;
    case 5: return scan::pageUp;
    case 6: return scan::pageDown;
    case 11: case 12: case 13: case 14: case 15: return static_cast<uint8_t>(scan::f1 + code - 11);
    case 17: case 18: case 19: case 20: case 21: return static_cast<uint8_t>(scan::f1 + 5 + code - 17);
    case 23: return scan::f11;
    case 24: return scan::f12;
    default: return 0;
  }
}

// Finals shared by CSI and SS3 forms (ESC [ A and ESC O A are both the up arrow).
uint8_t letterKey(uint8_t final) {
  switch (final) {
    case 'A': return scan::up;
    case 'B': return scan::down;
    case 'C': return scan::right;
    case 'D': return scan::left;
    case 'H': return scan::home;
    case 'F': return scan::end;
    case 'P': return scan::f1;
    case 'Q': return static_cast<uint8_t>(scan::f1 + 1);
    case 'R': return static_cast<uint8_t>(scan::f1 + 2);
    case 'S': return static_cast<uint8_t>(scan::f1 + 3);
    default: return 0;
  }
}

uint8_t csiKey(const KeyDecoder& d, uint8_t final) {
  if (d.sequenceLength > 0 && (d.sequence[0] < '0' || d.sequence[0] > ';')) return 0;  // replies, not keys
  int code = firstParameter(d);
  switch (final) {
    case '~': return tildeKey(code);
    case 'K': return scan::end;       // SyncTERM
    case '@': return scan::insert;    // SyncTERM
    case 'V': return scan::pageUp;    // SyncTERM
    case 'U': return scan::pageDown;  // SyncTERM
    case 'Z': return scan::backTab;
    case 'P': case 'Q': case 'R': case 'S':
      // With a row parameter other than 1 this is a cursor report, not a function key.
      return code <= 1 ? letterKey(final) : 0;
    default: return letterKey(final);
  }
}

uint8_t ss3Key(uint8_t final) {
  if (final == 't') return static_cast<uint8_t>(scan::f1 + 4);  // SyncTERM's F5
  return letterKey(final);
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
      if (uint8_t key = ss3Key(byte)) emitExtended(d, key);
      else if (byte < 0x20 || byte == 127) ground(d, byte, now);
      return;
    case State::overlong:
      if (byte >= 0x20 && byte <= 0x3F) return;
      d.state = State::ground;
      if (byte < 0x40 || byte > 0x7E) ground(d, byte, now);
      return;
    case State::linuxFunction:
      d.state = State::ground;
      if (byte >= 'A' && byte <= 'E') emitExtended(d, static_cast<uint8_t>(scan::f1 + byte - 'A'));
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
