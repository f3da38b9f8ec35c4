/*
 * Answers one CGI request. AnswerCGIRequest reads it and passes it to WModWebActionItem1Action.
 * That action sets up the CGI configuration, reads the natal and residence charts with the
 * prefixes NAT_ and RES_, loads the report's template and registers the two picture fonts. It then
 * runs the generator that ReportCases holds for the report number. A generator writes either into
 * content, which FillFrameMarkers later places at the CONTENT marker, or into page directly. Error
 * texts collect in err, and any non-empty err becomes the whole answer instead of the page.
 */
#include "app/dispatcher.h"

#include <cmath>
#include <filesystem>

#include "calc/calendar.h"
#include "calc/captions.h"
#include "calc/globals.h"
#include "calc/swelib.h"
#include "calc/utils.h"
#include "platform/codepage.h"
#include "platform/errors.h"
#include "platform/fonts.h"
#include "platform/text.h"
#include "reports/astro_calendar.h"
#include "reports/astrology_guide.h"
#include "reports/bacchus_calendar.h"
#include "reports/beauty_calendar.h"
#include "reports/daily_horoscope.h"
#include "reports/fertility_calendar.h"
#include "reports/gem_wizard.h"
#include "reports/geocosmic_calendar.h"
#include "reports/moon_calendar.h"
#include "reports/muhurta_calendar.h"
#include "reports/natal_readings.h"
#include "reports/nutrition.h"
#include "reports/panchanga_page.h"
#include "reports/planet_ephemeris.h"
#include "reports/realtor_calendar.h"
#include "reports/relocation.h"
#include "reports/satellites.h"
#include "reports/star_ephemeris.h"
#include "reports/vedic_fertility.h"
#include "reports/wedding_calendar.h"
#include "reports/wine_calendar.h"
#include "vedic/vedic_page.h"
#include "web/db.h"
#include "web/html.h"
#include "web/refusal.h"
#include "web/reports_table.h"
#include "web/request.h"
#include "web/setup.h"
#include "web/template.h"

