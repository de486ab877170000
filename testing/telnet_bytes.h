// The telnet protocol's bytes that the door's tests on a socket send and look for (RFC 854, 857),
// written out here rather than taken from host/telnet so that a wrong constant there shows up.
#pragma once

constexpr char IAC = '\xFF', DO = '\xFD', WONT = '\xFC', WILL = '\xFB';
constexpr char echoOption = 1;
