#include "calc/risings.h"

#include <cmath>
#include <span>

#include "calc/angles.h"
#include "calc/calendar.h"
#include "calc/houses.h"
#include "calc/swelib.h"
#include "swephexp.h"

const Byte UpagrahaLords[6] = {oSaturn, oJupiter, oMercury, oSun, oMars, oSaturn};

// Each row is the cycle Sun, Moon, Mars, Mercury, Jupiter, Venus, Saturn,
// none, read from the day's first ruler: by day the weekday's own planet, by
// night the fifth planet from it.
const Byte DayPortionLords[8][8] = {
    {},
    {1, 2, 5, 3, 6, 4, 7, 0},
    {2, 5, 3, 6, 4, 7, 0, 1},
    {5, 3, 6, 4, 7, 0, 1, 2},
    {3, 6, 4, 7, 0, 1, 2, 5},
    {6, 4, 7, 0, 1, 2, 5, 3},
    {4, 7, 0, 1, 2, 5, 3, 6},
    {7, 0, 1, 2, 5, 3, 6, 4},
};
const Byte NightPortionLords[8][8] = {
    {},
    {6, 4, 7, 0, 1, 2, 5, 3},
    {4, 7, 0, 1, 2, 5, 3, 6},
    {7, 0, 1, 2, 5, 3, 6, 4},
    {1, 2, 5, 3, 6, 4, 7, 0},
    {2, 5, 3, 6, 4, 7, 0, 1},
    {5, 3, 6, 4, 7, 0, 1, 2},
    {3, 6, 4, 7, 0, 1, 2, 5},
};

namespace {

constexpr int ChartEphemerisFlags = SEFLG_MOSEPH | SEFLG_SPEED;  // 260

// The chart's own event code: the event, plus the disc centre unless the
// upper limb is asked for, plus no refraction unless apparent times are.
int ChartEventCode(const TAstroChart& c, Byte event) {
    return event + (c.upper_limb ? 0 : SE_BIT_DISC_CENTER) + (c.apparent ? 0 : SE_BIT_NO_REFRACTION);
}

double ChartEventTime(const TAstroChart& c, double JD, int body, Byte event) {
    return RiseTransTime(JD, body, ChartEventCode(c, event), c.lon, c.lat, c.elevation, c.atm_press,
                         c.temperature);
}

void StoreEvent(TAstroChart& c, int id, Byte event, double T, double tz) {
    const double hour = T == 0 ? 0 : HourOfJD(T + tz);
    switch (event) {
        case evRise: c.pris[id] = T, c.prist[id] = hour; break;
        case evSet: c.pset[id] = T, c.psett[id] = hour; break;
        case evUpperTransit: c.pmc[id] = T, c.pmct[id] = hour; break;
        default: c.pic[id] = T, c.pict[id] = hour; break;
    }
}

}  // namespace

double RiseTransTime(double JD, int body, int event, double lon, double lat, double elevation, double pressure,
                     double temperature) {
    std::string err;
    return RiseTransTime(JD, body, event, lon, lat, elevation, pressure, temperature, err);
}

double RiseTransTime(double JD, int body, int event, double lon, double lat, double elevation, double pressure,
                     double temperature, std::string& err) {
    err.clear();
    // The library can miss an event that falls within minutes after the
    // start of its search and return the next day's. So the search starts an
    // hour early, and an event found before JD is stepped over by searching
    // again from an hour after it: the next event of one kind comes most of a
    // day later.
    constexpr double Lead = 1.0 / 24;
    double geopos[3] = {lon, lat, elevation};
    double start = JD - Lead;
    for (int round = 0; round < 3; ++round) {
        double tret[10] = {};
        char serr[AS_MAXCH] = "";
        // -2: the body stays above or below the horizon, which is no failure.
        const int rc =
            swe_rise_trans(start, body, nullptr, ChartEphemerisFlags, event, geopos, pressure, temperature, tret, serr);
        if (rc == ERR) err = "RiseTrans: " + SweMessage(serr);
        if (rc != 0) return 0;
        if (tret[0] >= JD) return tret[0];
        start = tret[0] + Lead;
    }
    return 0;
}

void CalcRiseSet(TAstroChart& c, Byte events, const std::bitset<256>& bodies) {
    const double tz = (c.zon + c.dst) / 24;
    // Local midnight that begins the civil day of the chart's moment.
    const double t0 = std::floor(c.JD + tz + 0.5) - 0.5 - tz;
    for (int id = oSun; id <= oPluto; ++id) {
        if (!bodies[id]) continue;
        for (Byte event : {evRise, evSet, evUpperTransit, evLowerTransit})
            if (events & event) StoreEvent(c, id, event, ChartEventTime(c, t0, SweBodyOfObject[id], event), tz);
    }
}

void CalcPortionUpagrahas(TAstroChart& c) {
    const int sun = SweBodyOfObject[oSun];
    // The first sunset after the moment, the sunrise before that sunset and
    // the sunset before that sunrise: the moment lies in the day (R, S] or in
    // the night (P, R].
    const double S = ChartEventTime(c, c.JD, sun, evSet);
    const double R = S == 0 ? 0 : ChartEventTime(c, S - 1, sun, evRise);
    const double P = R == 0 ? 0 : ChartEventTime(c, R - 1, sun, evSet);
    c.pris[oSun] = R;
    c.pset[oSun] = S;
    c.psetp[oSun] = P;
    if (!(P > 0 && P < R && R < S)) {
        for (int id = 38; id <= 43; ++id) c.plon[id] = 0;
        return;
    }
    const double tz = (c.zon + c.dst) / 24;
    const bool byDay = c.JD > R;
    // A night belongs to the weekday of the day before it.
    const int w = WeekdayOfJD(1, (byDay ? R : P) + tz);
    const double q = (byDay ? S - R : R - P) * 24 / 8;
    const double B = byDay ? R : P;
    const std::span<const Byte> row(byDay ? DayPortionLords[w] : NightPortionLords[w], 8);
    for (int id = 38; id <= 43; ++id) {
        const int k = IndexOfByte(UpagrahaLords[id - 38], row);
        const double h = k * q + (id == 38 ? 0 : q / 2);
        c.plon[id] = AscendantOfPlace(&c.Ayan, B + h / 24, c.lat, c.lon);
    }
}
