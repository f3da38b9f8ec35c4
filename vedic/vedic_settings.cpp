/*
 * Applies the display settings, the Lahiri ayanamsa and the Vedic calculation that the Vedic
 * reports share.
 */
#include "vedic/vedic_settings.h"

#include "calc/vedic_captions.h"
#include "web/charts.h"

namespace {

// Ayanamsa type of Lahiri.
constexpr int Lahiri = 3;

}  // namespace

void InitVedicCGISettings(TAstroChartA& charts, TVelkarin& settings, std::string& err) {
    if (charts.empty()) {
        err = "InitVedicCGISettings() error. Length(ch)< 1";
        return;
    }
    settings.DegreesInChart = true;
    settings.ChartShading = 2;
    settings.AshtVargaInChart = false;
    settings.ShowVedObjAs = 1;
    settings.ZodiacInChart = true;
    settings.HouseNumInChart = true;
    for (TAstroChart& c : charts) {
        c.Ayan.typ = Lahiri;
        c.Ayan.JD = c.JD;
        c.Ayan.name = AyanamsaNames[Language][Lahiri];
    }
    EphMode = 2;
    CalcCharts(charts, AspGrid, 4, 0, err);
    TBooleanDynArray& pvis = charts[0].pvis;
    // Ids 1..7 and 16..17 become visible and 8..15 hidden. Index 0 and ids past 17 are untouched,
    // and a shorter array stops the loop early.
    for (std::size_t id = 1; id <= 17 && id < pvis.size(); ++id) pvis[id] = id <= 7 || id >= 16;
}
