#include "door/social/rankings.h"

#include <cstdio>
#include <optional>
#include <vector>

#include "base/text_lines.h"
#include "console/coded_text.h"
#include "console/colours.h"
#include "base/cp437.h"
#include "console/console.h"
#include "console/input.h"
#include "console/layout.h"
#include "console/pause_prompt.h"
#include "console/text.h"
#include "console/word_choice.h"
#include "data/climber_table.h"
#include "data/door_config.h"
#include "data/game_dir.h"
#include "data/game_state.h"
#include "data/score_bulletin.h"
#include "door/door_state.h"
#include "door/social/league_view.h"
#include "door/social/more_prompt.h"
#include "door/social/viewers.h"

namespace {

std::string paddedAlias(const std::string& alias) { return leftAligned(alias, 26); }

std::string ruleCharacters() {
  return std::string(25, '\xC4') + std::string(28, '\xCD') + std::string(25, '\xC4');
}

int64_t heightOf(const ClimberRecord& c) { return c.height; }
int64_t powerOf(const ClimberRecord& c) { return climberPower(c.life, c.magic); }

// The bulletin is shown to callers by the BBS, outside the door: names go in as the screen shows
// them, glyphs only, whatever a hand-edited Scores.Vek holds.
std::vector<std::string> bulletinHeader() {
  std::vector<std::string> lines = {"", bulletinTitleLine, "",
                                    R"(                        \lb        Previous  Disciples)", ""};
  const auto& disciples = door->gameState.previousDisciples;
  if (disciples[0].empty()) {
    lines.push_back(R"(                       \wh                None!)");
  } else {
    lines.push_back(R"(                       \wh           )" + cp437Glyphs(disciples[0]));
    for (size_t k = 1; k < 3; ++k)
      if (!disciples[k].empty()) lines.push_back(R"(                   \wh           )" + cp437Glyphs(disciples[k]));
  }
  lines.insert(lines.end(), {"", "", R"(\wh Rank          Name                    Height         Power)",
                             R"(\lm )" + ruleCharacters()});
  return lines;
}

std::string bulletinLine(int rank, const ClimberRecord& c) {
  return R"(\mg)" + rightAligned(std::to_string(rank), 2) + " " + R"(\wh  )" + paddedAlias(cp437Glyphs(c.alias)) +
         std::string(8, ' ') + R"(\lc)" + rightAligned(formatThousands(c.height), 7) + std::string(8, ' ') +
         R"(\lr)" + powerTitle(climberPower(c.life, c.magic));
}

// Shown again with nothing changed, the rankings leave the bulletin as it is.
void writeBulletin(const std::string& name, const std::vector<std::string>& lines) {
  writeGameFileUnlessSame(name, dosLines(lines));
  if (std::optional<std::string> ansi = ansiBulletinName(name)) writeGameFileUnlessSame(*ansi, codedLinesAsAnsi(lines));
}

void screenHeader(bool byHeight) {
  textColor(colour::lightCyan);
  writeLine();
  centreLine("Vekhold 1.10 Climbers Rankings");
  textColor(colour::lightBlue);
  writeLine();
  centreLine("Previous Disciples");
  writeLine();
  textColor(colour::white);
  const auto& disciples = door->gameState.previousDisciples;
  if (disciples[0].empty()) {
    centreLine("None!");
  } else {
    for (const std::string& disciple : disciples)
      if (!disciple.empty()) centreLine(disciple);
  }
  writeLine();
  writeLine();
  writeLine(byHeight ? "  Climbers Name              Height      Climbers Name              Height"
                     : "  Climbers Name              Power       Climbers Name              Power");
  textColor(colour::lightMagenta);
  writeLine(" " + ruleCharacters());
}

void screenEntry(int rank, const ClimberRecord& c, bool byHeight) {
  textColor(colour::magenta);
  writeText(rightAligned(std::to_string(rank), 2) + " ");
  textColor(colour::white);
  writeText(paddedAlias(c.alias));
  if (byHeight) {
    textColor(colour::lightCyan);
    writeText(rightAligned(formatThousands(c.height), 7));
  } else {
    textColor(colour::lightRed);
    writeText(powerTitle(climberPower(c.life, c.magic)));
  }
  writeText(" ");
}

}  // namespace

void showRankings() {
  gotoXY(1, 14);
  writeText("   Display with height or power? ");
  bool byHeight = chooseWord({"Height", "Power"}, "HP") == 'H';
  clearScreen();
  std::optional<std::string> bulletinName = scoreBulletinName(listenToCaller);
  std::vector<std::string> bulletin = bulletinHeader();
  screenHeader(byHeight);

  Pager pager{.lines = whereY()};
  std::vector<int> ranked = usedSlotsRanked(door->climbers, byHeight ? heightOf : powerOf);
  for (size_t k = 0; k < ranked.size(); ++k) {
    const ClimberRecord& c = door->climbers[ranked[k]];
    bool left = k % 2 == 0;
    if (left) {
      gotoXY(1, whereY());
      ++pager.lines;
    } else {
      gotoXY(40, whereY());
    }
    screenEntry(static_cast<int>(k) + 1, c, byHeight);
    bulletin.push_back(bulletinLine(static_cast<int>(k) + 1, c));
    if (turnPage(pager)) {
      // Asked on a row of its own: the prompt clears its row, which must not take the entry along.
      writeLine();
      askForMore(pager);
      if (left && !pager.stopped) gotoXY(1, whereY() - 1);
    }
    if (pager.stopped) break;
    if (!left) writeLine();
  }
  writeLine();
  bulletin.insert(bulletin.end(), {"", R"(\no)"});
  if (bulletinName) writeBulletin(*bulletinName, bulletin);
  // In a league the question after the list is whether to see the league's table too.
  if (!offerLeagueTable()) pausePrompt();
}
