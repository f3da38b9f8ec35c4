#include "reports/nutrition.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "calc/calendar.h"
#include "calc/aspects.h"
#include "calc/captions.h"
#include "calc/globals.h"
#include "calc/moon.h"
#include "calc/swelib.h"
#include "calc/textfmt.h"
#include "calc/utils.h"
#include "calc/zodiac.h"
#include "images/gif.h"
#include "images/wheel.h"
#include "platform/codepage.h"
#include "platform/errors.h"
#include "platform/numconv.h"
#include "platform/text.h"
#include "reports/month_grid.h"
#include "reports/month_limit.h"
#include "web/blocks.h"
#include "web/charts.h"
#include "web/dbflists.h"
#include "web/html.h"
#include "web/pictures.h"
#include "web/reports_table.h"
#include "web/request.h"
#include "web/template.h"

const char* const ElementTableCaptions[2][3] = {{"Element", "Score", "Planets"}, {"Стихии", "Баллы", "Планеты"}};

namespace {

// The site address the food mood wheel writes as its caption.
const char* const FoodMoodLogo = "vireon.example";

// The transiting Moon conjunct the native's planet p: "Nat." + the planet
// in its colour, "-", "Trs." + the Moon in its colour.
std::string ConjunctionText(int p) {
    return "<br>" + FontTColorHTML("Nat." + std::string(ObjNames[Language][p]), ColPal[1].clPlanet[p]) + "-" +
           FontTColorHTML("Trs." + std::string(ObjNames[Language][oMoon]), ColPal[1].clPlanet[oMoon]);
}

// The Moon phase pictures of a grid's day.
std::string FastingPhases(const TLunations& lunations, const TGridDay& d) {
    std::string text;
    for (const TLunation& l : lunations) {
        if (!d.Holds(l.JD)) continue;
        text += "<br><img src=" + DQ + RPicsPrefix() + "moon" + IntToStr(l.phase) + ".gif" + DQ + "+ alt=" + DQ +
                PhaseNames[Language][l.phase] + DQ + ">&nbsp";
    }
    return text;
}

// One day of the fasting grid, the sky of its local noon (UT d.moment): the
// transiting Moon's sign, degree and age, the day's phases and the Moon's
// conjunctions with the native's Mars, Jupiter and Saturn (the aspect of
// the report's orbs that the chart pair's aspect grid would hold). An empty
// `err` receives the library's text when the Moon cannot be computed.
std::string FastingDay(const TAstroChart& natal, const TGridDay& d, double z, const TLunations& lunations,
                       std::string& bg, std::string& err) {
    const double moon = KeepFirstErrorOf(err, [&](std::string& e) { return _CalcPLon(d.moment, oMoon, nullptr, e); });
    const int s = SignOf(moon);
    const double age = MoonAge(JDToDateTime(d.moment));

    bg.clear();
    std::string a = FormatFixed(age, 2);
    a = '(' + a + ')';
    if (age >= 4 && age <= 5) {
        bg = FastingShade;
        a = FontTColorHTML(a, 0x0000FF);
    } else if (age >= 17 && age <= 18) {
        a = FontTColorHTML(a, 0x008000);
    }
    char dn[8];
    std::snprintf(dn, sizeof dn, "%.2d", d.day);
    std::string text = BoldText(std::string("<font size= +1>") + dn + "</font>") + " " +
                       BoldText(FontTColorHTML(SignNames[Language][s], ColPal[1].clZodi[s - 1])) + " " +
                       AngleToDMS("dd°", 2, DegInSign(moon)) + a;
    text += FastingPhases(lunations, d);
    for (int p : {oMars, oJupiter, oSaturn})
        if (FindAspect(AngularDistance(natal.plon[p], moon), CGIConfig.AspOrbs[0]) == 0) {
            bg = FastingShade;
            text += ConjunctionText(p);
        }
    return text;
}

// The food mood wheel: the native's classic wheel in the top sz x sz of a
// picture (sz + 100) x (sz + 201), with the position table at its right and
// the aspect grid below, stored as fileName. The error of the store, or
// empty.
std::string StoreFoodMoodWheel(TAstroChartA& ch, const std::string& fileName) {
    TAstroChart& c = ch[0];
    const int sz = int(Round(c.wid * 0.7));
    TBitmap bmp(sz + 100, sz + 201);
    TCanvas& canvas = bmp.Canvas();
    canvas.Font.Name = Prefs.AstroFontNameBMP;
    canvas.Font.Size = 9;
    canvas.Brush.Style = bsSolid;
    canvas.Brush.Color = ColPal[1].clBack;
    canvas.FillRect(TRect{0, 0, sz, sz});
    c.pton[oMC] = false;
    c.style = 0;
    TRect out{};
    DrawChart(ch, AspGrid, 0, TRect{0, 0, sz + 100, sz}, canvas, PrinterPrefs, true, 1, -1, out);
    std::string err;
    SaveBmpAsGIF(fileName, &bmp, err);
    return err;
}

// An error text with the picture folder named from the site folder down.
std::string WithoutServerFolder(std::string err) {
    ReplaceEvery(err, CGIConfig.P.fulTmpPath, SiteFileName(CGIConfig.P.fulTmpPath));
    return err;
}

}  // namespace

