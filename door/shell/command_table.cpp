#include "door/shell/command_table.h"

#include "door/initiations/create.h"
#include "door/initiations/initiations.h"
#include "door/initiations/mystic_dial.h"
#include "door/session/climb.h"
#include "door/session/game_info.h"
#include "door/session/help_menu.h"
#include "door/social/items_menu.h"
#include "door/social/lottery.h"
#include "door/social/new_mail.h"
#include "door/social/pigeon_mail.h"
#include "door/social/trading_post.h"
#include "door/spells/area_spells.h"
#include "door/spells/attack_spells.h"
#include "door/spells/boons.h"
#include "door/spells/fight.h"
#include "door/spells/staffs.h"

namespace {

const Command commandTable[] = {
    {"EX", confirmQuit},
    {"?", helpMenu},
    {"", gameInfo},
    {"47", hiddenBonusCommand},
    {"PM", pigeonMail},
    {"TO", tornadoCommand},
    {"CR", createCommand},
    {"CL", climbCommand},
    {"ST", stopTimeCommand},
    {"OT", othersCommand},
    {"PY", prayCommand},
    {"DR", drainMagicCommand},
    {"FI", fightCommand},
    {"ME", meditateCommand},
    {"DK", drinkCommand},
    {"MD", mysticDialCommand},
    {"DM", demoteCommand},
    {"GR", grantCommand},
    {"SH", shieldCommand},
    {"IB", iceBlockCommand},
    {"EL", elementalCommand},
    {"VI", virusCommand},
    {"BR", briberyCommand},
    {"RS", rockSlideCommand},
    {"AV", avalancheCommand},
    {"DE", destroyCommand},
    {"FS", findStaffsCommand},
    {"SS", stealStaffCommand},
    {"US", useStaffsCommand},
    {"BA", banishCommand},
    {"PR", probeCommand},
    {"TP", tradingPost},
    {"LO", lookAround},
    {"MO", moveCommand},
    {"IT", itemsMenu},
};

}  // namespace

SessionParts sessionParts() {
  return {.commands = commandTable, .readNewMail = readNewMail, .checkInitiation = checkInitiation, .lottery = lottery};
}
