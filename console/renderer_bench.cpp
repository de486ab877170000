// What the renderer sends for the screen changes a call is made of: the time to work out the
// difference, and as counters the bytes that go down the line, the cells that changed and the
// bytes each changed cell costs (a caller on a slow modem pays per byte).
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>

#include "console/ansi_parser.h"
#include "console/colours.h"
#include "console/console.h"
#include "console/renderer.h"
#include "console/terminal.h"

namespace {

std::string titleArt() {
  std::ifstream file(std::string(VEKHOLD_SOURCE_DIR) + "/game/VekHold.Ans", std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

void lowerPanelOfText() {
  setWindow(1, 12, 80, 23);
  textColor(colour::cyan);
  for (int line = 1; line <= 12; ++line) {
    gotoXY(1, line);
    writeText(" The wind howls across ledge " + std::to_string(line) + " as you climb toward the summit.");
  }
}

struct Scenario {
  void (*before)();  // what the terminal already shows
  void (*change)();  // what the program then draws
};

const Scenario fullScreenDraw{[] {}, [] { writeAnsi(titleArt()); }};

const Scenario lineInLowerPanel{lowerPanelOfText, [] {
                                  gotoXY(1, 6);
                                  textColor(colour::yellow);
                                  writeText(" A rock the size of a fist falls past you!");
                                  clearToEndOfLine();
                                }};

const Scenario lowerPanelScroll{lowerPanelOfText, [] {
                                  gotoXY(1, 12);
                                  writeLine();
                                  writeText(" You find a handhold and pull yourself up.");
                                }};

const Scenario wordColourChange{lowerPanelOfText, [] {
                                  gotoXY(8, 4);
                                  textColor(colour::lightRed + colour::blink);
                                  writeText("wind");
                                }};

int cellsChanged(const ScreenGrid& before, const ScreenGrid& after) {
  int count = 0;
  for (int row = 1; row <= screenRows; ++row)
    for (int column = 1; column <= screenColumns; ++column)
      count += !cellsLookAlike(cellAt(before, column, row), cellAt(after, column, row));
  return count;
}

void renderChange(benchmark::State& state, const Scenario& scenario, Charset charset) {
  Terminal fresh;
  const ConsoleState& model = fresh.console;
  TerminalShadow shown;
  std::string out;
  scenario.before();
  renderGrid(model.callerScreen, model.cursorColumn, model.cursorRow, charset, shown, out);
  const ScreenGrid before = model.callerScreen;
  scenario.change();
  const ScreenGrid after = model.callerScreen;
  const int column = model.cursorColumn, row = model.cursorRow;

  size_t bytes = 0;
  for (auto _ : state) {
    TerminalShadow shadow = shown;
    out.clear();
    renderGrid(after, column, row, charset, shadow, out);
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  int changed = cellsChanged(before, after);
  state.counters["bytes_sent"] = static_cast<double>(bytes);
  state.counters["cells_changed"] = changed;
  state.counters["bytes_per_cell"] = changed ? static_cast<double>(bytes) / changed : 0.0;
}

BENCHMARK_CAPTURE(renderChange, full_screen_draw_cp437, fullScreenDraw, Charset::cp437);
BENCHMARK_CAPTURE(renderChange, full_screen_draw_utf8, fullScreenDraw, Charset::utf8);
BENCHMARK_CAPTURE(renderChange, line_in_lower_panel_cp437, lineInLowerPanel, Charset::cp437);
BENCHMARK_CAPTURE(renderChange, line_in_lower_panel_utf8, lineInLowerPanel, Charset::utf8);
BENCHMARK_CAPTURE(renderChange, lower_panel_scroll_cp437, lowerPanelScroll, Charset::cp437);
BENCHMARK_CAPTURE(renderChange, lower_panel_scroll_utf8, lowerPanelScroll, Charset::utf8);
BENCHMARK_CAPTURE(renderChange, word_colour_change_cp437, wordColourChange, Charset::cp437);
BENCHMARK_CAPTURE(renderChange, word_colour_change_utf8, wordColourChange, Charset::utf8);

}  // namespace
