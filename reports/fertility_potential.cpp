#include "reports/fertility_potential.h"

#include "calc/calendar.h"
#include "calc/captions.h"
#include "calc/globals.h"
#include "calc/textfmt.h"
#include "images/gif.h"
#include "platform/canvas.h"
#include "platform/text.h"
#include "vedic/southchart.h"
#include "vedic/vedic_settings.h"
#include "web/charts.h"
#include "web/html.h"
#include "web/pictures.h"
#include "web/template.h"

namespace {

// The demonstration chart lies three years, two months, fifteen days and
// 0.3 of a day before the native's birth.
constexpr double DemoShiftDays = 1095 + 60 + 15 + 0.3;
constexpr int PictureSide = 340;
// A failed save is tried again this many times in all.
constexpr int SaveTries = 3;

// One test of the rule: the point's name, the planets it sums, the two
// planets besides Jupiter, and whether an odd sign passes.
struct TRule {
    const char* point;
    const char* planets;
    int first, second;
    bool odd;
};
const TRule BeejaRule{"Beeja", "Sun+ Venus+ Jupiter", oSun, oVenus, true};
const TRule KshetraRule{"Kshetra", "Moon+ Mars+ Jupiter", oMoon, oMars, false};

std::string Degrees(double angle) { return AngleToDMS("dd°mm'", 2, angle); }

// The line of one chart ("rasi" or "navamsa") and its verdict; p gains 50
// when the test holds.
std::string RuleLines(const TRule& rule, const char* division, const TAstroChart& c, int& p) {
    const double point = rule.odd ? c.Beeja : c.Kshetra;
    const int sign = rule.odd ? c.BeejaSign : c.KshetraSign;
    std::string text = std::string(rule.point) + " in " + division + " is located in " + rule.planets + "= " +
                       Degrees(c.plon[rule.first]) + "+ " + Degrees(c.plon[rule.second]) + "+ " +
                       Degrees(c.plon[oJupiter]) + "= " + Degrees(point) + " i.e. in " + SignNames[Language][sign] +
                       " that is a " + IntToAnsi(sign) + " sign:<br>";
    if ((sign % 2 == 1) == rule.odd) {
        p += 50;
        return text + FontColorHTML("This is good and adds 50% to fertility potential<br>", "Blue");
    }
    return text + FontColorHTML("This is not good and adds nothing to fertility potential<br>", "#E00000");
}

std::string ResultText(int p) {
    std::string r = "<b>" + IntToAnsi(p) + "%</b>";
    if (p > 0) r = FontColorHTML(r, "Blue");
    if (p >= 100) return r + " and it is very unlikely that you will have any fertility problems.";
    if (p > 0)
        return r + " and it is likely you have some fertility problems that might require medical attention or <a href=" +
               DQ + "../art/astral-remedies.asp" + DQ + ">astral remedies.</a>";
    return FontColorHTML(r, "#E00000") + " and it is likely that you will have serious fertility problems.";
}

// A save's error text with the picture named by its file name and its
// folder from the site folder down: no server folder reaches the page.
std::string SaveErrorText(std::string err, const std::string& path, const std::string& name) {
    const std::string folder = path.substr(0, path.size() - name.size());
    ReplaceEvery(err, path, name);
    ReplaceEvery(err, folder, SiteFileName(folder.substr(0, folder.size() - 1)) + "/");
    return err;
}

// Draws the chart on the bitmap and stores it as the picture `name` of the
// folder kind; returns the image tag followed by the error text of the
// last save that failed.
std::string ChartPicture(const TAstroChart& chart, TBitmap& bmp, const std::string& name, Byte kind,
                         const std::string& align) {
    std::string err;
    PlotSouthChartPicture(chart, bmp, PictureSide, err);
    const std::string path = FileFolder(kind) + "pics/" + name;
    std::string saveErr;
    for (int attempt = 0; attempt < SaveTries; ++attempt) {
        SaveBmpAsGIF(path, &bmp, saveErr);
        if (saveErr.empty()) break;
    }
    return ImgHTML(LogFolder(kind) + "pics/" + name, align) + SaveErrorText(saveErr, path, name);
}

}  // namespace

std::string FertilityPictureName(int index, const TAstroChart& chart) {
    return TPictureName("fert" + IntToAnsi(index) + "_" + JDDigits(NowJD()) + "_" + JDDigits(chart.JD) + "_N_" +
                        DeleteSpaces(chart.name))
        .Add(chart)
        .File();
}

std::string FertilityPotentialText(const TAstroChart& rasi, const TAstroChart& navamsa, Byte gen) {
    const TRule& rule = gen == 1 ? BeejaRule : KshetraRule;
    int p = 0;
    std::string text = RuleLines(rule, "rasi", rasi, p);
    text += "<br>" + RuleLines(rule, "navamsa", navamsa, p);
    return text + "<br>Your fertility potential is " + ResultText(p);
}

void VedicFertilityPotential(TAstroChartA& charts, std::string& Page, Byte Kind) {
    if (charts.size() < 2) charts.resize(2);
    TAstroChart& demo = charts[0];
    demo.name = "Demo";
    demo.JD -= DemoShiftDays;
    ReplaceAll(Page, "<!--#CHART_NOTE-->",
               "<center>" +
                   FontColorHTML("These are <b>NOT your charts</b> but&nbsp;a&nbsp;demo example!<br>", "#E00000") +
                   "</center>");
    charts[1] = demo;
    charts[1].harm = 9;

    Prefs.vl.ShowBeejaKshetra = true;
    std::string calcErr;
    InitVedicCGISettings(charts, Prefs.vl, calcErr);
    Prefs.vl.ShowBeejaKshetra = true;
    Prefs.vl.GreenTrikona = true;
    Prefs.vl.RedDusthana = true;
    // Charts that were not calculated are neither drawn nor judged: the
    // failure stands in place of the pictures.
    if (const std::string failure = ChartFailureHTML(calcErr); !failure.empty()) {
        ReplaceAll(Page, "<!--#CHART0-->", failure);
        ReplaceAll(Page, "<!--#CHART1-->", "");
        ReplaceAll(Page, "<!--#PART2_TEXT-->", "");
        return;
    }

    TBitmap bmp;
    for (int i = 0; i < 2; ++i)
        ReplaceAll(Page, "<!--#CHART" + IntToAnsi(i) + "-->",
                   ChartPicture(charts[i], bmp, FertilityPictureName(i, charts[i]), Kind,
                                i == 0 ? "align= left" : "align= right"));

    if (demo.gen != 1 && demo.gen != 2) demo.gen = 2;
    ReplaceAll(Page, "<!--#PART2_TEXT-->", FertilityPotentialText(charts[0], charts[1], demo.gen));
}