namespace {

// Indexed by Language in FillFrameMarkers, so Language must be 0 or 1 there.
const char* const WrongResMsg[2] = {"Error! Set a correct place of residence", "Ошибка. Установите место жительства!"};

// What a generator may be given: the request, its charts, texts and flags.
struct TReportCall {
    const TWebRequest& request;
    TAstroChartA& charts;
    std::string& page;
    std::string& content;
    TADOTable& ADOT;
    // The month count read from the "per" field through FieldByte.
    Byte per;
    bool UseMoon;
    std::string bgcolor, fontsize;
    std::string spare;  // a text the dispatcher never reads afterwards
};

// run is a captureless lambda converted to a plain function pointer, which is why REPORT_CASE's
// lambda can reach nothing but its TReportCall argument.
struct TReportCase {
    int RepNum;
    void (*run)(TReportCall&);
};

// The case table: one row per report number with a generator, and the call
// with the arguments it takes. A report number without a row answers with
// the notice that the service is unavailable in this module.
#define REPORT_CASE(num, call) \
    { num, [](TReportCall& c) { call; } }

// Searched linearly by FindCase, so if a number appeared twice the first row would win.
const TReportCase ReportCases[] = {
    REPORT_CASE(51, RelocationReport(c.charts, c.page)),
    REPORT_CASE(53, MoonCalendarReport(31, c.content)),
    REPORT_CASE(54, WeddingCalendarCGI(c.charts, 1, c.content)),
    REPORT_CASE(55, PlanetEphemerisReport(c.request, c.page, c.spare)),
    REPORT_CASE(56, StarEphemeris(c.request, c.page)),
    // The Vedic page builds the whole page from its own template; it is the
    // answer, framed like any other page.
    REPORT_CASE(57, VedicReportHTML(c.charts, c.spare); c.page = c.spare),
    REPORT_CASE(59, CalcGeocosmicCalendar(c.charts, c.content)),
    // The fertility calendar fills its template itself.
    REPORT_CASE(60, FertilityCalendarCGI(c.page, c.charts, 0, c.spare, 0)),
    REPORT_CASE(61, DietReport(c.charts, c.page, 1, c.spare)),
    REPORT_CASE(62, AstrologyGuide(c.charts, c.ADOT, 1, JDToDateTime(NowJD()), c.content)),
    REPORT_CASE(63, c.charts[1].JD = NowJD(); PanchangaReport(c.request, c.page, c.charts[1])),
    REPORT_CASE(70, FoodMoodReport(c.charts, c.page, c.content)),
    REPORT_CASE(78, DailyHoroscope(c.charts, c.ADOT, c.bgcolor, c.fontsize, c.content)),
    REPORT_CASE(80, ExoticBodiesReport(c.request, c.page)),
    REPORT_CASE(83, GemWizard(c.charts, c.page, 2, c.content)),
    REPORT_CASE(84, MuhurtaCalendar(c.charts, c.content)),
    REPORT_CASE(85, VedicFertilityCGI(c.charts, 1, 0, c.content)),
    REPORT_CASE(86, KnowYourKid(c.charts, c.page, 2)),
    REPORT_CASE(88, BeautyCalendar(c.charts, c.content)),
    REPORT_CASE(90, KnowThyself(c.charts, c.page, 2)),
    REPORT_CASE(91, CosmoEnergyCalendarCGI(c.charts, 1, c.content)),
    REPORT_CASE(92, SatellitesReport(c.request, c.page)),
    REPORT_CASE(93, WineCalendarCGI(c.charts, c.per, c.content)),
    REPORT_CASE(94, RisingSignReport(c.request, c.page, c.charts, c.spare)),
    REPORT_CASE(95, BacchusCalendarCGI(c.charts, c.per, c.content)),
    REPORT_CASE(96, RealtorCalendarCGI(c.charts, c.per, c.content)),
    REPORT_CASE(97, AstroCalendarCGI(c.charts, c.per, c.UseMoon ? 1 : 0, c.content)),
};
#undef REPORT_CASE

// Returns null for a number with no row; the dispatcher then answers with UnavailableNotice.
const TReportCase* FindCase(int repNum) {
    for (const auto& rc : ReportCases)
        if (rc.RepNum == repNum) return &rc;
    return nullptr;
}

bool IsOneOf(int n, std::initializer_list<int> list) {
    for (int x : list)
        if (x == n) return true;
    return false;
}

// Shows the report's code in double quotes, with links to the bug forum and home page.
std::string UnavailableNotice(const std::string& code) {
    return Highlight("Service " + DQ + code + DQ + " is unavailable in this module") + "<p align=center><a href=" + DQ +
           "../vkfrm/index.php?showforum=24" + DQ + ">Report a bug</a><br><br><a href=" + DQ + "../index.asp" + DQ +
           ">Home</a></p>";
}

// Builds the footer from the program's file version, MemoryInfo, the year of the present Julian
// day and the ephemeris name chosen by Language and EphUsed.
std::string Footer() {
    std::string version, memory;
    const std::string program = CGIConfig.P.ScriptPath + "vireon";
    FileVersion(program, false, version);
    ReplaceFirst(version, program, SiteFileName(program));  // a missing program file
    MemoryInfo(memory);
    return "<p align=center><font size= -1>Powered by <a href=" + DQ + "https://vireon.example/" + DQ +
           ">Vireon Software " + std::to_string(YearOfJD(NowJD())) + "</a>, module version " + version + ", " + memory +
           ", ephemerides used:" + EphNames[Language][EphUsed] + " </font></p>";
}

// Returns whatever text LoadTextFile left; its outcome is not checked.
std::string LoadText(const std::string& fileName) {
    std::string text;
    LoadTextFile(fileName, text);
    return text;
}

// The residence chart's moment for the reports that work from the present.
void SetPresentMoment(TAstroChart& residence, int repNum) {
    // Only these seven reports replace the residence moment read from the request; every other
    // report keeps the RES_ moment.
    if (!IsOneOf(repNum, {54, 59, 60, 61, 78, 84, 88})) return;
    residence.JD = CGIConfig.JDNowUT;
    // Reports 59 and 84, and every one of the seven when Language is 1, keep the present moment
    // unshifted.
    if (repNum != 59 && repNum != 84 && Language != 1) residence.JD = ShiftJD(0, 0, -1, 0, residence.JD);
}

}  // namespace

void FillFrameMarkers(std::string& page, int repNum, const TAstroChart& residence, const std::string& content,
                      const TPageParts& parts, const std::string& footer) {
    ReplaceAll(page, "<!--#TOPPER-->", parts.top + parts.menu);
    // The product is near zero when either coordinate is zero, e.g. lat 55.75 with lon 0 gives 0
    // and shows the warning; otherwise the marker stays in the page.
    if (std::abs(residence.lat * residence.lon) <= 1e-16)
        ReplaceAll(page, "<!--#WRONG_RES_PLACE-->",
                   "<h3><font color=red>" + std::string(WrongResMsg[Language]) + "</font></h3>");
    // These reports write their results into page themselves, so the CONTENT marker is left alone
    // for them.
    if (!IsOneOf(repNum, {55, 56, 61, 70, 80, 83, 86})) ReplaceAll(page, "<!--#CONTENT-->", content);
    // The menu is placed twice, once under the top and once above the footer.
    ReplaceAll(page, "<!--#FOOTER-->", "<br>" + parts.menu + footer + parts.foot);
}

