// The present moment and the server's zone, pinned for a test.
#pragma once

#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/clock.h"

// Unix seconds of a UT moment.
inline double UnixUT(int y, int m, int d, int hh, int mm) {
    std::tm t{};
    t.tm_year = y - 1900;
    t.tm_mon = m - 1;
    t.tm_mday = d;
    t.tm_hour = hh;
    t.tm_min = mm;
    return static_cast<double>(timegm(&t));
}

// The program's clock pinned to a moment (Unix seconds) while the object
// lives; Move pins it to another moment.
class TPinnedClock {
public:
    explicit TPinnedClock(double unixSeconds) { PinClock(unixSeconds); }
    ~TPinnedClock() { UnpinClock(); }
    TPinnedClock(const TPinnedClock&) = delete;
    TPinnedClock& operator=(const TPinnedClock&) = delete;
    void Move(double unixSeconds) { PinClock(unixSeconds); }
};

// The server's time zone (TZ) set while the object lives, the previous one
// restored at its end; the clock is released too.
class TServerZone {
public:
    explicit TServerZone(const char* tz) {
        const char* old = std::getenv("TZ");
        had_ = old != nullptr;
        if (had_) old_ = old;
        setenv("TZ", tz, 1);
        tzset();
    }
    ~TServerZone() {
        if (had_)
            setenv("TZ", old_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
        UnpinClock();
    }
    TServerZone(const TServerZone&) = delete;
    TServerZone& operator=(const TServerZone&) = delete;

private:
    bool had_ = false;
    std::string old_;
};
