#include "reports/gem_wizard.h"

#include <filesystem>
#include <vector>

#include "calc/calendar.h"
#include "calc/captions.h"
#include "calc/globals.h"
#include "calc/moon.h"
#include "calc/textfiles.h"
#include "images/gif.h"
#include "platform/canvas.h"
#include "platform/numconv.h"
#include "platform/text.h"
#include "vedic/southchart.h"
#include "vedic/vedic_settings.h"
#include "web/blocks.h"
#include "web/charts.h"
#include "web/html.h"
#include "web/pictures.h"
#include "web/template.h"

const char* const GemHighlightColours[8] = {"",       "FFE0E0", "f0f0ff", "a0ffa0",
                                            "ffffff", "ffa0a0", "ffffd0", "B0D0FF"};
const Byte DebilitationSigns[8] = {0, 7, 8, 12, 6, 4, 10, 1};

namespace {

// Enemy signs of planets 1..7, one bit per sign 1..12.
constexpr unsigned Signs(std::initializer_list<int> signs) {
    unsigned bits = 0;
    for (int s : signs) bits |= 1u << s;
    return bits;
}
const unsigned EnemySigns[8] = {0,
                                Signs({2, 7, 10, 11}),
                                0,
                                Signs({4}),
                                Signs({4, 5}),
                                Signs({3, 6}),
                                Signs({2, 3, 6, 7}),
                                Signs({1, 4, 5, 8})};

// Moon phase words by language: waxing, and waning with its leading blank.
const char* const WaxingWords[2] = {"waxing", "растущая"};
const char* const WaningWords[2] = {" waning", "убывающая"};

const char* const NoInterpretation = "No interpretation for Gem Wizard";

// The texts of one language.
struct TGemTexts {
    const char* in;     // between the name and the sign
    const char* house;  // after the house number of the heading
    const char* age;
    const char* days;
    const char* waning, *debilitation, *enemy, *evilIn, *evilHouse;
    const char* weakSummary, *weakCount;
    const char* strong;
};
const TGemTexts GemTexts[2] = {
    {" in ", " house", ", age ", " days, ", " is weak because waning.<br>",
     " is weak because this is a sign of its debilitation.<br>", " is weak because this is a sign of its enemy.<br>",
     " in ", " house is weak because this is an evil house.<br>", "</b> in you chart has ",
     " sign(s) of weakness and requires of reinforcement.</font></center><br><br>",
     " in you chart has no signs of weakness and doesn't require astral remedies for its "
     "strengthening.</font></center><br>"},
    {" в ", " доме", ", возраст ", " дней, ", " слабая, т.к. убывающая.<br>",
     " слабый(ая), т.к. находится в знаке своего падения.<br>",
     " слабый(ая), т.к. находится в знаке своего врага.<br>", " в ", " доме слабый(ая), поскольку это злой дом.<br>",
     "</b> в Вашей карте имеет ", " признак(а) слабости и нуждается в усилении.</font></center><br><br>",
     " в Вашей карте не имеет признаков слабости и не требует астральных средств для своего "
     "усиления.</font></center><br>"},
};

// A sign's name as the texts of the language write it after " in " / " в ".
std::string SignIn(int ru, int sign) { return SignNamesPrep[ru][sign]; }

// The chart picture stored in the folder; its image tag, or a short notice
// naming the file when it could not be stored.
std::string SouthChartPicture(const TAstroChart& chart, Byte folderKind, const std::string& name) {
    TBitmap bmp;
    std::string err;
    PlotSouthChartPicture(chart, bmp, 400, err);
    SaveBmpAsGIF(FileFolder(folderKind) + "pics/" + name, &bmp, err);
    return err.empty() ? ImgHTML(LogFolder(folderKind) + "pics/" + name, "") : PictureNotStored(name);
}

// The remedy texts of the page's language into sections (section p for
// planet p; section 0 is no planet's). The text naming the file from the
// site folder down when it is missing or holds no section of a planet;
// empty when the planets have texts.
std::string ReadGemTexts(std::vector<std::string>& sections) {
    const std::string file = CGIConfig.P.ScriptPath + "dat/gems" + IntToStr(Language) + ".htm";
    std::string err;
    ReadSectionFile(file, sections, err);
    if (!err.empty()) return FileNotFoundText(SiteFileName(file));
    return sections.size() > oSun ? std::string() : NoReadingsText(SiteFileName(file));
}

}  // namespace

bool IsEnemySign(int planet, int sign) {
    return planet >= 1 && planet <= 7 && sign >= 1 && sign <= 12 && (EnemySigns[planet] >> sign & 1u);
}

bool IsEvilHouse(int house) { return house == 6 || house == 8 || house == 12; }

