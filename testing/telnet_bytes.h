// The telnet protocol's bytes that the tests send and look for (RFC 854, 857),
// written out here rather than taken from host/telnet so that a wrong constant there shows up.
#pragma once

constexpr char IAC = '\xFF', DONT = '\xFE', DO = '\xFD', WONT = '\xFC', WILL = '\xFB', SB = '\xFA', SE = '\xF0',
               NOP = '\xF1', GA = '\xF9';
constexpr char echoOption = 1;
