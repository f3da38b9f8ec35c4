// The range check of the residence's place that the calendars rely on: a
// latitude beyond +-90 degrees, a longitude beyond +-180 degrees or a zone
// plus daylight saving beyond +-14 hours (or any of them not a number) ends
// the request, like the other out-of-range cookie values.
#pragma once

#include <cmath>

#include "calc/types.h"
#include "platform/errors.h"

inline void CheckResidencePlace(const TAstroChart& chart) {
    const auto within = [](double v, double limit) { return std::fabs(v) <= limit; };
    if (!within(chart.lat, 90) || !within(chart.lon, 180) || !within(chart.zon + chart.dst, 14))
        throw ERequestFatal("place out of range");
}
