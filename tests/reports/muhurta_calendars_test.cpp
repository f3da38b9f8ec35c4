// The Muhurta calendar (MHRT) and the Vedic fertility calendar (VFRT): the
// day cells' periods against swetest in zones east and west of Greenwich,
// the grid, today, the daylight rule, the notes and titles, and the errors.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "calc/calendar.h"
#include "calc/captions.h"
#include "calc/globals.h"
#include "calc/vedic_captions.h"
#include "platform/clock.h"
#include "reports/muhurta_calendar.h"
#include "reports/vedic_fertility.h"
#include "tests/support/clock.h"
#include "tests/support/golden.h"
#include "tests/vedic/vedic_fixture.h"
#include "vedic/panchanga_elements.h"
#include "web/html.h"

namespace {

// A boundary: the moment (UT) at which number `num` begins.
struct TEntry {
    double JD;
    int num;
};
// Computed from one-minute tables of swetest (linear between the minutes):
//   swetest -b26.2.2026 -ut0:00 -p1 -sid1 -fl -head -n30000 -s1m -edir/usr/share/libswe/ephe (and on from
//   -bj2461118.33333333): the sidereal Moon crosses k × 13°20' (nakshatra k + 1 begins) and k × 30° (sign
//   k + 1 begins);
//   swetest -bj<2461097.5 + 12.5 k> -ut -p01 -fl -head -n18000 -s1m -edir/usr/share/libswe/ephe, k = 0..2:
//   Moon − Sun crosses k × 12° (tithi k + 1 begins).
const TEntry kNakshatras[] = {
    {2461098.721553, 7},  {2461099.670267, 8},  {2461100.628109, 9},  {2461101.598394, 10}, {2461102.584519, 11},
    {2461103.589698, 12}, {2461104.616576, 13}, {2461105.666732, 14}, {2461106.740135, 15}, {2461107.834624, 16},
    {2461108.945616, 17}, {2461110.066208, 18}, {2461111.187814, 19}, {2461112.301262, 20}, {2461113.398112, 21},
    {2461114.471796, 22}, {2461115.518319, 23}, {2461116.536415, 24}, {2461117.527267, 25}, {2461118.493987, 26},
    {2461119.441017, 27}, {2461120.373577, 1},  {2461121.297179, 2},  {2461122.217235, 3},  {2461123.138738, 4},
    {2461124.066011, 5},  {2461125.002535, 6},  {2461125.950880, 7},  {2461126.912751, 8},  {2461127.889151, 9},
    {2461128.880636, 10}, {2461129.887592, 11}, {2461130.910451, 12}, {2461131.949781, 13},
};
const TEntry kSigns[] = {
    {2461099.432357, 4},  {2461101.598394, 5}, {2461103.844299, 6}, {2461106.200608, 7}, {2461108.666663, 8},
    {2461111.187814, 9},  {2461113.668908, 10}, {2461116.030899, 11}, {2461118.254343, 12}, {2461120.373577, 1},
    {2461122.447293, 2},  {2461124.532934, 3}, {2461126.670950, 4}, {2461128.880636, 5}, {2461131.168715, 6},
};
const TEntry kTithis[] = {
    {2461098.294408, 11}, {2461099.210636, 12}, {2461100.134526, 13}, {2461101.069245, 14}, {2461102.018161, 15},
    {2461102.984653, 16}, {2461103.971821, 17}, {2461104.982072, 18}, {2461106.016602, 19}, {2461107.074824, 20},
    {2461108.153868, 21}, {2461109.248344, 22}, {2461110.350570, 23}, {2461111.451370, 24}, {2461112.541322, 25},
    {2461113.612121, 26}, {2461114.657654, 27}, {2461115.674549, 28}, {2461116.662159, 29}, {2461117.622161, 30},
    {2461118.557975, 1},  {2461119.474171, 2},  {2461120.375946, 3},  {2461121.268702, 4},  {2461122.157706, 5},
    {2461123.047822, 6},  {2461123.943299, 7},  {2461124.847626, 8},  {2461125.763456, 9},  {2461126.692625, 10},
    {2461127.636283, 11}, {2461128.595104, 12}, {2461129.569537, 13}, {2461130.560036, 14}, {2461131.567182, 15},
    {2461132.591647, 16},
};

// The reference native's sidereal Moon, 296°34.6' (swetest in
// tests/vedic/vedic_page_test.cpp): Dhanishtha (23) in Capricorn (10).
constexpr int kNatalNakshatra = 23, kNatalSign = 10;

// One line of a day cell: its number and the minutes of the local day it
// covers (0..1440).
struct TLine {
    int num = 0, from = 0, to = 0;
};
struct TDay {
    int day = 0;
    std::string markup, attrs, text;
    std::vector<TLine> tara, chandra, naksh, tithi, vishti;
};

int Minutes(const std::string& hhmm) { return std::stoi(hhmm.substr(0, 2)) * 60 + std::stoi(hhmm.substr(3, 2)); }

// "whole day", "10:05 -  14:30", "10:05-14:30", "00:00-...", "...-24:00".
TLine SpanLine(int num, std::string span) {
    if (span == "whole day") return {num, 0, 1440};
    std::erase(span, ' ');
    const std::size_t dash = span.find('-');
    return {num, Minutes(span.substr(0, dash)), Minutes(span.substr(dash + 1))};
}

template <int Lo, int Hi>
int NumberOf(const TCaptionList<Lo, Hi>& names, const std::string& name) {
    for (int n = Lo; n <= Hi; ++n)
        if (name == names[n]) return n;
    ADD_FAILURE() << "no such name: " << name;
    return 0;
}

std::vector<TLine> Lines(const std::string& text, const std::string& pattern, int (*num)(const std::smatch&)) {
    std::vector<TLine> lines;
    const std::regex re(pattern + " (whole day|[0-9: -]+?)<br>");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it)
        lines.push_back(SpanLine(num(*it), (*it)[it->size() - 1]));
    return lines;
}

