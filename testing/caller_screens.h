// The caller's screen as every way it may be reached shows it: each middle man on the line
// (testing/middle_men.h) before each kind of terminal, libvterm, which wraps at the next glyph,
// and one that wraps at once (testing/immediate_wrap_terminal.h). The door's sends go to all of
// them; the screen is right when every one shows the model.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "console/renderer.h"
#include "console/screen.h"
#include "testing/immediate_wrap_terminal.h"
#include "testing/middle_men.h"
#include "testing/vterm_check.h"

struct CallerScreens {
  explicit CallerScreens(Charset charset);

  // One send of the door. `pieceSize`, when given, cuts what reaches each terminal into pieces
  // of the sizes it returns, as a connection may deliver it.
  void send(std::string_view bytes, const std::function<size_t()>& pieceSize = {});
  // Empty when every screen shows the grid with the cursor at (column, row), and every byte sent
  // kept the rules of the wire; otherwise what differs, on which screen.
  std::string differencesFrom(const ScreenGrid& grid, int column, int row) const;
  // How many times the door scrolled the screen with a line feed in row 25.
  int scrollsSent() const { return lines.front().wrapAtOnce.scrollsByLineFeed; }

  struct Line {
    MiddleMan middleMan;
    std::unique_ptr<VirtualTerminal> lateWrap;
    ImmediateWrapTerminal wrapAtOnce;
  };
  std::vector<Line> lines;
  std::string ruleBroken;  // the first break of the wire's rules seen
};

struct RunResult;
// The screens fed a whole call's output, send by send.
void sendTheCall(CallerScreens& screens, const RunResult& call);

// The door's caller screen of the console as it is now, against the screens sent `bytes` as one
// send.
std::string callerTerminalDiffers(std::string_view bytes, Charset charset = Charset::cp437);