void SwapElements(TElementList& List, int i, int j) {
    const TElementItem t = List.at(i);
    List.at(i) = List.at(j);
    List.at(j) = t;
}

void SortElements(TElementList& List) {
    const int n = int(List.size());
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            if (List[i].value > List[j].value) SwapElements(List, i, j);
}

void ElementBalanceHTML(const TAstroChart& chart, std::string& Html) {
    const auto& captions = ElementTableCaptions[Language];
    std::string rows = ColorRowHTML({captions[0], captions[1], captions[2]}, "white", "navy", "<b>");
    TElementList list;
    for (Byte e = 0; e <= 3; ++e) {
        std::string planets;
        for (int p = 1; p <= 99; ++p)
            if (chart.Elem.obj[e].test(p)) planets += PlanetInSignHTML(Byte(p), Language, chart.plon[p]) + "; ";
        std::string score;
        SecondsToText(1, score, chart.Elem.v[e]);
        rows += RowHTML(CellHTML(FontTColorHTML(ElementNames[Language][e], ElementColors[e]), "") +
                            CellHTML(BoldText(FontTColorHTML(score, ElementColors[e])), "") + CellHTML(planets, ""),
                        "");
        list.push_back({e, chart.Elem.v[e]});
    }
    SortElements(list);
    const Byte dominant = list[3].id, missing = list[0].id;
    const auto name = [](Byte e) {
        return BoldText(FontTColorHTML(ElementNamesGenitive[Language][e], ElementColors[e]));
    };
    rows += RowHTML(CellHTML("Преобладает стихия " + name(dominant) + " и недостает стихии " + name(missing),
                             " colspan=3"),
                    "");
    Html = "<br>" + TableHTML(rows, HtmlEscape(TrimBlanks(chart.name)) + ": баланс стихий в космограмме",
                              "class=Simple");
}

void FastingMonthHTML(TAstroChartA& charts, Byte MonthNum, TDateTime StartDate, std::string& Res) {
    TAstroChart& residence = charts.at(1);
    if (CGIConfig.AspOrbs.size() == 0 || CGIConfig.AspOrbs[0].size() < AspectCount)
        throw ERequestFatal("FastingMonthHTML: no aspect orbs");
    const double z = (residence.zon + residence.dst) / 24;
    const double startJD = DateTimeToJD(StartDate);
    const int shownMonth = MonthOfJD(startJD);
    const TLunations lunations = GridLunations(startJD);

    TMonthGridLayout layout;
    layout.firstCell = FirstCell(StartDate);
    layout.z = z;
    layout.rows = 6;
    layout.rowAttrs = "";
    layout.weekdayRow = WeekdayRowHTML("WIDTH= " + IntToStr(WeekdayCellWidth()) + " BGCOLOR=" + DQ + "#EAEAFF" + DQ,
                                       "ALIGN= center");
    layout.tableAttrs = "class=Simple";
    // Cells of other months stay empty, so their sky is not computed. Only
    // the transiting Moon changes from day to day: it is taken alone, and
    // the native's chart is the one calculated for the element table.
    std::string failed;
    const std::string table = MonthGridHTML(layout, [&](const TGridDay& d) -> TGridCell {
        const std::string attrs = "ALIGN= left VALIGN= top";
        if (d.month != shownMonth) return {CellHTML("", attrs)};
        std::string bg;
        const std::string text = FastingDay(charts[0], d, z, lunations, bg, failed);
        return {CellHTML(text, attrs + bg)};
    });
    // A Moon the library could not give costs the month its grid.
    if (MonthFailed(failed, Res)) return;

    residence.JD = startJD;
    Res = ChartHeaderHTML(charts,
                          IntToAnsi(MonthNum) + ". " + RepTitles[Language][CGIConfig.RepNum - FirstRepNum],
                          MonthNum, true, 0, 0, "") +
          table;
}

