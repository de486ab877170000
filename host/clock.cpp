#include "host/clock.h"

#include <ctime>

namespace {

ClockReading realLocalTime() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
          local.tm_hour,        local.tm_min,     local.tm_sec,
          static_cast<int>(now.tv_nsec / 10000000)};
}

Centis realMonotonic() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<Centis>(now.tv_sec) * 100 + now.tv_nsec / 10000000;
}

// The clock seam's test twin. The virtual clock keeps its local time as hundredths since
// 1970-01-01 00:00 local, computed without any time zone so that a test's date is exactly the one
// it asked for.
Centis virtualLocal = 0;
Centis virtualMonotonic = 0;

Centis toVirtual(const ClockReading& r) {
  tm t{};
  t.tm_year = r.year - 1900;
  t.tm_mon = r.month - 1;
  t.tm_mday = r.day;
  t.tm_hour = r.hour;
  t.tm_min = r.minute;
  t.tm_sec = r.second;
  return static_cast<Centis>(timegm(&t)) * 100 + r.hundredths;
}

ClockReading virtualLocalTime() {
  time_t seconds = static_cast<time_t>(virtualLocal / 100);
  tm t{};
  gmtime_r(&seconds, &t);
  return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec,
          static_cast<int>(virtualLocal % 100)};
}

Centis virtualMonotonicNow() { return virtualMonotonic; }

const ClockSource virtualClock{virtualLocalTime, virtualMonotonicNow};
// The clock seam: the source everything reads the time from, the real one unless a test installs
// its own.
const ClockSource* activeClock = &realClock;

}  // namespace

const ClockSource realClock{realLocalTime, realMonotonic};

void installClock(const ClockSource* source) { activeClock = source ? source : &realClock; }

ClockReading clockNow() { return activeClock->localTime(); }
Centis clockCentis() { return activeClock->monotonic(); }

void startVirtualClock(const ClockReading& start) {
  virtualLocal = toVirtual(start);
  virtualMonotonic = 1000000;
  installClock(&virtualClock);
}

void advanceVirtualClock(Centis by) {
  if (by <= 0) return;
  virtualLocal += by;
  virtualMonotonic += by;
}

void shiftVirtualLocalTime(Centis by) { virtualLocal += by; }

int secondsOfDay(const ClockReading& reading) {
  return reading.hour * 3600 + reading.minute * 60 + reading.second;
}

int secondsSince(int startSecondOfDay) {
  constexpr int secondsPerDay = 86400;
  int elapsed = secondsOfDay(clockNow()) - startSecondOfDay;
  return elapsed < 0 ? elapsed + secondsPerDay : elapsed;
}
