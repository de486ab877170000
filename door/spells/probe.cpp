// PR: the climber devotes up to ten turns to spying on the others; the more turns, the more of
// their records he gets to see.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>

#include "console/colours.h"
#include "console/console.h"
#include "console/line_editor.h"
#include "console/text.h"
#include "data/climber_table.h"
#include "data/elementals.h"
#include "door/door_state.h"
#include "door/session/dialogue.h"
#include "door/spells/boons.h"
#include "door/spells/spell_rules.h"
#include "host/random.h"

namespace {

constexpr int32_t probePrice = 5000;
constexpr int mostTurns = 10;

// The chance out of Random(105) that one climber's record shows, by the turns devoted.
int chanceFor(int turns, int32_t height) {
  static const int chances[mostTurns + 1] = {0, 15, 25, 30, 35, 40, 45, 50, 55, 65, 75};
  return chances[turns] + (height >= 195000 ? 5 : 0);
}

// Anything but a whole number counts as 0.
int numberIn(const std::string& entry) {
  int value = 0;
  auto [end, error] = std::from_chars(entry.data(), entry.data() + entry.size(), value);
  return error == std::errc() && end == entry.data() + entry.size() ? value : 0;
}

int askTurns(int most) {
  for (;;) {
    writeLine();
    gotoXY(1, whereY() - 1);
    clearToEndOfLine();
    textColor(colour::lightMagenta);
    writeText(" How many turns do you wish to devote (0-" + std::to_string(most) + ") : ");
    int value = numberIn(readLine(2, 31, 128, false, true));
    if (value >= 0 && value <= most) return value;
  }
}

void showRecord(const ClimberRecord& r) {
  textColor(colour::lightCyan);
  writeText(" " + leftAligned(r.alias, 26));
  textColor(colour::cyan);
  writeText(rightAligned(formatThousands(r.height), 7) + " ");
  textColor(colour::lightBlue);
  writeText(rightAligned(formatThousands(r.life), 9) + " ");
  textColor(colour::white);
  writeText(rightAligned(formatThousands(r.magic), 9) + " ");
  textColor(colour::lightCyan);
  const char* name = elementalName(r.elemental);
  if (name) writeText(leftAligned(name, 11));
  textColor(colour::lightGreen);
  const char* initiations = r.initiationPassed;
  writeText(std::string{initiations[0], ' ', initiations[1], ' ', initiations[2], ' ', initiations[3], ' ', ' ', ' '});
  textColor(colour::yellow);
  writeLine(std::to_string(r.turns));
}

void showRecords(const ClimberRecord& caster, int chance) {
  blankLine();
  textColor(colour::lightBlue);
  std::string header = "    Name                    Height    Life     Magic   Elemental  Initiat.  TL";
  writeLine(header);
  textColor(colour::lightCyan);
  writeLine(std::string(header.size(), '\xC4'));
  bool shown = false;
  for (int slot = 1; slot <= climberSlots; ++slot) {
    const ClimberRecord& r = door->climbers[slot];
    if (randomNumber(105) > chance || r.alias == caster.alias || slotIsFree(r)) continue;
    showRecord(r);
    shown = true;
  }
  if (!shown) writeLine("   You could not come up with any information...");
}

}  // namespace

void probeCommand() {
  ClimberRecord& c = door->callersClimber();
  if (!spellMayBegin(
          {.height = 90000,
           .tooLow = {Where::belowBlankLine, " \"You have not learnt how to 'Probe' yet..\" speaks the Vek-Lord. "},
           .magic = probePrice,
           .tooPoor = {Where::belowBlankLine, " \"It is not wise to Probe without Magic...\" Grins the Vek-Lord."},
           .dial = std::nullopt}))
    return;
  commandTitle("Probe");
  int turns = askTurns(std::clamp<int>(c.turns, 0, mostTurns));
  if (turns == 0) return;
  c.magic -= probePrice;
  c.turns = static_cast<int16_t>(c.turns - turns);
  showRecords(c, chanceFor(turns, c.height));
}
