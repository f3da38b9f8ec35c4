#include "reports/natal_readings.h"

#include <filesystem>
#include <unordered_map>
#include <vector>

#include "calc/calendar.h"
#include "calc/captions.h"
#include "calc/globals.h"
#include "calc/textfiles.h"
#include "calc/textfmt.h"
#include "calc/zodiac.h"
#include "images/gif.h"
#include "images/wheel.h"
#include "platform/codepage.h"
#include "platform/numconv.h"
#include "platform/text.h"
#include "web/blocks.h"
#include "web/charts.h"
#include "web/dateform.h"
#include "web/html.h"
#include "web/numtable.h"
#include "web/pictures.h"
#include "web/template.h"

namespace {

// The notice put in place of a wheel that could not be stored.
const char* const WheelNotStored[2] = {"The chart picture could not be stored.",
                                       "Не удалось сохранить рисунок карты."};

// What the two readings do differently.
struct TReadingKind {
    const char* fileName;  // in the script folder
    bool nameInPicture;    // the picture's name carries the native's name
    bool largeFont;        // wheel texts in the largest size
    const char* birthDataAttrs;
    const char* widthLine;
    bool warnEachBlock;    // the chart-data warning before every block, not only the first
    void (*collect)(const TAstroChart&, const TAspects&, std::string&, std::string&, std::string&, std::string&,
                    std::string&);
};

const TReadingKind ChildReading{"dat/Know_Your_Kid_1-4.TXT", false, true, "width= 800px", "<br>ch.wid=", false,
                                KnowYourKid2};
const TReadingKind SelfReading{"dat/KnowThyself.txt", true, false, "class= Treb", "<br>W=", true, KnowThyself2};

// The entries of an interpretation file, looked up by key without regard
// to letter case; the first of equal keys counts.
class TReading {
public:
    std::vector<std::string> keys, texts;

    void Index() {
        for (std::size_t i = 0; i < keys.size(); ++i) first_.emplace(UpperAscii(keys[i]), i);
    }
    // The entry of the key, or -1.
    long Find(const std::string& key) const {
        const auto it = first_.find(UpperAscii(key));
        return it == first_.end() || it->second >= texts.size() ? -1 : long(it->second);
    }

private:
    std::unordered_map<std::string, std::size_t> first_;
};

// The error that names the reading's file from the site folder down, with
// the reason it gave no reading (FileNotFoundText, NoReadingsText).
std::string ReadingFileError(const char* collector, const char* fileName,
                             std::string (*reason)(const std::string&)) {
    return std::string(collector) + " error. " + reason(SiteFileName(CGIConfig.P.ScriptPath + fileName));
}

// Reads the reading's file. False when there is nothing to number: a missing
// file (error set) or one that cannot be read (PosInt1 set).
bool OpenReading(const char* collector, const char* fileName, TReading& reading, std::string& PosInt1,
                 std::string& error) {
    const std::string path = CGIConfig.P.ScriptPath + fileName;
    const std::string shown = SiteFileName(path);
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        error = ReadingFileError(collector, fileName, FileNotFoundText);
        return false;
    }
    std::string readErr;
    if (!ReadInterpretation(path, reading.keys, reading.texts, 1, readErr)) {
        PosInt1 = Highlight("Cannot read data from «" + shown + "»");
        return false;
    }
    reading.Index();
    return true;
}

// Numbers the paragraphs found, without gaps, and appends each to one of
// two blocks: the first while the number is below the limit.
class TParagraphs {
public:
    int n = 1;
    int found = 0;  // paragraphs of every block

    TParagraphs(const TReading& reading, const TAstroChart& chart) : reading_(reading), chart_(chart) {}

    bool Has(const std::string& key) const { return reading_.Find(key) >= 0; }

    bool Add(const std::string& key, TColor colour, int limit, std::string& first, std::string& second,
             std::string_view ending) {
        const long i = reading_.Find(key);
        if (i < 0) return false;
        (n < limit ? first : second) += IntToStr(n) + ". " +
                                         FormatInterpretation(reading_.keys[i], reading_.texts[i], chart_.name,
                                                              chart_.gen, colour) +
                                         std::string(ending);
        ++n;
        ++found;
        return true;
    }

private:
    const TReading& reading_;
    const TAstroChart& chart_;
};

// Keys are built from the English names whatever the page's language.
std::string Name(int id) { return ObjNames[0][id]; }
std::string Sign(double lon) { return SignNames[0][SignOf(lon)]; }
TColor SignColour(double lon) { return ColPal[1].clZodi[SignOf(lon) - 1]; }

