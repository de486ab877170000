// The clock seam: the time of day for the game's texts and limits, and a monotonic count for waits.
// Both come from one source, so a test's virtual clock moves them together and only when told to.
#pragma once
#include <cstdint>

struct ClockReading {
  int year, month, day;                     // month 1..12, day 1..31
  int hour, minute, second, hundredths;     // local time of day
};

// Times for deadlines are hundredths of a second on a count that never goes back.
using Centis = int64_t;

struct ClockSource {
  ClockReading (*localTime)();
  Centis (*monotonic)();
};

// The real clock: local time from the system, waits on CLOCK_MONOTONIC.
extern const ClockSource realClock;

// Installs the source used by everything below; null restores the real clock.
void installClock(const ClockSource* source);

ClockReading clockNow();
Centis clockCentis();

// A virtual clock starting at the given local time; it moves only through advanceVirtualClock.
void startVirtualClock(const ClockReading& start);
void advanceVirtualClock(Centis by);
// Sets the virtual clock's local time forward or back by `by` without time passing, as the end of
// summer time or a correction of the system clock does to a real one.
void shiftVirtualLocalTime(Centis by);

// Seconds since midnight of a reading.
int secondsOfDay(const ClockReading& reading);
// Whole seconds on the time of day from `startSecondOfDay` to now, as the game times an answer:
// when midnight has passed meanwhile, a day (86,400 seconds) is added.
int secondsSince(int startSecondOfDay);
