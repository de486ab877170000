// The commands of the Staffs of Power: their holders use them, and anyone high enough may send
// a stalker to steal one.
#pragma once

// US: the Staff of Thunder strikes another climber with lightning and the Staff of Heaven lifts
// its holder 15,000 feet, each twice a day.
void useStaffsCommand();
// SS: an invisible stalker tries to take a staff from its holder, for 10,000 magic.
void stealStaffCommand();
