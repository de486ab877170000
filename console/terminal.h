// What one terminal holds: the console model every drawing function writes into, the ANSI
// interpreter's state between pieces of art, the key decoder, the shadow of what the terminal
// on the connection shows, how the screen is sent (which grid, in which character set), and the
// hooks of the waits.
//
// Whoever owns the connection makes one (the program's entry point, or a test) and keeps it for
// the run: a new Terminal is the one in use until it goes, and then the one before it is again.
// The console's functions (console.h, input.h, ansi_parser.h) work on the terminal in use, so
// nothing else needs to see it; a test that looks at the model reads terminal().console.
#pragma once

#include "console/ansi_parser_state.h"
#include "console/console_model.h"
#include "console/keys.h"
#include "console/renderer.h"
#include "host/clock.h"
#include "host/in_use.h"

struct WaitHooks;

struct Terminal {
  ConsoleState console;
  AnsiParser ansi;
  KeyDecoder keys;
  TerminalShadow shadow;  // nothing known of the terminal yet
  bool showLocal = false;  // the terminal shows the local view, local-only row included
  Charset charset = Charset::cp437;
  // Until the caller's terminal is known to take ANSI, what is written goes to it as plain text,
  // as it is written: glyphs and line ends, no colours, no cursor movement.
  bool plainText = false;
  std::string plainPending;  // written in plain text, not yet sent
  bool plainAfterCr = false;  // the last byte of the plain text was a carriage return
  const WaitHooks* hooks = nullptr;  // null: the waits end the program with exit code 1
  // What the last look for input found the connection at: a look asks it again only once time
  // has passed or output went out since (console/input.cpp).
  struct {
    Centis at = -1;
    unsigned long sends = 0;
  } lastLook;
  unsigned long sends = 0;

  Terminal();

 private:
  InUse<Terminal> inUse;
};

// REQUIRES: a Terminal exists.
Terminal& terminal();
// Whether one exists.
bool terminalInUse();
