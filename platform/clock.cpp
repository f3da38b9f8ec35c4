/*
 * Gives the present moment from the real-time clock, or the value PinClock fixed until UnpinClock;
 * NowJulianDayUT derives from it, so pinning holds for both.
 */
#include "platform/clock.h"

#include <time.h>

namespace {
bool pinned = false;
double pinnedSeconds = 0;
}  // namespace

double NowUnixSeconds() {
    if (pinned) return pinnedSeconds;
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return static_cast<double>(ts.tv_sec) + ts.tv_nsec / 1e9;
}

// 1970-01-01 00:00 UT is Julian day 2440587.5.
double NowJulianDayUT() { return NowUnixSeconds() / 86400.0 + 2440587.5; }

void PinClock(double unixSeconds) {
    pinned = true;
    pinnedSeconds = unixSeconds;
}

void UnpinClock() { pinned = false; }
