#include "door/initiations/initiation_screen.h"

#include "console/console.h"
#include "console/pause_prompt.h"
#include "data/climber_table.h"
#include "door/session/panels.h"
#include "door/session/status_panel.h"

void beginInitiation(ClimberRecord& climber) {
  climber.initiationTriedToday = 1;
  useFullWindow();
  clearScreen();
}

void endInitiation() {
  pausePrompt();
  drawStatusPanel();
  updateStatusPanel();
}

void writeLines(int colour, std::initializer_list<std::string_view> lines) {
  textColor(colour);
  for (std::string_view line : lines) writeLine(line);
}