void WModWebActionItem1Action(const TWebRequest& Request, TWebResponse& Response) {
    // 1. Echo check.
    if (UpperAscii(TrimBlanks(Request.UserAgent)) == EchoAgent) {
        // The probe gets its own escaped User-Agent and nothing is set up for it.
        Response.Content = HtmlEscape(Request.UserAgent);
        return;
    }
    // A copy, because an empty host must add a field to the const request.
    TWebRequest request = Request;
    PicsInTmp = true;
    std::string host = StripWWW(request.Host);
    IsLocal = host == "localhost" || host.empty();
    // A request with no host is treated as local and given rep=fert before InitCGIApplication sees
    // it.
    if (host.empty()) request.QueryFields.Add("rep", "fert");
    OutputFormat = 1;

    std::string err;
    InitCGIApplication(request, false, err);
    if (!err.empty()) {
        Response.Content = err;
        return;
    }
    DbgMode = GetField(request, "Dbg") == "1";
    bool NoCGILog = GetField(request, "NoCGILog") == "1";
    bool UseMoon = GetField(request, "UseMoon") == "1";
    std::string bgcolor = GetField(request, "bgcolor");
    std::string fontsize = GetField(request, "fontsize");

    TAstroChartA charts;
    InitCharts(charts, 2);
    ReadChart(request, charts[0], "NAT_");
    ReadChart(request, charts[1], "RES_");
    // The residence chart takes the natal chart's name.
    charts[1].name = charts[0].name;
    CGIConfig.cli_zon = charts[1].zon + charts[1].dst;

    // A width outside 1024..1400 becomes 1024, e.g. 800 becomes 1024 while 1280 is kept.
    if (CGIConfig.ScrWid < 1024 || CGIConfig.ScrWid > 1400) CGIConfig.ScrWid = 1024;
    EphMode = 1;
    SetEphePath(CGIConfig.P.ScriptPath + "eph");

    int repNum = CGIConfig.RepNum;
    std::string code = RepCode(repNum);
    // The daily horoscope's content is the whole answer: it takes no
    // template, page parts or footer.
    const bool framed = repNum != 78;
    std::string page;
    // Report 60 uses code + "12mon.htm", every other framed report code + ".htm"; report 78 loads
    // no template.
    if (framed) page = LoadText(CGIConfig.P.TemplatePath + code + (repNum == 60 ? "12mon.htm" : ".htm"));
    Byte per = FieldByte(StrToInt32Def(GetField(request, "per"), 0), {"number of months", "число месяцев"});
    SetPresentMoment(charts[1], repNum);
    charts[0].fsi = 3;
    Prefs.PlanPosTransp = true;

    // The symbol font and the text font of the pictures, with their faces.
    const std::pair<std::string, std::string> fonts[2] = {
        {Prefs.AstroFontNameBMP, CGIConfig.P.ScriptPath + "SYS/Zarnic.fon"},
        {Prefs.TextFontName, CGIConfig.P.ScriptPath + "SYS/CyrCond.fon"}};
    // Each missing font file overwrites err, so any missing file stops the report from running.
    for (const auto& [face, file] : fonts)
        if (!std::filesystem::exists(file)) err = "Font file " + SiteFileName(file) + " not found";

    std::string content;
    TPageParts parts;
    // With any error so far, no generator runs and the error text is the answer.
    if (err.empty()) {
        if (framed) {
            parts.menu = LoadText(CGIConfig.P.PathTranslated + "/menu2.htm");
            parts.top = LoadText(CGIConfig.P.PathTranslated + "/top2.htm");
            parts.foot = LoadText(CGIConfig.P.PathTranslated + "/foot.htm");
        }
        // The faces stay registered only while the generator runs; each face maps to one file for
        // both its styles.
        for (const auto& [face, file] : fonts) RegisterFontFace(face, file, file);
        // Report 83 uses the HTML table colour as the background of palette 1.
        if (repNum == 83) ColPal[1].clBack = ColPal[1].clHTMTable;
        TADOTable ADOT;
        // spare starts empty for each request.
        TReportCall call{request, charts, page, content, ADOT, per, UseMoon, bgcolor, fontsize, {}};
        const TReportCase* rc = FindCase(repNum);
        if (rc)
            rc->run(call);
        else
            err += UnavailableNotice(code);
        for (const auto& [face, file] : fonts) UnregisterFontFace(face);
    }
    // Unframed output is the content as it stands; framed output gets its markers filled only when
    // there was no error.
    if (!framed)
        page = content;
    else if (err.empty())
        FillFrameMarkers(page, repNum, charts[1], content, parts, Footer());
    // Any text RepLog returns joins err and so replaces the page.
    if (!NoCGILog) err += RepLog(static_cast<Byte>(repNum), request);
    Response.Content = err.empty() ? page : err;
}

// The response is replaced as a whole in each catch, so nothing the dispatcher wrote before the
// exception reaches the client.
TWebResponse AnswerCGIRequest(const TEnvReader& env, std::istream& body) {
    TWebResponse response;
    try {
        const TWebRequest request = ReadCGIRequest(env, body);
        WModWebActionItem1Action(request, response);
    } catch (const ERefusedField& refusal) {
        response = RefusalResponse(refusal);
    } catch (...) {
        response = InternalErrorResponse();
    }
    return response;
}
