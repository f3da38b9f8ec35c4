// Birth dates as a visitor enters them (local date and time, the zone with
// no daylight saving), around the calendar switch of 1582, far back and
// modern, with the date as the pages and pictures write it back.
#pragma once

#include <string>

#include "calc/calendar.h"

struct TEnteredDate {
    int day, month, year, hour, minute;
    double zone;
    const char* page;    // "dd MM yyyy hh:mm": headers and birth-data tables
    const char* wheel;   // "M dd, yyyy hh:mm": the wheels' date lines
    const char* vedic;   // "dd M yyyy hh:mm": the Vedic charts' centre block
    // The birth cookies of the date, with the prefix given ("NAT_", "RES_").
    std::string Cookies(const std::string& prefix) const {
        auto field = [&](const char* name, const std::string& value) { return prefix + name + "=" + value + "; "; };
        return field("DAY", std::to_string(day)) + field("MONTH", std::to_string(month)) +
               field("YEAR", std::to_string(year)) + field("HOUR", std::to_string(hour)) +
               field("MINUTE", std::to_string(minute)) + field("TZ", std::to_string(zone)) + field("DST", "0");
    }
    // The chart's moment (UT) as the request reads the date.
    double JD() const { return JulDayHMS(day, month, year, hour, minute, 0) - zone / 24; }
};

// Julian calendar up to 4 October 1582, Gregorian from 15 October 1582, the
// year before 1 written 0 and so on (astronomical years).
inline const TEnteredDate EnteredDates[] = {
    {14, 7, 1582, 9, 30, 1, "14 July 1582 09:30", "Jul 14, 1582 09:30", "14 Jul 1582 09:30"},
    {4, 10, 1582, 23, 30, 1, "04 October 1582 23:30", "Oct 04, 1582 23:30", "04 Oct 1582 23:30"},
    // 14 October 1582 23:30 UT in the Gregorian calendar: 4 October in the Julian.
    {15, 10, 1582, 0, 30, 1, "15 October 1582 00:30", "Oct 15, 1582 00:30", "15 Oct 1582 00:30"},
    {3, 3, 1200, 12, 0, 0, "03 March 1200 12:00", "Mar 03, 1200 12:00", "03 Mar 1200 12:00"},
    {1, 1, -20000, 0, 0, 3, "01 January -20000 00:00", "Jan 01, -20000 00:00", "01 Jan -20000 00:00"},
    {13, 7, 1985, 9, 10, 0, "13 July 1985 09:10", "Jul 13, 1985 09:10", "13 Jul 1985 09:10"},
};