// The planets in their signs and houses, the rising sign and the signs on
// the cusps, with the block limits of each group.
void PositionParagraphs(TParagraphs& p, const TAstroChart& c, int planetLimit, int angleLimit, std::string& PosInt1,
                        std::string& PosInt2, std::string_view ending, std::string_view ascEnding) {
    for (int i = 1; i <= 10; ++i) {
        p.Add("* " + Name(i) + " in " + Sign(c.plon[i]), SignColour(c.plon[i]), planetLimit, PosInt1, PosInt2,
              ending);
        p.Add("* " + Name(i) + " in " + OrdinalText(c.pinh[i]) + " House", ColPal[1].clText, planetLimit, PosInt1,
              PosInt2, ending);
    }
    p.Add("* Ascendant in " + Sign(c.plon[21]), SignColour(c.plon[21]), angleLimit, PosInt1, PosInt2,
          ascEnding);
    for (int h = 1; h <= 12; ++h) {
        const double lon = c.plon[20 + h];
        p.Add("* " + Sign(lon) + " on " + OrdinalText(h) + " House cusp", SignColour(lon), angleLimit, PosInt1,
              PosInt2, ending);
    }
}

// The reading's one-chart wheel, stored in the picture folder; its image
// tag, or a short notice when it could not be stored.
std::string WheelPicture(TAstroChartA& ch, const std::string& fileName) {
    ColPal[1].clBack = ColPal[1].clHTMTable;
    const int side = int(Round(ch[0].wid * 0.7));
    TBitmap bmp(side, side);
    DrawReadingWheel(ch, bmp.Canvas(), side);
    std::string err;
    SaveBmpAsGIF(PicFileName(fileName), &bmp, err);
    return err.empty() ? PicImgTag(fileName) : Highlight(WheelNotStored[Language]);
}

void NatalReading(TAstroChartA& charts, std::string& page, const TReadingKind& kind) {
    // The reading works on a copy of the native's chart alone.
    TAstroChartA ch{charts.at(0)};
    TAstroChart& c = ch[0];
    if (c.gen != 1) c.gen = 2;
    if (c.name.empty() || UpperAscii(c.name) == "NO NAME") c.name = c.gen == 2 ? DefaultFemaleName : DefaultMaleName;
    LogoText = "Powered by " + SiteHost;
    OutputFormat = 1;
    Prefs.AspInWheel = Prefs.CuspInWheel = Prefs.PlanPosInWheel = true;
    Prefs.AngleShift = 7;
    CGIConfig.FullData = true;

    std::string calcErr;
    CalcCharts(ch, AspGrid, 0, 0, calcErr);
    std::string warning;
    CheckChartData(c, warning);
    ReplaceAll(page, "<!--<#NAT_DATA>-->", BirthDataHTML(ch, 0, kind.birthDataAttrs));
    if (const std::string failure = ChartFailureHTML(calcErr); !failure.empty()) {
        // Nothing is drawn or read from a chart that was not calculated.
        ReplaceAll(page, "<!--<#POS_INT1>-->", warning + failure);
        return;
    }
    for (std::size_t j = 0; j < c.pton.size(); ++j) c.pton[j] = (j >= 1 && j <= 10) || j == 16 || j == 17;

    // The wheel.
    if (kind.largeFont) c.fsi = 4;
    const std::string stamp = JDDigits(c.JD);
    const std::string picture =
        TPictureName("natc_" + (kind.nameInPicture ? StripChars(c.name, "") + "_" : std::string()) + stamp)
            .Add(c)
            .Add("logo", LogoText)
            .File();
    ReplaceAll(page, "<!--<#NAT_CHART>-->", WheelPicture(ch, picture));

    // The position and aspect tables.
    THTMTableProps props;
    props.HeaderBG = "bgcolor= #E0E0E0";
    props.decim = 1;
    for (int id : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 16, 17, 70}) props.pon.set(id);
    THTMTableProps positions = props;
    for (int id = 21; id <= 32; ++id) positions.pon.set(id);
    ReplaceAll(page, "<!--<#PLAN_POS_TABLE>-->",
               PlanetTableHTML(ch, ColPal[1], positions, "") + kind.widthLine + IntToStr(c.wid));
    ReplaceAll(page, "<!--<#ASPECT_TABLE>-->", NumTableHTML(ch, AspGrid[0], ColPal[1], props));

    // The paragraphs.
    std::string blocks[4], error;
    kind.collect(c, AspGrid[0], blocks[0], blocks[1], blocks[2], blocks[3], error);
    if (!error.empty()) {
        ReplaceAll(page, "<!--<#POS_INT1>-->", error);
        return;
    }
    const char* const markers[4] = {"<!--<#POS_INT1>-->", "<!--<#POS_INT2>-->", "<!--<#ASP_INT1>-->",
                                    "<!--<#ASP_INT2>-->"};
    for (int b = 0; b < 4; ++b)
        ReplaceAll(page, markers[b], (b == 0 || kind.warnEachBlock ? warning : std::string()) + blocks[b]);
}

}  // namespace

