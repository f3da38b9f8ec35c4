#include "reports/relocation.h"

#include "calc/calendar.h"
#include "calc/captions.h"
#include "calc/globals.h"
#include "calc/textfmt.h"
#include "calc/utils.h"
#include "calc/zodiac.h"
#include "images/gauge.h"
#include "images/gif.h"
#include "images/wheel.h"
#include "platform/codepage.h"
#include "platform/numconv.h"
#include "platform/text.h"
#include "web/blocks.h"
#include "web/charts.h"
#include "web/html.h"
#include "web/numtable.h"
#include "web/pictures.h"
#include "web/template.h"

const char* const AngleOccupancyHeader[2] = {
    "<tr align=center><td>Planet</td><td>House</td><td>Angle</td></tr>",
    "<tr align=center><td>Планета</td><td>Дом</td><td>Угловой</td></tr>"};
const char* const AngularYes[2] = {"<b>yes</b>", "<b>да</b>"};
const char* const AngularNo[2] = {"no", "нет"};

std::string RelocPicFolder;
std::string RelocPicURL;

namespace {

void ResetRelocGlobals() {
    RelocPicFolder.clear();
    RelocPicURL.clear();
}
[[maybe_unused]] const bool registered = RegisterGlobalReset(ResetRelocGlobals);

// The markers of the template, in the order the report fills them.
const char* const RelocMarkers[] = {"<#CLIENT_DATA>",         "<#CITY_BEFORE>",           "<#CITY_AFTER>",
                                    "<#CHART_BEFORE>",        "<#GAUGE_BEFORE>",          "<#ANGLE_OCCUPANCY_BEFORE>",
                                    "<#RELOC_RULE0>",         "<#RELOC_RULE1>",           "<#RELOC_RULE2>",
                                    "<#CHART_AFTER>",         "<#GAUGE_AFTER>",           "<#ANGLE_OCCUPANCY_AFTER>"};

// The rows of the report for one place: the wheel, the gauge and the table.
struct TPlaceMarkers {
    const char* suffix;  // of the picture names
    const char* chart;
    const char* gauge;
    const char* occupancy;
};
const TPlaceMarkers BeforeMarkers{"before", "<#CHART_BEFORE>", "<#GAUGE_BEFORE>", "<#ANGLE_OCCUPANCY_BEFORE>"};
const TPlaceMarkers AfterMarkers{"after", "<#CHART_AFTER>", "<#GAUGE_AFTER>", "<#ANGLE_OCCUPANCY_AFTER>"};

std::string PictureTag(const std::string& fileName) { return "<IMG src=" + DQ + RelocPicURL + fileName + DQ + ">"; }

// Calculates the charts tropically, as the report's pictures and tables
// read them; the failure of the calculation as the page names it, or empty.
std::string CalcRelocCharts(TAstroChartA& charts) {
    SetChartsAyanamsa(charts, 0);
    EphMode = 2;
    std::string err;
    CalcCharts(charts, AspGrid, 0, 0, err);
    return ChartFailureHTML(err);
}

// The wheel, the gauge and the table of chart 0 where it now stands; when
// the charts were not calculated (failure), the failure in place of the
// wheel and nothing drawn or listed.
void FillPlace(TAstroChartA& charts, std::string& page, const TPictureName& names, Word size,
               const TPlaceMarkers& m, const std::string& failure) {
    if (!failure.empty()) {
        ReplaceAll(page, m.chart, failure);
        ReplaceAll(page, m.gauge, "");
        ReplaceAll(page, m.occupancy, "");
        return;
    }
    const std::string wheel = names.File(std::string("_reloc_") + m.suffix + ".gif");
    const std::string err = RelocWheelImage(charts, RelocPicFolder + wheel, size);
    ReplaceAll(page, m.chart, err.empty() ? PictureTag(wheel) : PictureNotStored(wheel));
    ReplaceAll(page, m.gauge,
               RelocGaugeImage(charts[0], names.File(std::string("_reloc_gauge_") + m.suffix + ".gif")));
    ReplaceAll(page, m.occupancy, AngleOccupancyHTML(charts[0]));
}

}  // namespace

std::string RelocWheelImage(TAstroChartA& charts, const std::string& FileName, Word Size) {
    TBitmap bmp(Size, Size);
    bmp.Canvas().Brush.Style = bsSolid;
    charts[0].style = 0;
    // A one-chart array; its chart shares the visibility list with the
    // caller's chart 0.
    TAstroChartA one{charts[0]};
    for (std::size_t j = 0; j < one[0].pvis.size(); ++j) one[0].pvis[j] = j >= 1 && j <= 10;
    const TPrinterPreferences printer{};
    TRect out{};
    DrawChart(one, AspGrid, 0, TRect{0, 0, Size, Size}, bmp.Canvas(), printer, true, 0, -1, out);
    std::string err;
    SaveBmpAsGIF(FileName, &bmp, err);
    return err;
}