int NakshatraNum(const std::smatch& m) { return NumberOf(NakshatraNames27[0], m[1]); }

// The day cells of an English page, in order; the cells of other months
// are checked to be empty and left out.
std::vector<TDay> Days(const std::string& page) {
    std::vector<TDay> days;
    const std::string grid = page.substr(page.find("<table class=Treb>"));
    static const std::regex td("<td ([^>]*)>([\\s\\S]*?)</td>");
    static const std::regex head("<b><font size= \\+1>(\\d\\d)</font><br></b>");
    int cell = 0;
    for (auto it = std::sregex_iterator(grid.begin(), grid.end(), td); it != std::sregex_iterator(); ++it) {
        if (cell++ < 7) continue;  // the weekday row
        TDay d;
        d.markup = (*it)[0];
        d.attrs = (*it)[1];
        d.text = (*it)[2];
        std::smatch m;
        if (!std::regex_search(d.text, m, head)) {
            EXPECT_EQ(d.markup, "<td ></td>");
            continue;
        }
        d.day = std::stoi(m[1]);
        d.tara = Lines(d.text, "TB(\\d) (?:<b>)?(\\S+)", [](const std::smatch& c) {
            const int n = NumberOf(NakshatraNames27[0], c[2]);
            EXPECT_EQ(std::stoi(c[1]), (n - kNatalNakshatra + 27) % 27 % 9 + 1) << c[0];
            return n;
        });
        d.chandra = Lines(d.text, "CB(\\d+) (\\S+)", [](const std::smatch& c) {
            const int sign = NumberOf(SignNames[0], c[2]);
            EXPECT_EQ(std::stoi(c[1]), (sign - kNatalSign + 12) % 12 + 1) << c[0];
            return sign;
        });
        d.naksh = Lines(d.text, "N\\.(\\S+)", NakshatraNum);
        d.tithi = Lines(d.text, "Titi (\\d+)", [](const std::smatch& c) { return std::stoi(c[1]); });
        d.vishti = Lines(d.text, "Karana Vishti", [](const std::smatch&) { return 7; });
        days.push_back(d);
    }
    return days;
}

