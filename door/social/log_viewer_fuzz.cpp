// Any text as a climbing log or as the guide, shown to a caller who answers every More prompt and
// pause: the whole file is shown, and the cursor never leaves the screen.
#include "console/console.h"
#include "console/terminal.h"
#include "data/file_names.h"
#include "door/social/viewers.h"
#include "testing/fuzz_input.h"
#include "testing/fuzz_target.h"
#include "testing/fuzz_world.h"

VEKHOLD_FUZZ_TARGET(log_viewer) {
  FuzzInput input{data, size};
  int which = input.number<uint8_t>() % 3;
  writeFuzzFile(which == 2 ? guideFileName : which == 1 ? yesterdayLogName : todayLogName, input.rest());
  Terminal fresh;
  answerEveryQuestion();
  bool shown = runToProgramEnd([&] {
    if (which == 2) showGuide();
    else showLog(which == 1 ? WhichLog::yesterday : WhichLog::today);
  });
  installClock(nullptr);
  installConnection(nullptr);
  fuzzCheck(shown, "text viewers", "showing the file ended the program");
  const ConsoleState& c = fresh.console;
  fuzzCheck(c.cursorColumn >= 1 && c.cursorColumn <= screenColumns && c.cursorRow >= 1 && c.cursorRow <= screenRows,
            "text viewers", "the cursor left the screen");
  return 0;
}
