/*
 * Builds the Vedic chart page. It prepares the charts with the Vedic settings, draws up to two
 * South-Indian charts onto one GIF in the temporary folder, and fills the page template's
 * placeholders with that picture, the Vimshottari dasa table and the sarvashtakavarga table. When
 * the preparation fails, the ChartFailureHTML text takes the picture's place and both tables are
 * left empty. Drawing errors stand before the image. A save error follows it, with the server's
 * folders removed.
 */
#include "vedic/vedic_page.h"

#include <algorithm>

#include "calc/calendar.h"
#include "calc/globals.h"
#include "calc/vedic_data.h"
#include "images/gif.h"
#include "platform/canvas.h"
#include "platform/numconv.h"
#include "platform/text.h"
#include "vedic/dasa.h"
#include "vedic/southchart.h"
#include "vedic/vedic_settings.h"
#include "web/charts.h"
#include "web/html.h"
#include "web/pictures.h"
#include "web/template.h"
#include "web/vocpage.h"

namespace {

// An error text without the server's folders: files are named from the
// site folder down.
std::string WithoutServerFolders(std::string text) {
    // Example: a site of "/srv/site" removes every "/srv/site/" from the text. An empty site
    // leaves the text unchanged.
    const std::string site = CGIConfig.P.PathTranslated;
    if (!site.empty()) ReplaceEvery(text, site.back() == '/' ? site : site + "/", "");
    return text;
}

// Draws chart 0 and (when there is one) chart 1 side by side on one bitmap
// and stores it; drawing errors go to err, the save's error to saveErr.
void DrawVedicCharts(const TAstroChartA& charts, const std::string& fileName, std::string& err,
                     std::string& saveErr) {
    const TColPal& pal = ColPal[1];
    // Example: wid 1000 gives g 10, a 900 by 450 bitmap and squares of side 440. Chart 0 covers x
    // 0..440 and chart 1 covers x 450..890, leaving a gap of g between them.
    const int g = charts[0].wid / 100;
    const int width = int(Round(0.9 * charts[0].wid));
    const int height = width / 2;
    TBitmap bmp(width, height);
    TCanvas& canvas = bmp.Canvas();
    // The background is the palette's clBack, which VedicReportHTML sets to the page's table
    // colour before drawing.
    canvas.Brush.Color = pal.clBack;
    canvas.Brush.Style = bsSolid;
    canvas.FillRect(TRect{0, 0, width, height});
    const int side = height - g;
    PlotSouthChart(charts[0], TRect{0, 0, side, side}, canvas, pal, err);
    if (charts.size() > 1) PlotSouthChart(charts[1], TRect{side + g, 0, 2 * side + g, side}, canvas, pal, err);
    SaveBmpAsGIF(fileName, &bmp, saveErr);
}

}  // namespace

void VedicReportHTML(TAstroChartA& charts, std::string& page) {
    std::string err;
    InitVedicCGISettings(charts, Prefs.vl, err);
    // This must come before the drawing so that the bitmap's background matches the template's
    // table.
    ColPal[1].clBack = ColPal[1].clHTMTable;
    const std::string templateFile = CGIConfig.P.TemplatePath + "Vedic" + IntToStr(Language) + ".htm";
    LoadTextFile(templateFile, page);
    ReplaceAll(page, "<#NATIVE_INFO_TABLE>", "");
    // Nothing is drawn or listed from charts that were not calculated.
    if (const std::string failure = ChartFailureHTML(err); !failure.empty()) {
        ReplaceAll(page, "<#PERSON_CHART>", failure);
        ReplaceAll(page, "<#VIMSOTTARI_DASA>", "");
        ReplaceAll(page, "<#ASHTAKAVARGA>", "");
        return;
    }

    // Both charts are drawn, the residence beside the native.
    TPictureName picture("vedc_" + JDDigits(charts[0].JD));
    // The picture name's digest covers only the charts that are drawn, which is at most two.
    for (std::size_t i = 0; i < std::min<std::size_t>(charts.size(), 2); ++i) picture.Add(charts[i]);
    const std::string name = picture.File();
    std::string saveErr;
    DrawVedicCharts(charts, CGIConfig.P.fulTmpPath + name, err, saveErr);
    // This keeps the error text on its own line, ahead of the image.
    if (!err.empty() && !err.ends_with("<br>")) err += "<br>";
    if (!saveErr.empty()) saveErr = "<br>" + WithoutServerFolders(saveErr);
    ReplaceAll(page, "<#PERSON_CHART>", err + ImgHTML(CGIConfig.P.logTmpPath + name, "") + saveErr);
    ReplaceAll(page, "<#VIMSOTTARI_DASA>", VimshottariDasaHTML(charts[0]));
    ReplaceAll(page, "<#ASHTAKAVARGA>", AshtakavargaHTML(charts));
}

std::string VimshottariDasaHTML(const TAstroChart& chart) {
    TDasa dasa;
    dasa.typ = 0;
    dasa.nJD = chart.JD;
    dasa.MoonLon = chart.plon[oMoon];
    dasa.YearLen = Prefs.vl.DasaYearLength;
    dasa.Levels = static_cast<Byte>(Prefs.vl.DasaLevel + 1);
    dasa.pal = ColPal[1];
    dasa.Fmt = 1;
    std::string err;
    dasa.Calculate(err);
    // When the calculation fails, its error text is returned in place of the table.
    if (!dasa.Calculated) return err;
    return DasaTableHTML(dasa);
}

std::string AshtakavargaHTML(TAstroChartA& charts) {
    if (charts.empty()) return "";
    // Only chart 0's ayanamsa is tested. When it is unset, up to two charts get the default one
    // and are calculated again, and that calculation's error text is discarded.
    if (charts[0].Ayan.typ == 0) {
        for (std::size_t i = 0; i < std::min<std::size_t>(charts.size(), 2); ++i) {
            charts[i].Ayan.typ = Prefs.DefaultAyan;
            charts[i].Ayan.JD = charts[i].JD;
        }
        std::string ignored;
        CalcCharts(charts, AspGrid, 0, 0, ignored);
    }
    CalcAshtakaVarga(charts[0]);
    std::string table;
    SarvashtakavargaHTML(charts[0], table);
    return table;
}