// Lines that cover the local day without gap or overlap.
void ExpectTiling(const std::vector<TLine>& lines, int day, const char* what) {
    ASSERT_FALSE(lines.empty()) << what << " on day " << day;
    EXPECT_EQ(lines.front().from, 0) << what << " on day " << day;
    for (std::size_t i = 1; i < lines.size(); ++i) EXPECT_EQ(lines[i].from, lines[i - 1].to) << what << day;
    EXPECT_EQ(lines.back().to, 1440) << what << " on day " << day;
}

// Whether a moment (UT) is shown as minute m of the local day from D0 (a
// local midnight as a Julian day): within a minute of the written minute.
bool ShownAt(double JD, double z, double D0, int m) {
    const double local = (JD + z - D0) * 1440;
    return local > m - 0.2 && local < m + 1.2;
}

// Whether an entry into `num` is shown at minute m.
template <std::size_t N>
bool EntryAt(const TEntry (&refs)[N], int num, double z, double D0, int m) {
    for (const TEntry& r : refs)
        if (r.num == num && ShownAt(r.JD, z, D0, m)) return true;
    return false;
}

// Every inner start is an entry into the line's number, every inner end an
// entry into the next number (after `cycle` comes 1).
template <std::size_t N>
void ExpectBoundaries(const std::vector<TLine>& lines, const TEntry (&refs)[N], int cycle, double z, double D0,
                      const char* what) {
    for (const TLine& l : lines) {
        EXPECT_TRUE(l.from == 0 || EntryAt(refs, l.num, z, D0, l.from)) << what << " " << l.num << " at " << l.from;
        EXPECT_TRUE(l.to == 1440 || EntryAt(refs, l.num % cycle + 1, z, D0, l.to))
            << what << " " << l.num << " to " << l.to;
    }
}

// The span [start, end] (UT) of every tithi found in the reference.
struct TSpan {
    double start, end;
    int num;
};
std::vector<TSpan> TithiSpans() {
    std::vector<TSpan> spans;
    for (std::size_t i = 0; i + 1 < std::size(kTithis); ++i)
        spans.push_back({kTithis[i].JD, kTithis[i + 1].JD, kTithis[i].num});
    return spans;
}
// Vishti, the seventh movable karana, by the karana rule: the second half
// of tithis 4, 11, 18 and 25, the first half of tithis 8, 15, 22 and 29.
std::vector<TSpan> VishtiSpans() {
    std::vector<TSpan> spans;
    for (const TSpan& t : TithiSpans()) {
        const double mid = (t.start + t.end) / 2;
        if (t.num % 7 == 4) spans.push_back({mid, t.end, 7});
        if (t.num % 7 == 1 && t.num > 1) spans.push_back({t.start, mid, 7});
    }
    return spans;
}

// Each span of the reference that touches the local day is listed, clipped
// to the day, and nothing else.
void ExpectSpans(const std::vector<TLine>& lines, const std::vector<TSpan>& spans, double z, double D0,
                 const char* what) {
    std::size_t shown = 0;
    for (const TSpan& s : spans) {
        const double a = s.start + z, b = s.end + z;
        if (b <= D0 || a >= D0 + 1) continue;
        bool found = false;
        for (const TLine& l : lines)
            found = found || (l.num == s.num && (a < D0 ? l.from == 0 : ShownAt(s.start, z, D0, l.from)) &&
                              (b > D0 + 1 ? l.to == 1440 : ShownAt(s.end, z, D0, l.to)));
        EXPECT_TRUE(found) << what << " " << s.num << " from " << FormatJD("dd hh:mm", 0, false, a);
        ++shown;
    }
    EXPECT_EQ(lines.size(), shown) << what;
}

}  // namespace

