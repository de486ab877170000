// FS: the Vek-Lord's pixies tell who holds each of the four Staffs of Power.
#include <cstdint>
#include <string>

#include "console/colours.h"
#include "console/console.h"
#include "console/input.h"
#include "data/climber_table.h"
#include "data/game_state.h"
#include "door/door_state.h"
#include "door/session/dialogue.h"
#include "door/session/panels.h"
#include "door/spells/boons.h"
#include "door/spells/spell_rules.h"

namespace {

constexpr int32_t findStaffsPrice = 5000;
constexpr int rightHalfColumn = 39;  // of the message lines, for the second holder on each

}  // namespace

void findStaffsCommand() {
  ClimberRecord& c = door->callersClimber();
  if (!spellMayBegin({.height = 145000,
                      .tooLow = {Where::messageLine, " The Vek-Lord : \"Pixies do not help low level players!\""},
                      .magic = findStaffsPrice,
                      .tooPoor = {Where::messageLine, " \"Pixes do not work for free you know!\" yells The Vek-Lord."},
                      .dial = DialFailure{
                          .threshold = 83,
                          .always = false,
                          .line = {Where::messageLine, " The usual affect ceases to happen.", colour::lightGreen}}}))
    return;
  c.magic -= findStaffsPrice;
  commandTitle("Find Staffs");
  textColor(colour::lightCyan);
  writeLine(" You summon The Vek-Lords pixie's to discover who currently holds");
  writeLine("the Staffs of power ...");
  delayMilliseconds(400);
  const GameState& g = door->gameState;
  inUpperPanel([&] {
    textColor(colour::white);
    gotoXY(messageColumn, messageRow);
    writeText("Thunder : " + g.thunderHolder);
    gotoXY(rightHalfColumn, messageRow);
    writeText("Gold     : " + g.goldHolder);
    gotoXY(messageColumn, secondMessageRow);
    writeText("Heaven  : " + g.heavenHolder);
    gotoXY(rightHalfColumn, secondMessageRow);
    writeText("Platinum : " + g.platinumHolder);
  });
}
