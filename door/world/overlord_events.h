// What the Vek-Lord does to the world by his own will: gifts and mishaps in the night, a rumour
// in the news when the door starts, and a Staff of Power for a climber when he is bored.
#pragma once
#include "data/event_notice.h"

// The night's gifts and mishaps, one draw per slot; run by the daily maintenance, which writes
// their notices with the day's other changes.
void overlordGifts(NoticeChanges& notices);
// Now and then a rumour line in today's news.
void overlordRumour();
// A bored overlord may hand the entering climber a staff he holds, one staff a day at most.
void overlordStaffGift();