class MuhurtaCalendars : public ::testing::Test {
protected:
    TServerZone zone{"UTC"};
    TFreshGlobals globals;
    TPinnedClock clock{UnixUT(2026, 3, 10, 12, 0)};
    TAstroChartA charts;

    void SetUp() override {
        vedicfixture::DefaultSettings();
        CGIConfig.ScrWid = 1024;
        charts = vedicfixture::RequestCharts();
        Residence("Delhi", 28.61, 77.21, 5.5);
    }
    // The residence of the request at the present moment, as the
    // dispatcher gives it.
    void Residence(const char* place, double lat, double lon, double zon) {
        charts[1].place = place;
        charts[1].lat = lat;
        charts[1].lon = lon;
        charts[1].zon = zon;
        charts[1].dst = 0;
        CGIConfig.JDNowUT = NowJulianDayUT();
        CGIConfig.cli_zon = zon;
        charts[1].JD = CGIConfig.JDNowUT;
    }
    std::string Muhurta() {
        CGIConfig.RepNum = 84;
        std::string content;
        MuhurtaCalendar(charts, content);
        return content;
    }
    std::string Fertility() {
        CGIConfig.RepNum = 85;
        std::string content;
        VedicFertilityCGI(charts, 1, 0, content);
        return content;
    }
};

TEST_F(MuhurtaCalendars, PeriodsOfEveryLocalDayAgreeWithSwetest) {
    // East and west of Greenwich, and zone +13 with its southern daylight
    // saving: 14 hours ahead.
    const struct {
        const char* place;
        double lat, lon, zon, z;
    } places[] = {
        {"Delhi", 28.61, 77.21, 5.5, 5.5}, {"New York", 40.71, -74.01, -5, -5}, {"Nuku'alofa", -21.14, -175.2, 13, 14}};
    for (const auto& p : places) {
        SCOPED_TRACE(p.place);
        for (const bool fertility : {false, true}) {
            SCOPED_TRACE(fertility ? "VFRT" : "MHRT");
            charts = vedicfixture::RequestCharts();
            Residence(p.place, p.lat, p.lon, p.zon);
            const std::vector<TDay> days = Days(fertility ? Fertility() : Muhurta());
            ASSERT_EQ(days.size(), 31u);
            const double z = p.z / 24;
            for (const TDay& d : days) {
                ASSERT_EQ(d.day, &d - &days[0] + 1);
                const double D0 = JulDay(d.day, 3, 2026, 0);
                ExpectTiling(d.tara, d.day, "Tara bala");
                ExpectTiling(d.chandra, d.day, "Chandra bala");
                ExpectBoundaries(d.tara, kNakshatras, 27, z, D0, "nakshatra");
                ExpectBoundaries(d.chandra, kSigns, 12, z, D0, "sign");
                if (!fertility) continue;
                // The nakshatra spans are the Tara bala periods; the tithis
                // shown are 4, 6, 9 and 14 only.
                ASSERT_EQ(d.naksh.size(), d.tara.size());
                for (std::size_t i = 0; i < d.naksh.size(); ++i) {
                    EXPECT_EQ(d.naksh[i].num, d.tara[i].num);
                    EXPECT_EQ(d.naksh[i].from, d.tara[i].from);
                    EXPECT_EQ(d.naksh[i].to, d.tara[i].to);
                }
                std::vector<TSpan> shownTithis;
                for (const TSpan& t : TithiSpans())
                    if (t.num == 4 || t.num == 6 || t.num == 9 || t.num == 14) shownTithis.push_back(t);
                ExpectSpans(d.tithi, shownTithis, z, D0, "tithi");
                ExpectSpans(d.vishti, VishtiSpans(), z, D0, "Vishti");
            }
        }
    }
}