std::string FormatInterpretation(const std::string& title, const std::string& text, const std::string& name,
                                 Byte gender, TColor colour) {
    static const char* const pairs[][3] = {
        {"he^^she", "he", "she"},
        {"He^^She", "He", "She"},
        {"his^^her", "his", "her"},
        {"His^^Her", "His", "Her"},
        {"him^^her", "him", "her"},
        {"Him^^Her", "Him", "Her"},
        {"himself^^herself", "himself", "herself"},
        {"Himself^^Herself", "Himself", "Herself"},
        {"boy^^girl", "boy", "girl"},
        {"Boy^^Girl", "Boy", "Girl"},
    };
    const std::string head =
        "<b><font color= #" + TColorToHex(colour) + ">" + StripChars(title, "*") + "</font></b><br><br>";
    std::string body = text;
    for (const auto& pair : pairs) ReplaceEvery(body, pair[0], pair[gender == 1 ? 1 : 2]);
    ReplaceEvery(body, "^", HtmlEscape(name));
    return head + body;
}

void DrawReadingWheel(TAstroChartA& charts, TCanvas& canvas, int side) {
    TRect out{};
    DrawChart(charts, AspGrid, 0, TRect{0, 0, side, side}, canvas, PrinterPrefs, true, 0, -1, out);
}

void KnowYourKid2(const TAstroChart& chart, const TAspects& grid, std::string& PosInt1, std::string& PosInt2,
                  std::string& AspInt1, std::string& AspInt2, std::string& error) {
    TReading reading;
    if (!OpenReading("KnowYourKid2", ChildReading.fileName, reading, PosInt1, error)) return;
    TParagraphs p(reading, chart);
    const char* const ending = "<br><br>\r\n";
    PositionParagraphs(p, chart, 8, 6, PosInt1, PosInt2, ending, "<br><br>");

    // Aspects among the planets, in three groups: conjunctions, the hard
    // and the soft aspects.
    p.n = 1;
    for (int i = 1; i <= 10; ++i)
        for (int j = i + 1; j <= 10; ++j) {
            const int t = grid.typ[i][j];
            const int group = t == 0 ? 0 : t == 1 || t == 2 ? 1 : t == 3 || t == 4 ? 3 : -1;
            if (group < 0) continue;
            const char* word = group == 0 ? "conjunct" : group == 1 ? "opposition or square" : "trine or sextile";
            p.Add("* " + Name(i) + " " + word + " " + Name(j), ColPal[1].clAspect[group], 7, AspInt1, AspInt2,
                  ending);
        }
    if (p.found == 0) error = ReadingFileError("KnowYourKid2", ChildReading.fileName, NoReadingsText);
}

void KnowThyself2(const TAstroChart& chart, const TAspects& grid, std::string& PosInt1, std::string& PosInt2,
                  std::string& AspInt1, std::string& AspInt2, std::string& error) {
    TReading reading;
    if (!OpenReading("KnowThyself2", SelfReading.fileName, reading, PosInt1, error)) return;
    TParagraphs p(reading, chart);
    PositionParagraphs(p, chart, 12, 7, PosInt1, PosInt2, "<br><br>", "<br><br>");

    // Aspects among the planets, the asteroids, the nodes, Fortune, the
    // Vertex and the Ascendant: per aspect up to three words are tried.
    static const char* const words[5][3] = {{"Conjunction", "conj", "conj"},
                                            {"oppos", "opposition", "opp"},
                                            {"square", "square", "square"},
                                            {"trine", "trine", "trine"},
                                            {"sextile", "sextile", "sextile"}};
    struct TFound {
        std::string key;
        int type;
    };
    std::vector<TFound> found;
    for (int i = 1; i <= 21; ++i)
        for (int j = i + 1; j <= 21; ++j) {
            if (i == 11 || i == 20 || j == 11 || j == 20) continue;
            const int t = grid.typ[i][j];
            if (t < 0 || t > 4) continue;
            for (const char* word : words[t]) {
                const std::string key = "* " + Name(i) + " " + word + " " + Name(j);
                if (p.Has(key)) {
                    found.push_back({key, t});
                    break;
                }
            }
        }
    // The first count div 2 + 1 paragraphs go to the first block.
    const int half = int(found.size()) / 2 + 1;
    p.n = 1;
    for (const TFound& f : found) p.Add(f.key, ColPal[1].clAspect[f.type], half + 1, AspInt1, AspInt2, "<br>");
    if (p.found == 0) error = ReadingFileError("KnowThyself2", SelfReading.fileName, NoReadingsText);
}

void KnowYourKid(TAstroChartA& charts, std::string& page, int /*level*/) { NatalReading(charts, page, ChildReading); }

void KnowThyself(TAstroChartA& charts, std::string& page, int /*level*/) { NatalReading(charts, page, SelfReading); }
