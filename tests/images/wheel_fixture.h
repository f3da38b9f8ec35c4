// A natal chart and its aspect grid for the wheel tests and the benchmark,
// computed with the Swiss Ephemeris directly (stand-in until calc/chart
// lands), and the palette the sample wheels use.
#pragma once

#include <swephexp.h>

#include <cmath>
#include <cstring>
#include <string>

#include "calc/globals.h"
#include "calc/types.h"

namespace wheelfixture {

// Settings as an empty "config.ini" and the dispatcher leave them.
inline void DefaultWheelSettings() {
    Prefs.AngleShift = 10;
    Prefs.ColPatt = 1;
    Prefs.TextFontName = "Cyrillic Condensed";
    Prefs.TextFontSize = 9;
    Prefs.AstroFontNameBMP = "Vornask";
    Prefs.AstroFontSizeBMP = 9;
    Prefs.PlanPosInWheel = true;
    Prefs.AspInWheel = true;
    Prefs.CuspInWheel = true;
    Prefs.PlanPosTransp = true;
    CGIConfig.FullData = true;
    LogoText = "Vireon chart service 2026";
    TColPal& p = ColPal[1];
    p.clBack = 0xCAD2C8;
    p.clText = 0;
    p.clCircle = 0x808080;
    p.clLabel = 0x400000;
    p.clElem[0] = 0xC8C8FF;  // fire
    p.clElem[1] = 0xC0E8C0;  // earth
    p.clElem[2] = 0xC0FFFF;  // air
    p.clElem[3] = 0xFFE0C0;  // water
    p.clHouse[0] = 0xE0F0FF;
    for (auto& c : p.clPlanet) c = 0x000080;
    for (auto& c : p.clZodi) c = 0x800000;
    for (int i = 0; i < 24; ++i) p.clAspect[i] = i == 1 || i == 2 ? 0x0000D0 : i == 3 || i == 4 ? 0xC00000 : 0x008000;
    p.clPlanet[9] = 0x800000;
}

inline double Norm(double x) {
    x = std::fmod(x, 360.0);
    return x < 0 ? x + 360.0 : x;
}

// A natal chart at a UT moment and place, every body of a full natal wheel
// shown: the planets, Chiron, the asteroids, the nodes, Fortune, Vertex,
// Ascendant, Midheaven and Lilith.
inline TAstroChart NatalChart(int y, int m, int d, double hourUT, double lat, double lon, double zon, double dst,
                              const std::string& name, const std::string& place) {
    TAstroChart c = NewChart(0);
    c.name = name;
    c.place = place;
    c.lat = lat;
    c.lon = lon;
    c.zon = zon;
    c.dst = dst;
    c.hsys = 0;
    c.EphUsed = 3;
    c.JD = swe_julday(y, m, d, hourUT, SE_GREG_CAL);
    swe_set_ephe_path(const_cast<char*>("/usr/share/libswe/ephe"));
    double cusps[13], ascmc[10];
    swe_houses(c.JD, lat, lon, 'P', cusps, ascmc);
    for (int i = 1; i <= 12; ++i) {
        c.cusp[i] = cusps[i];
        c.plon[20 + i] = cusps[i];
    }
    c.Asc = ascmc[0];
    c.MC = ascmc[1];
    c.plon[19] = ascmc[3];
    const struct {
        int id, body;
    } bodies[] = {{1, SE_SUN},    {2, SE_MOON},    {3, SE_MERCURY}, {4, SE_VENUS},     {5, SE_MARS},
                  {6, SE_JUPITER}, {7, SE_SATURN},  {8, SE_URANUS},  {9, SE_NEPTUNE},   {10, SE_PLUTO},
                  {11, SE_CHIRON}, {12, SE_CERES},  {13, SE_PALLAS}, {14, SE_JUNO},     {15, SE_VESTA},
                  {16, SE_TRUE_NODE}, {70, SE_OSCU_APOG}};
    for (auto b : bodies) {
        double xx[6];
        char err[256];
        swe_calc_ut(c.JD, b.body, SEFLG_SWIEPH | SEFLG_SPEED, xx, err);
        c.plon[b.id] = xx[0];
        c.plat[b.id] = xx[1];
        c.splon[b.id] = xx[3];
    }
    c.plon[17] = Norm(c.plon[16] + 180);
    c.splon[17] = c.splon[16];
    c.plon[18] = Norm(c.Asc + c.plon[2] - c.plon[1]);
    for (int id : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 30, 70}) {
        c.pton[id] = true;
        c.pvis[id] = true;
    }
    for (int id = 1; id <= 99; ++id) {
        const double l = Norm(c.plon[id]);
        c.pins[id] = static_cast<Byte>(int(l / 30) + 1);
        c.pdos[id] = l - 30 * int(l / 30);
    }
    return c;
}

// Aspects within the chart into grid 0: the five major aspects, orb 6.
inline void FillAspects(const TAstroChart& c, TAspectsA& grids) {
    std::memset(&grids, 0, sizeof(TAspectsA));
    for (auto& g : grids)
        for (auto& row : g.typ)
            for (auto& t : row) t = -1;
    const double angles[5] = {0, 180, 90, 120, 60};
    for (int i = 0; i <= 99; ++i)
        for (int j = i + 1; j <= 99; ++j) {
            if (!c.pton.Get(i) || !c.pton.Get(j)) continue;
            double d = std::fabs(c.plon[i] - c.plon[j]);
            if (d > 180) d = 360 - d;
            grids[0].ang[i][j] = d;
            for (int t = 0; t < 5; ++t)
                if (std::fabs(d - angles[t]) <= 6) {
                    grids[0].typ[i][j] = static_cast<signed char>(t);
                    const double later = std::fabs(c.plon[i] + c.splon[i] - c.plon[j] - c.splon[j]);
                    const double dl = later > 180 ? 360 - later : later;
                    grids[0].apl[i][j] = std::fabs(dl - angles[t]) < std::fabs(d - angles[t]);
                }
        }
}

}  // namespace wheelfixture
