#include "web/charts.h"

#include <swephexp.h>

#include "calc/aspects.h"
#include "calc/globals.h"
#include "platform/errors.h"

namespace {

// stand-in until calc/chart.h lands: the bodies 1..15 and the nodes only.
void CalcChart(TAstroChart& chart, std::string& msg) {
    msg.clear();
    for (int i = 0; i <= MaxObj; ++i) chart.plon[i] = chart.splon[i] = 0, chart.pinh[i] = 0;
    swe_set_ephe_path(EphePath.empty() ? nullptr : const_cast<char*>(EphePath.c_str()));
    for (int id = 1; id <= 16; ++id) {
        if (!chart.pton.Get(id)) continue;
        double x[6];
        char err[256] = "";
        int body = id == 16 ? SE_MEAN_NODE : SweBodyOfObject[id];
        if (swe_calc_ut(chart.JD, body, SEFLG_SWIEPH | SEFLG_SPEED, x, err) < 0) {
            msg = err;
            return;
        }
        chart.plon[id] = x[0];
        chart.splon[id] = x[3];
    }
    chart.plon[17] = std::fmod(chart.plon[16] + 180, 360.0);
    chart.splon[17] = chart.splon[16];
}

// The aspects the reports use: bits 0..7 of the mask, higher ones always off.
constexpr unsigned ReportAspectMask = 0x1F;

}  // namespace

void CalcCharts(TAstroChartA& charts, TAspectsA& grids, Byte calcFlag, Byte orbSet, std::string& msg) {
    AspectOn.SetLength(24);
    for (int k = 0; k < 24; ++k) AspectOn[k] = k < 8 && (ReportAspectMask >> k & 1) != 0;

    std::string err;
    for (TAstroChart& c : charts) {
        c.CalcPrenatEcl = false;
        c.CalcFlag = calcFlag;
        c.ctyp = 0;
        for (std::size_t j = 0; j < c.pton.size(); ++j) c.pton[j] = (j >= 1 && j <= 32) || j == 70;
        for (std::size_t j = 0; j < c.pvis.size(); ++j)
            c.pvis[j] = (j >= 1 && j <= 10) || j == 16 || j == 17 || j == 70;
        std::string chartMsg;
        CalcChart(c, chartMsg);
        if (!chartMsg.empty()) err = chartMsg + "<br>";
    }

    std::string aspectMsg;
    if (err.empty()) {
        if (orbSet >= CGIConfig.AspOrbs.size()) throw ERequestFatal("orb set out of range");
        CalcAspectGrid(charts, grids, CGIConfig.AspOrbs[orbSet], aspectMsg);
    }
    msg = err + aspectMsg;
}