TEST_F(MuhurtaCalendars, OneDayCellOfEachCalendar) {
    std::vector<TDay> days = Days(Muhurta());
    ASSERT_EQ(days.size(), 31u);
    ExpectGolden("mhrt_day_cell_en.html", days[9].markup);
    charts = vedicfixture::RequestCharts();
    Residence("Delhi", 28.61, 77.21, 5.5);
    Language = 1;
    const std::string page = Fertility();
    static const std::regex td("<td  align=right><b><font size= \\+1>10</font>[\\s\\S]*?</td>");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(page, m, td));
    ExpectGolden("vfrt_day_cell_ru.html", m[0]);
}

TEST_F(MuhurtaCalendars, HeadersNotesAndZone) {
    const struct {
        bool fertility;
        Byte lang;
        std::vector<std::string> pieces;  // in this order
    } cases[] = {
        {false, 0,
         {"<br><table  class= RespTable>", "Muhurta. <b>Test Person, March 2026</b>",
          "</table>\r\n\r\n<br>Ваша Луна рождения находится в 26°35  Capricorn звездного (индийского) Зодиака в "
          "накшатре Dhanishta (#23), использована Ayan. Lahiri, 23°",
          "<table class=Treb>\r\n<tr align= center><td width= 142 bgcolor=\"#EAEAFF\"><FONT COLOR= \"#000080\">"
          "<b>Monday</b>"}},
        {false, 1,
         {"Мухурта. Персональный календарь. <b>Test Person, март 2026</b>",
          "<br>Ваша Луна рождения находится в 26°35  Козерога звездного (индийского) Зодиака в накшатре Даништа "
          "(#23), использована Аян. Лахири, 23°"}},
        {true, 0,
         {"1. Vedic Fertility Report. <b>Test Person, March 2026</b>", "Click to correct the birth data",
          "</table>\r\n\r\n<br>Your birth Moon is located in 26°35  Capricorn of sidereal (Hindu) zodiac in  #23 "
          "nakshatra (Dhanishta), Ayan. Lahiri, 23°",
          "<table class=Treb>\r\n<tr align= center><td  bgcolor=\"#EAEAFF\"><FONT COLOR= \"#000080\"><b>Monday</b>",
          "</table>\r\n\r\nTZ= <b>+05:30</b>, DST= <b> 00:00</b>"}},
        {true, 1,
         {"1. Vedic Fertility Report. <b>Test Person, март 2026</b>",
          "<br>Ваша Луна рождения находится в 26°35  Козерога звездного (индийского) Зодиака в накшатре «Даништа» "
          "(#23), использована Аян. Лахири, 23°"}},
    };
    for (const auto& c : cases) {
        charts = vedicfixture::RequestCharts();
        Residence("Delhi", 28.61, 77.21, 5.5);
        Language = c.lang;
        const std::string page = c.fertility ? Fertility() : Muhurta();
        std::size_t at = 0;
        for (const std::string& piece : c.pieces) {
            const std::size_t p = page.find(piece, at);
            ASSERT_NE(p, std::string::npos) << piece << "\n" << page.substr(0, 3000);
            at = p + piece.size();
        }
        EXPECT_EQ(page.ends_with("</table>\r\n\r\n"), !c.fertility);  // no error text
        EXPECT_EQ(page.find("<#"), std::string::npos);
    }
}

TEST_F(MuhurtaCalendars, TodayIsTheClientsDayWhateverTheServersZone) {
    // 20:00 UT on the 10th: the 11th on the server's clock in Tokyo, still
    // the 10th in New York.
    TServerZone tokyo("Asia/Tokyo");
    TPinnedClock late(UnixUT(2026, 3, 10, 20, 0));
    Residence("New York", 40.71, -74.01, -5);
    const std::string mhrt = Muhurta();
    EXPECT_EQ(Count(mhrt, " bgcolor= #FFFFFF "), 1);
    EXPECT_NE(mhrt.find("<td  bgcolor= #FFFFFF ><b><font size= +1>10</font>"), std::string::npos);
    charts = vedicfixture::RequestCharts();
    Residence("New York", 40.71, -74.01, -5);
    EXPECT_EQ(Fertility().find("#FFFFFF"), std::string::npos);
}