void AngularScores(const TAstroChart& chart, double& bad, double& good) {
    bad = good = 0;
    for (int p = oSun; p <= oSaturn; ++p) {
        if (!AngularHouses.test(chart.pinh[p])) continue;
        if (p == oSun || p == oVenus || p == oJupiter) good += 100.0 / 3;
        if (p == oMars || p == oSaturn) bad += 100.0 / 3;
    }
}

std::string RelocGaugeImage(const TAstroChart& chart, const std::string& FileName) {
    double bad, good;
    AngularScores(chart, bad, good);
    if (!CreateGauge(static_cast<Word>(chart.wid / 4), Language, RelocPicFolder + FileName, bad, good, 120, ""))
        return PictureNotStored(FileName);
    return PictureTag(FileName);
}

std::string AngleOccupancyHTML(const TAstroChart& chart) {
    std::string rows = AngleOccupancyHeader[Language];
    for (int p = oSun; p <= oSaturn; ++p) {
        if (p == oMoon || p == oMercury) {
            rows += RowHTML("", "");
            continue;
        }
        const bool angular = AngularHouses.test(chart.pinh[p]);
        rows += RowHTML(CellHTML(FontTColorHTML(ObjNames[Language][p], ColPal[1].clPlanet[p]), "") +
                            CellHTML(IntToStr(chart.pinh[p]), "align=center") +
                            CellHTML(angular ? AngularYes[Language] : AngularNo[Language], "align=center"),
                        "");
    }
    return TableHTML(rows, "", BoxedTableAttributes);
}

void RelocRuleTexts(const TAstroChart& chart, const TAspects& grid, std::string rules[3]) {
    const auto name = [&](int id) { return FontTColorHTML(ObjNames[chart.lng][id], ColPal[1].clPlanet[id]); };
    const int r4 = chart.hr[4], r9 = chart.hr[9];
    rules[0] = "Управитель <b>4</b>-го (<b>" + name(r4) + "</b>) находится в <b>" + IntToStr(chart.hrh[4]) +
               "</b> доме";
    rules[1] = "Управитель <b>9</b>-го (<b>" + name(r9) + "</b>) находится в <b>" + IntToStr(chart.hrh[9]) +
               "</b> доме";
    int a = grid.typ[r4][r9];
    if (a < 0) a = grid.typ[r9][r4];
    const std::string aspect = a >= 0 && a <= 4 ? std::string(AspNames[chart.lng][a]) : "отсутствует";
    rules[2] = "Аспект= " + FormatFixed(AngularDistance(chart.plon[r4], chart.plon[r9]), 1) + "°" + " (<b>" +
               aspect + "</b>)";
}

void RelocationReport(TAstroChartA& charts, std::string& page) {
    CGIConfig.FullData = true;
    std::string err;
    CheckCoordinates(charts, '3', err);
    if (!err.empty()) {
        // Nothing is drawn; no marker is left as raw text.
        for (const char* marker : RelocMarkers)
            ReplaceAll(page, marker, std::string(marker) == "<#CLIENT_DATA>" ? err : "");
        return;
    }
    // The pictures are named by the native and the birth moment, so that
    // two natives of one name never share them, and by what they draw: the
    // native at the birth place and at the residence.
    const std::string stem = SafePicName(StripChars(charts[0].name, "")) + "_" +
                             JDDigits(charts[0].JD);
    const Word size = static_cast<Word>(Trunc(CGIConfig.ScrWid * 0.45));
    charts[1].JD = charts[0].JD;
    const TPictureName names =
        TPictureName(stem).Add(charts[0]).Add(charts[1]).Add("size", size).Add("logo", LogoText);
    ReplaceAll(page, "<#CLIENT_DATA>", BirthDataHTML(charts, 255, "class= Treb"));
    ReplaceAll(page, "<#CITY_BEFORE>", HtmlEscape(TrimBlanks(charts[0].place)));
    ReplaceAll(page, "<#CITY_AFTER>", HtmlEscape(TrimBlanks(charts[1].place)));

    RelocPicFolder = CGIConfig.P.fulRepPath + "pics/";
    RelocPicURL = CGIConfig.P.logRepPath + "pics/";
    const std::string failure = CalcRelocCharts(charts);
    Prefs.AspInWheel = Prefs.CuspInWheel = Prefs.PlanPosInWheel = true;
    Prefs.AngleShift = 7;

    FillPlace(charts, page, names, size, BeforeMarkers, failure);
    std::string rules[3];
    if (failure.empty()) RelocRuleTexts(charts[0], AspGrid[0], rules);
    for (int i = 0; i < 3; ++i) ReplaceAll(page, "<#RELOC_RULE" + IntToStr(i) + ">", rules[i]);

    // The birth moment and zone at the residence.
    charts[0].place = charts[1].place;
    charts[0].name = charts[1].name;
    charts[0].lat = charts[1].lat;
    charts[0].lon = charts[1].lon;
    FillPlace(charts, page, names, size, AfterMarkers, CalcRelocCharts(charts));
}
