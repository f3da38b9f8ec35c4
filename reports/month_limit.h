// The most months a month calendar or an ephemeris page shows at once. The
// date forms offer 1..12; a larger count from a hand-made request gets one
// highlighted line instead of any month, so it costs nothing.
#pragma once

#include <string>

inline constexpr int MaxMonths = 12;

// Empty for a count of at most MaxMonths; otherwise the highlighted line,
// in the page's language, that says how many were asked for.
std::string MonthCountNotice(int months);