TEST_F(MuhurtaCalendars, DaylightRuleOfTheShownMonth) {
    const struct {
        double lat;
        int month, dst;
    } cases[] = {{50, 7, 1}, {-30, 7, 0}, {50, 1, 0}, {-30, 1, 1}};
    for (const auto& c : cases) {
        charts = vedicfixture::RequestCharts();
        Residence("Somewhere", c.lat, 10, 1);
        charts[1].JD = CGIConfig.JDNowUT = JulDay(15, c.month, 2026, 12);
        const std::vector<TDay> days = Days(Muhurta());
        EXPECT_EQ(charts[1].dst, c.dst) << c.lat << " " << c.month;
        // The Moon's first change of nakshatra after the 14th, shown in the
        // zone +1 and the saving.
        ASSERT_EQ(days.size(), 31u);
        const TDay* d = &days[14];
        if (d->tara.size() < 2) ++d;
        ASSERT_GE(d->tara.size(), 2u);
        TNakshA naksh;
        std::string err;
        TAyanamsa lahiri;
        lahiri.typ = 3;
        IngMoonNaksh(lahiri, naksh, err, JulDay(15, c.month, 2026, 0));
        const double D0 = JulDay(d->day, c.month, 2026, 0), z = (1.0 + c.dst) / 24;
        bool found = false;
        for (const TNaksh& n : naksh)
            found = found || (n.num == d->tara[0].num && ShownAt(n.EJD, z, D0, d->tara[0].to));
        EXPECT_TRUE(found) << c.lat << " " << c.month;
    }
}

TEST_F(MuhurtaCalendars, FebruaryThatStartsOnAMonday) {
    // 1 February 2027 is a Monday: four weeks of days.
    TPinnedClock february(UnixUT(2027, 2, 10, 12, 0));
    Residence("Delhi", 28.61, 77.21, 5.5);
    const std::string mhrt = Muhurta();
    EXPECT_EQ(Count(mhrt, "<tr valign= top>"), 6);
    EXPECT_EQ(Days(mhrt).size(), 28u);
    const std::string emptyRow = "<tr valign= top>" + std::string("<td ></td>\r\n") + "<td ></td>\r\n<td ></td>\r\n"
                                 "<td ></td>\r\n<td ></td>\r\n<td ></td>\r\n<td ></td>\r\n</tr>\r\n";
    EXPECT_NE(mhrt.find("<b>Sunday</b></FONT></td>\r\n</tr>\r\n<tr valign= top><td ><b><font size= +1>01</font>"),
              std::string::npos);
    EXPECT_NE(mhrt.find(emptyRow + emptyRow + "</table>"), std::string::npos);
    charts = vedicfixture::RequestCharts();
    Residence("Delhi", 28.61, 77.21, 5.5);
    const std::string vfrt = Fertility();
    EXPECT_EQ(Count(vfrt, "<tr valign= top>"), 4);
    EXPECT_EQ(Days(vfrt).size(), 28u);
}

TEST_F(MuhurtaCalendars, ErrorsOfThePreparationAreTheWholeContent) {
    TAstroChartA none;
    std::string content;
    // Highlighted and escaped, as every failed chart calculation is shown.
    const std::string noCharts = Highlight("InitVedicCGISettings() error. Length(ch)&lt; 1");
    MuhurtaCalendar(none, content);
    EXPECT_EQ(content, noCharts);
    VedicFertilityCGI(none, 1, 0, content);
    EXPECT_EQ(content, noCharts);
    // A birth the ephemeris cannot take: its message, and no calendar drawn
    // from an uncalculated Moon.
    for (const bool fertility : {false, true}) {
        charts = vedicfixture::RequestCharts();
        Residence("Delhi", 28.61, 77.21, 5.5);
        charts[0].JD = JulDay(1, 1, 99999, 0);
        content = fertility ? Fertility() : Muhurta();
        EXPECT_NE(content.find("outside Moshier planet range"), std::string::npos) << content;
        EXPECT_EQ(content.find("<table"), std::string::npos) << content;
    }
}
