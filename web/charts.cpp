/*
 * Prepares the request's charts for the reports: CalcCharts sets the aspect switches, runs
 * CalcReportChart on each chart, and fills the aspect grids with the configured orb row only when
 * no chart failed. LibraryTextHTML turns library messages into escaped lines, which CalcErrorHTML
 * highlights and ChartFailureHTML shows only when there is a message.
 */
#include "web/charts.h"

#include "calc/aspects.h"
#include "calc/chart.h"
#include "calc/globals.h"
#include "calc/swelib.h"
#include "platform/codepage.h"
#include "platform/errors.h"
#include "web/html.h"

namespace {

// The aspects the reports use: bits 0..7 of the mask, higher ones always off.
constexpr unsigned ReportAspectMask = 0x1F;

}  // namespace

void CalcCharts(TAstroChartA& charts, TAspectsA& grids, Byte calcFlag, Byte orbSet, std::string& msg) {
    AspectOn.SetLength(24);
    // Each of the 24 switches is set from the mask: k=3 reads bit 3 of 0x1F, which is 1, so it is
    // on; k=5 reads bit 5, which is 0, so it is off.
    for (int k = 0; k < 24; ++k) AspectOn[k] = k < 8 && (ReportAspectMask >> k & 1) != 0;

    std::string err;
    for (TAstroChart& c : charts) {
        std::string chartMsg;
        CalcReportChart(c, calcFlag, chartMsg);
        if (!chartMsg.empty()) err = chartMsg + "<br>";
    }

    std::string aspectMsg;
    // A failed chart skips the grids; otherwise ReportOrbs may still end the request before any
    // grid is touched.
    if (err.empty()) CalcAspectGrid(charts, grids, ReportOrbs(orbSet), aspectMsg);
    msg = err + aspectMsg;
}

const TDoubleDynArray& ReportOrbs(Byte orbSet) {
    if (orbSet >= CGIConfig.AspOrbs.size()) throw ERequestFatal("orb set out of range");
    return CGIConfig.AspOrbs[orbSet];
}

void CalcReportChart(TAstroChart& chart, Byte calcFlag, std::string& msg) {
    chart.CalcPrenatEcl = false;
    chart.CalcFlag = calcFlag;
    chart.ctyp = 0;
    for (std::size_t j = 0; j < chart.pton.size(); ++j) chart.pton[j] = (j >= 1 && j <= 32) || j == 70;
    for (std::size_t j = 0; j < chart.pvis.size(); ++j)
        chart.pvis[j] = (j >= 1 && j <= 10) || j == 16 || j == 17 || j == 70;
    msg.clear();
    CalcChart(chart, msg);
}

std::string LibraryTextHTML(const std::string& msg) {
    std::string out, line;
    auto flush = [&] {
        if (!line.empty()) out += (out.empty() ? "" : "<br>") + HtmlEscape(WithoutServerFolders(line));
        line.clear();
    };
    for (std::size_t i = 0; i < msg.size(); ++i) {
        if (msg.compare(i, 4, "<br>") == 0) {
            flush();
            // Skips the rest of the four-character marker; the loop's increment passes its last
            // character.
            i += 3;
        } else if (msg[i] == '\r' || msg[i] == '\n') {
            flush();
        } else {
            line += msg[i];
        }
    }
    flush();
    return out;
}

std::string CalcErrorHTML(const std::string& msg) { return Highlight(LibraryTextHTML(msg)); }

std::string ChartFailureHTML(const std::string& msg) { return msg.empty() ? std::string() : CalcErrorHTML(msg); }
