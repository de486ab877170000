#pragma once

// The new game day, run by the first start-up of a calendar day: staffs may go back to the
// overlord, the Trading Post is built on, the climbing logs turn over, every climber's day is
// reset and the long absent are removed, the overlord deals his gifts, and all is saved. The
// caller sees the first line; the progress lines are the sysop's alone. The day's changes are
// made in memory and written together at the end, so that a kill midway changes nothing.
void dailyMaintenance();

// Whether today needs it: the day of the month differs from the last maintenance's.
bool maintenanceDue();
