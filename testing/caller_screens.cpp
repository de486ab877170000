#include "testing/caller_screens.h"

#include "console/console.h"
#include "testing/session_harness.h"

namespace {

void feedInPieces(std::string_view bytes, const std::function<size_t()>& pieceSize, auto&& feed) {
  if (!pieceSize) {
    feed(bytes);
    return;
  }
  for (size_t at = 0; at < bytes.size();) {
    size_t piece = pieceSize();
    feed(bytes.substr(at, piece));
    at += piece;
  }
}

}  // namespace

CallerScreens::CallerScreens(Charset charset) {
  for (Translation translation : everyTranslation)
    lines.push_back({MiddleMan{translation}, std::make_unique<VirtualTerminal>(charset), ImmediateWrapTerminal(charset)});
}

void CallerScreens::send(std::string_view bytes, const std::function<size_t()>& pieceSize) {
  if (ruleBroken.empty()) ruleBroken = wireRuleBroken(bytes);
  for (Line& line : lines) {
    const std::string arriving = line.middleMan.pass(bytes);
    feedInPieces(arriving, pieceSize, [&](std::string_view piece) {
      line.lateWrap->feed(piece);
      line.wrapAtOnce.feed(piece);
    });
  }
}

std::string CallerScreens::differencesFrom(const ScreenGrid& grid, int column, int row) const {
  std::string differences;
  if (!ruleBroken.empty()) differences += "sent " + ruleBroken + "\n";
  for (const Line& line : lines) {
    const std::string name = translationName(line.middleMan.translation);
    std::string late = line.lateWrap->differencesFrom(grid, column, row);
    if (!late.empty()) differences += name + ", libvterm (wraps late):\n" + late;
    std::string atOnce = line.wrapAtOnce.differencesFrom(grid, column, row);
    if (!atOnce.empty()) differences += name + ", a terminal that wraps at once:\n" + atOnce;
  }
  return differences;
}

void sendTheCall(CallerScreens& screens, const RunResult& call) {
  size_t from = 0;
  for (size_t end : call.sendEnds) {
    screens.send(std::string_view(call.sent).substr(from, end - from));
    from = end;
  }
  screens.send(std::string_view(call.sent).substr(from));
}

std::string callerTerminalDiffers(std::string_view bytes, Charset charset) {
  CallerScreens screens(charset);
  screens.send(bytes);
  const ConsoleState& shown = consoleShown();
  return screens.differencesFrom(shown.callerScreen, shown.cursorColumn, shown.cursorRow);
}
