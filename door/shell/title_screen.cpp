#include "door/shell/title_screen.h"

#include <cerrno>
#include <string>

#include "console/ansi_parser.h"
#include "console/colours.h"
#include "console/console.h"
#include "console/input.h"
#include "console/pause_prompt.h"
#include "data/file_names.h"
#include "data/game_dir.h"

namespace {

// The art goes to the caller as it is read, this much at a time, with a look for a key before
// each piece: small enough that a key typed on a slow line stops it at once, large enough that
// the keyboard is not asked once a byte. A piece waits while the line still holds two: what a
// key can no longer stop is as little as on a modem of old, and a telnet caller far away waits
// a few round trips for the art, no more.
constexpr size_t artPiece = 128;
constexpr size_t artOnTheLine = 2 * artPiece;

}  // namespace

void titleScreen() {
  clearScreen();
  GameFileReader art;
  if (!openGameFileReader(titleArtFileName, art)) {
    errno = ENOENT;
    fatalFileError(titleArtFileName, "cannot open");
  }
  std::string_view piece;
  bool paced = true;
  while (true) {
    checkCarrier();  // the art may be as large as a sysop's mistake: a hang-up ends it
    if (keyPressed()) {
      textColor(colour::red);
      writeText(" ^C");
      break;
    }
    if (!readGamePiece(art, piece, artPiece)) break;
    // A DOS end-of-file mark ends the art; what follows (a SAUCE record) is not for display.
    size_t end = piece.find('\x1A');
    writeAnsi(piece.substr(0, end));
    if (end != std::string::npos) break;
    if (!paced) flushOutput();
    else paced = flushAtTheLinesPace(artOnTheLine);
  }
  gotoXY(whereX(), whereY() + 2);
  pausePrompt();
}
