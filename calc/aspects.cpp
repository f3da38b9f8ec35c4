#include "calc/aspects.h"

#include <cmath>

#include "calc/angles.h"
#include "calc/zodiac.h"
#include "platform/numconv.h"

const double AspAngle[AspectCount] = {
    0,   180, 90,  120, 60,  150,          30,  45,  135,         72,  144, 36,
    360.0 / 7, 40,  80,  720.0 / 7, 1080.0 / 7, 160, 22.5, 180.0 / 7, 137.5, 42.5, 0,   0,
};

namespace {

void ClearGrid(TAspects& g) {
    for (int i = 0; i <= MaxObj; ++i)
        for (int j = 0; j <= MaxObj; ++j) {
            g.typ[i][j] = -1;
            g.ang[i][j] = -1.0;
            g.apl[i][j] = 0;
            g.rct[i][j] = TRect{};
        }
}

// One pair: its separation always, its aspect when the pair may form one.
void SetPair(TAspects& g, int i, int j, double lonI, double lonJ, double vi, double vj,
             bool sameChart, const TDoubleDynArray& orbs) {
    double d = AngularDistance(lonI, lonJ);
    g.ang[i][j] = d;
    if (!AspectPairAllowed(Byte(i), Byte(j), sameChart)) return;
    int k = FindAspect(d, orbs);
    if (k < 0) return;
    g.typ[i][j] = ShortInt(k);
    g.apl[i][j] = AspectApplying(lonI, lonJ, vi, vj, AspAngle[k]) ? 1 : 0;
}

// The pairs of a body of chart a (first index) and a body of chart b
// (second index), both switched on.
void SetCrossPairs(const TAstroChart& a, const TAstroChart& b, TAspects& grid, const TDoubleDynArray& orbs) {
    for (int i = 0; i <= MaxObj; ++i) {
        if (!a.pton.Get(i)) continue;
        for (int j = 0; j <= MaxObj; ++j)
            if (b.pton.Get(j)) SetPair(grid, i, j, a.plon[i], b.plon[j], a.splon[i], b.splon[j], false, orbs);
    }
}

// Whether the orb row is too short for the aspects, with the message then.
bool OrbRowShort(const TDoubleDynArray& orbs, std::string& msg) {
    if (orbs.size() >= AspectCount) return false;
    msg = "Aspects/orbs incorrect dimension High(AspOrb)=" + IntToStr(std::int64_t(orbs.size()) - 1) +
          ", High(AspAngle)=" + IntToStr(AspectCount - 1);
    return true;
}

}  // namespace

int FindAspect(double d, const TDoubleDynArray& orbs) {
    int best = -1;
    double bestGap = 0;
    for (int k = 0; k < AspectCount; ++k) {
        double gap = std::fabs(AspAngle[k] - d);
        if (!(gap <= orbs[k])) continue;  // a separation without a value matches nothing
        if (best < 0 || gap < bestGap) {
            best = k;
            bestGap = gap;
        }
    }
    return best;
}

bool AspectApplying(double lonI, double lonJ, double vi, double vj, double exact) {
    // The separation is Norm360(lonI - lonJ) while that is below 180, and its
    // complement otherwise; its rate follows from the relative motion. At 0
    // and 180 the separation can only grow or shrink, whichever way the
    // objects move.
    double delta = Norm360(lonI - lonJ);
    double d = AngularDistance(lonI, lonJ);
    double rel = vi - vj;
    double rate;
    if (delta == 0)
        rate = std::fabs(rel);
    else if (delta == 180)
        rate = -std::fabs(rel);
    else
        rate = delta < 180 ? rel : -rel;
    return (d - exact) * rate < 0;
}

void CalcAspectGrid(const TAstroChartA& charts, TAspectsA& grids, const TDoubleDynArray& orbs,
                    std::string& msg) {
    if (OrbRowShort(orbs, msg)) return;
    for (TAspects& g : grids) ClearGrid(g);

    // Charts beyond the fourth have no grid of their own.
    std::size_t own = charts.size() < 4 ? charts.size() : 4;
    for (std::size_t c = 0; c < own; ++c) {
        const TAstroChart& ch = charts[c];
        for (int i = 0; i < MaxObj; ++i)
            for (int j = i + 1; j <= MaxObj; ++j)
                SetPair(grids[c], i, j, ch.plon[i], ch.plon[j], ch.splon[i], ch.splon[j], true, orbs);
    }

    if (charts.size() == 2) SetCrossPairs(charts[0], charts[1], grids[2], orbs);
    msg.clear();
}

void CalcCrossAspectGrid(const TAstroChart& a, const TAstroChart& b, TAspects& grid, const TDoubleDynArray& orbs,
                         std::string& msg) {
    if (OrbRowShort(orbs, msg)) return;
    ClearGrid(grid);
    SetCrossPairs(a, b, grid, orbs);
    msg.clear();
}
