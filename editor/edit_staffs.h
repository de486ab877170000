// The Edit/View Staffs screen: who holds each of the four Staffs of Power. A holder is a climber's
// alias, letter case and all; "VEK LORD" means the overlord holds the staff.
#pragma once

// Creates Game.Vek as the game would when it is missing; leaving the form rewrites it with the
// use counters and every other field as they were read.
void editStaffs();