std::string PlanetWeaknessHTML(int p, const TAstroChart& chart, const std::string& remedy, bool& IsWeak) {
    const int ru = Language == 1 ? 1 : 0;
    const TGemTexts& t = GemTexts[ru];
    const int sign = chart.PlanInSign[p], house = chart.PlanInHouse[p];
    const std::string name = ObjNames[Language][p];
    std::string heading = name + t.in + SignIn(ru, sign) + ", " + IntToStr(house) + t.house;
    double age = 0;
    if (p == oMoon) {
        age = MoonAge(JDToDateTime(chart.JD));
        heading += t.age + FormatFixed(age, 2) + t.days + " " + (age >= WaningWordAge ? WaningWords : WaxingWords)[ru];
    }
    std::string text = TagHTML(heading, "h3");

    int n = 0;
    const auto rule = [&](const std::string& sentence) { text += IntToStr(++n) + ". " + name + sentence; };
    if (p == oMoon && age > WaningAge) rule(t.waning);
    if (sign == DebilitationSigns[p]) rule(t.in + SignIn(ru, sign) + t.debilitation);
    if (IsEnemySign(p, sign)) rule(t.in + SignIn(ru, sign) + t.enemy);
    if (IsEvilHouse(house)) rule(t.evilIn + IntToStr(house) + t.evilHouse);

    IsWeak = n > 0;
    if (IsWeak)
        return GemPictureHTML(p) + text + "<br><center><font color= #D00000><b>" + name + t.weakSummary +
               IntToStr(n) + t.weakCount + remedy;
    return GemPictureHTML(p) + text + "<center><font color= navy>" + name + t.strong;
}

std::string GemPictureHTML(int p) {
    const std::string stem = std::string("gem_") + ObjFileStems[p];
    for (const char* ext : {".gif", ".jpg"}) {
        std::error_code ec;
        if (std::filesystem::exists(CGIConfig.P.PathTranslated + "/rpics/" + stem + ext, ec))
            return ImgHTML(RPicsPrefix() + stem + ext, " align= right");
    }
    return "";
}

void GemWizard(TAstroChartA& charts, std::string& page, Byte folderKind, std::string& content) {
    std::vector<std::string> sections;
    const std::string fileErr = ReadGemTexts(sections);
    // A file the planets take nothing from is named where their texts
    // begin, in the Sun's row.
    const std::string notice = fileErr.empty() ? std::string() : Highlight(fileErr);

    std::string calcErr;
    InitVedicCGISettings(charts, Prefs.vl, calcErr);
    Prefs.vl.AshtVargaInChart = true;
    Prefs.vl.DignInChart = true;
    if (charts.empty()) {
        content = fileErr + page;
        return;
    }
    const TAstroChart& chart = charts[0];
    // A chart that was not calculated is judged and drawn nowhere: its
    // failure stands in place of the picture, under the birth data.
    if (const std::string failure = ChartFailureHTML(calcErr); !failure.empty()) {
        for (int p = oSun; p <= oSaturn; ++p)
            ReplaceAll(page, "<#" + UpperAscii(ObjFileStems[p]) + "_TEXT>", p == oSun ? notice : std::string());
        ReplaceAll(page, "<!--#HEADER-->", NatalHeaderHTML(chart, "Report for"));
        ReplaceAll(page, "<!--#CHART-->", failure);
        content = fileErr + page;
        return;
    }

    for (int p = oSun; p <= oSaturn; ++p) {
        const std::string S = UpperAscii(ObjFileStems[p]);
        // A planet without a section is not judged, and so not weak.
        bool IsWeak = false;
        const std::string text = std::size_t(p) < sections.size() ? PlanetWeaknessHTML(p, chart, sections[p], IsWeak)
                                                                    : std::string(NoInterpretation);
        ReplaceAll(page, "<#" + S + "_TEXT>", (p == oSun ? notice : std::string()) + text);
        if (IsWeak)
            ReplaceAll(page, DQ + "BG_" + S + DQ, "bgcolor=" + DQ + "#" + GemHighlightColours[p] + DQ);
        else
            ReplaceAll(page, "<!--FONT_" + S + "-->", "<font color= gray>");
    }

    // The picture is named by the birth moment, the native and what it
    // draws, reduced to characters that keep it in its folder and its tag
    // intact.
    const std::string name =
        TPictureName("gemw_" + JDDigits(chart.JD) + "_" + SafePicName(TrimBlanks(chart.name))).Add(chart).File();
    const std::string picture = SouthChartPicture(chart, folderKind, name);
    ReplaceAll(page, "<!--#HEADER-->", NatalHeaderHTML(chart, "Report for"));
    ReplaceAll(page, "<!--#CHART-->", picture);
    content = fileErr + page;
}