void DietReport(TAstroChartA& charts, std::string& Page, int Months, std::string& PageCopy) {
    if (Months < 1) Months = 1;
    // The grid's days are the residence's local days: a place beyond the
    // zones of the Earth ends the request, as it does for every calendar.
    CheckPlace(charts.at(1));
    EphMode = 2;
    std::string err;
    CalcCharts(charts, AspGrid, 1, 0, err);

    // Nothing is counted or compared on a chart that was not calculated: its
    // failure stands in place of the element table.
    std::string diet = ChartFailureHTML(err), fasting;
    if (diet.empty()) {
        ElementBalanceHTML(charts[0], diet);
        fasting = MonthCountNotice(Months);
        const int shown = fasting.empty() ? Months : 0;
        TDateTime start = FirstNoonOfLocalMonth(charts[1].JD, CGIConfig.cli_zon);
        for (int month = 1; month <= shown; ++month) {
            std::string res;
            FastingMonthHTML(charts, Byte(month), start, res);
            fasting += res;
            start = IncMonth(start);
        }
    }
    ReplaceAll(Page, "<!--#DIET-->", diet);
    ReplaceAll(Page, "<!--#FASTING-->", fasting);
    PageCopy = Page;
}

void FoodMoodReport(TAstroChartA& charts, std::string& Page, std::string& Content) {
    TAstroChartA ch{charts.at(0)};
    TAstroChart& c = ch[0];

    TDbfTextLists lists;
    std::string err;
    LoadDbfTextLists(lists, CGIConfig.P.PathTranslated + "/db/nutrition.dbf", err);
    if (!err.empty()) {
        ReplaceAll(Page, "<#FOOD>", err);
        for (const char* marker : {"<#CELEBS>", "<#NAT_DATA>", "<#NAT_CHART>"}) ReplaceAll(Page, marker, "");
        Content = err + Page;
        return;
    }

    EphMode = 2;
    std::string calcErr;
    CalcCharts(ch, AspGrid, 0, 0, calcErr);
    ReplaceAll(Page, "<#NAT_DATA>", BirthDataHTML(ch, 0, "class=Treb width=100%"));
    if (const std::string failure = ChartFailureHTML(calcErr); !failure.empty()) {
        // Nothing is read or drawn from a chart that was not calculated.
        ReplaceAll(Page, "<#FOOD>", failure);
        for (const char* marker : {"<#CELEBS>", "<#NAT_CHART>"}) ReplaceAll(Page, marker, "");
        Content = calcErr + Page;
        return;
    }

    // The text of the Moon's sign; the first key that matches counts.
    const int s = SignOf(c.plon[oMoon]);
    const std::string key = "Moo in " + std::string(SignFileStems[s]);
    std::string text = "No interpretation";
    for (std::size_t i = 0; i < lists[0].size() && i < lists[1].size(); ++i)
        if (SameText(lists[0][i], key)) {
            text = lists[1][i];
            break;
        }
    ReplaceAll(Page, "<#FOOD>", text);

    // People with the same Moon sign, when the site has their picture.
    const std::string celebs = "Moo_in_" + std::string(SignFileStems[s]) + ".jpg";
    std::error_code ec;
    ReplaceAll(Page, "<#CELEBS>",
               std::filesystem::is_regular_file(CGIConfig.P.PathTranslated + "/rpics/" + celebs, ec)
                   ? ImgHTML(RPicsPrefix() + celebs, "align= right alt=" + DQ + "This person also has Moon in " +
                                                         SignNames[Language][s] + DQ)
                   : "");

    // The wheel, named by the birth moment and what it draws.
    CGIConfig.FullData = true;
    LogoText = FoodMoodLogo;
    c.pli = 1;
    ColPal[1].clBack = ColPal[1].clHTMTable;
    const std::string wheel = TPictureName(JDDigits(c.JD)).Add(c).Add("logo", LogoText).File();
    const std::string storeErr = WithoutServerFolder(StoreFoodMoodWheel(ch, FileFolder(0) + wheel));
    ReplaceAll(Page, "<#NAT_CHART>",
               storeErr.empty() ? ImgHTML(LogFolder(0) + wheel, "alt=" + DQ + "Natal Chart" + DQ)
                                : Highlight(storeErr));
    Content = storeErr + Page;
}
