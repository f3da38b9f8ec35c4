// The Wedding day calendar (WEDC): the day rating, the Moon at local noon,
// phases on their local days, void-of-course lines, the aspect pictures, and
// whole months in both languages with the server's clock pinned.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "calc/angles.h"
#include "calc/calendar.h"
#include "calc/globals.h"
#include "calc/swelib.h"
#include "calc/zodiac.h"
#include "platform/errors.h"
#include "platform/numconv.h"
#include "reports/wedding_calendar.h"
#include "web/html.h"
#include "tests/support/clock.h"
#include "tests/support/ephemeris.h"
#include "tests/support/globals.h"
#include "tests/support/golden.h"
#include "tests/support/persons.h"
#include "tests/support/real_entry.h"

namespace {

// The day cells of a month's grid: the table after the header, without its
// weekday row.
struct TDayCell {
    std::string attrs, text;
    int day = 0;  // 0 for a cell of another month
};
std::vector<TDayCell> DayCells(const std::string& month) {
    const std::size_t table = month.find("<table class= Treb>");
    EXPECT_NE(table, std::string::npos) << month;
    const std::string grid = month.substr(table == std::string::npos ? 0 : table);
    static const std::regex td("<td ([^>]*)>([\\s\\S]*?)</td>"), day("<font size= \\+1>(\\d+)</font>");
    std::vector<TDayCell> cells;
    for (auto it = std::sregex_iterator(grid.begin(), grid.end(), td); it != std::sregex_iterator(); ++it) {
        TDayCell c{(*it)[1].str(), (*it)[2].str()};
        std::smatch m;
        if (std::regex_search(c.text, m, day)) c.day = std::stoi(m[1]);
        cells.push_back(c);
    }
    EXPECT_EQ(cells.size(), 49u);
    if (cells.size() > 7) cells.erase(cells.begin(), cells.begin() + 7);
    return cells;
}

class WeddingTest : public ::testing::Test {
protected:
    TServerZone zone{"UTC"};
    TFreshGlobals globals;
    TPinnedClock clock{UnixUT(2026, 9, 10, 12, 0)};
    TAstroChartA charts;

    void SetUp() override {
        SetEphePath(kEphe);
        OutputFormat = 1;
        Language = 0;
        CGIConfig.RepNum = 54;
        CGIConfig.ScrWid = 1024;
        CGIConfig.P.PathInfo = "/site";
        // The orb rows of the demo site's config.ini.
        CGIConfig.AspOrbs.SetLength(3);
        for (int row = 0; row < 3; ++row) {
            CGIConfig.AspOrbs[row] = TDoubleDynArray(24);
            for (std::size_t k = 0; k < 24; ++k) CGIConfig.AspOrbs[row][k] = row < 2 ? 5 : 1;
        }
        // A colour of its own for every sign.
        for (int s = 0; s < 12; ++s) ColPal[1].clZodi[s] = 0x0F0000 + 0x1100 * (s + 1);
        charts.assign(2, NewChart(1));
        // Born 14 June 1990 10:30 in Moscow, zone +3 with an hour of saving.
        TAstroChart& native = charts[0];
        native.year = 1990;
        native.month = 6;
        native.day = 14;
        native.hour = 10;
        native.mnt = 30;
        PutInMoscow(native, "Anna <b>", JulDayHMS(14, 6, 1990, 10, 30, 0) - 4.0 / 24, 1, 2);
        charts[1].name = native.name;
        charts[1].place = "Moscow";
        charts[1].lat = 55.75;
        charts[1].lon = 37.62;
        SetZone(3);
    }
    // The residence's zone, which the dispatcher hands on as the client's.
    void SetZone(double zone) {
        charts[1].zon = zone;
        CGIConfig.cli_zon = zone;
    }
    std::string Month(int year, int month) {
        std::string res;
        CalcWeddingCalendar(charts, 1, true, JDToDateTime(JulDay(1, month, year, 12)), res);
        return res;
    }
};

// The Moon at 09:00 UT, local noon in zone +3, 1 to 31 August 2026:
// swetest -b1.8.2026 -ut9:00 -p1 -fPZ -head -n31 -s1 -edir/usr/share/libswe/ephe
// (the issue's per-day command, -b<d.m.y> -ut9:00 -p1 -fPZ -head, for the 31 days).
const char* const kMoonAug2026[31] = {
    "10 pi 54'42.4956", "23 pi 43' 9.1771", " 6 ar 45'47.5897", "20 ar  4' 8.1637", " 3 ta 39'26.5216",
    "17 ta 32'22.2016", " 1 ge 42'32.4013", "16 ge  8' 6.4736", " 0 cn 45'29.7311", "15 cn 29'25.6617",
    " 0 le 13'21.8769", "14 le 50'17.1278", "29 le 13'38.1275", "13 vi 18'10.8992", "27 vi  0'34.3330",
    "10 li 19'31.3391", "23 li 15'40.5199", " 5 sc 51'15.4566", "18 sc  9'38.9698", " 0 sa 14'57.7270",
    "12 sa 11'40.0365", "24 sa  4'17.6662", " 5 cp 57'11.3735", "17 cp 54'19.4439", "29 cp 59' 8.6362",
    "12 aq 14'27.2824", "24 aq 42'20.6766", " 7 pi 24' 9.1485", "20 pi 20'29.2250", " 3 ar 31'17.9101",
    "16 ar 55'59.5107",
};
// The Sun at the same moments:
// swetest -b1.8.2026 -ut9:00 -p0 -fl -head -n31 -s1 -edir/usr/share/libswe/ephe
const double kSunAug2026[31] = {
    129.1476491, 130.1041692, 131.0609837, 132.0181196, 132.9756017, 133.9334500, 134.8916774, 135.8502876,
    136.8092746, 137.7686239, 138.7283159, 139.6883313, 140.6486545, 141.6092761, 142.5701926, 143.5314040,
    144.4929127, 145.4547219, 146.4168355, 147.3792578, 148.3419941, 149.3050505, 150.2684342, 151.2321539,
    152.1962204, 153.1606472, 154.1254511, 155.0906529, 156.0562771, 157.0223514, 157.9889055,
};
// The native's bodies that the day's Moon is read against:
// swetest -b14.6.1990 -ut6:30 -p034567 -fPl -head -edir/usr/share/libswe/ephe
const std::map<std::string, double> kNative = {{"Sun", 82.9554961},  {"Ven", 47.3328097}, {"Mar", 10.1567645},
                                               {"Jup", 105.6236241}, {"Sat", 294.1032295}, {"Ura", 278.2128691}};

struct TZodiacal {
    int sign;  // 1..12
    int deg, min;
    double sec;
    double Lon() const { return (sign - 1) * 30 + deg + min / 60.0 + sec / 3600; }
};
TZodiacal ParseZ(const std::string& z) {
    static const char* const abbr[12] = {"ar", "ta", "ge", "cn", "le", "vi", "li", "sc", "sa", "cp", "aq", "pi"};
    static const std::regex re(" *(\\d+) (\\w\\w) *(\\d+)' *([\\d.]+)");
    std::smatch m;
    EXPECT_TRUE(std::regex_match(z, m, re)) << z;
    TZodiacal out{};
    for (int s = 0; s < 12; ++s)
        if (m[2] == abbr[s]) out.sign = s + 1;
    out.deg = std::stoi(m[1]);
    out.min = std::stoi(m[3]);
    out.sec = std::stod(m[4]);
    return out;
}

// Moon phases (UT) as the minute the Moon's elongation from the Sun passes
// a multiple of 45 degrees (phase = multiple), interpolated from 10-minute
// steps of
// swetest -b1.3.2025 -ut0:00 -p01 -fl -head -n17137 -s10m -edir/usr/share/libswe/ephe
// and the same from 28.7.2026.
struct TPhaseRef {
    int y, m, d, hh, mi, ss, phase;
    double JD() const { return JulDayHMS(d, m, y, hh, mi, ss); }
};
const TPhaseRef kPhases[] = {
    {2025, 3, 29, 10, 57, 50, 0}, {2025, 4, 1, 15, 48, 8, 1},   {2025, 4, 5, 2, 14, 41, 2},
    {2025, 4, 8, 22, 6, 36, 3},   {2025, 4, 13, 0, 22, 15, 4},  {2025, 4, 17, 3, 24, 9, 5},
    {2025, 4, 21, 1, 35, 34, 6},  {2025, 4, 24, 14, 24, 2, 7},  {2025, 4, 27, 19, 31, 9, 0},
    {2025, 5, 1, 0, 32, 49, 1},   {2025, 5, 4, 13, 51, 45, 2},  {2026, 7, 14, 9, 43, 37, 0},
    {2026, 8, 12, 17, 36, 45, 0}, {2026, 8, 28, 4, 18, 32, 4},  {2026, 8, 31, 20, 31, 44, 5},
    {2026, 9, 4, 7, 51, 14, 6},   {2026, 9, 7, 16, 58, 48, 7},  {2026, 9, 11, 3, 27, 0, 0},
    {2026, 9, 14, 20, 1, 46, 1},  {2026, 9, 18, 20, 43, 47, 2}, {2026, 9, 22, 22, 34, 7, 3},
    {2026, 9, 26, 16, 49, 2, 4},  {2026, 9, 30, 4, 0, 17, 5},   {2026, 10, 3, 13, 25, 3, 6},
};

}  // namespace

// The rating from the Moon's sign and degree, the lunar-day correction, the
// colour and the notes, for the worked cases.
TEST_F(WeddingTest, RatingColourAndNotes) {
    struct {
        const char* what;
        int sign;
        double deg, age;
        int rating, corrected;
        const char* colour;
        const char* note;
    } cases[] = {
        {"Sagittarius, lunar day 6", 9, 12, 5.2, 5, 5, "#F0F0F0", ""},
        {"Sagittarius, lunar day 10", 9, 12, 9.6, 5, 2, "#E0FFE0", ""},
        {"Sagittarius, lunar day 9", 9, 12, 8.3, 5, 1, "#FFF4F8", ""},
        {"Cancer", 4, 3, 1.5, 3, 3, "#FAFAB0", "to widow only"},
        {"Cancer, lunar day 14", 4, 3, 13.4, 3, 1, "#FFF4F8", "to widow only"},
        {"Libra at 14°30'", 7, 14.5, 1.5, 4, 4, "#FFFFFF", "to virgin only"},
        {"Libra at 15°00'", 7, 15, 1.5, 3, 3, "#FAFAB0", "to widow only"},
        {"Leo", 5, 20, 1.5, 1, 1, "#FFF4F8", "danger of cheat and betray"},
        {"Aquarius", 11, 20, 1.5, 1, 1, "#FFF4F8", "for open marriage only"},
        {"Taurus at 18.9", 2, 18.9, 1.5, 2, 2, "#E0FFE0", ""},
        {"Taurus at 19", 2, 19, 1.5, 1, 1, "#FFF4F8", ""},
        {"Capricorn at 9.9", 10, 9.9, 1.5, 2, 2, "#E0FFE0", ""},
        {"Capricorn at 10", 10, 10, 1.5, 3, 3, "#FAFAB0", "to widow only"},
        {"Scorpio at 15", 8, 15, 1.5, 1, 1, "#FFF4F8", ""},
        {"age 0 is lunar day 0", 9, 12, 0, 5, 5, "#F0F0F0", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WedSignRating(c.sign, c.deg), c.rating) << c.what;
        EXPECT_EQ(WedLunarDayRating(c.rating, c.age), c.corrected) << c.what;
        EXPECT_STREQ(WedRatingColors[c.corrected], c.colour) << c.what;
        const std::string text = WedMoonText(c.sign, c.deg, c.age);
        if (*c.note) EXPECT_NE(text.find(c.note), std::string::npos) << c.what << ": " << text;
        else EXPECT_EQ(text.find("<br><font size=-2>"), std::string::npos) << c.what << ": " << text;
    }
    EXPECT_EQ(WedLunarDay(0), 0);
    EXPECT_EQ(WedLunarDay(13.01), 14);

    // The whole text of a Libra Moon, and the Leo note in Russian.
    EXPECT_EQ(WedMoonText(7, 14.5, 5.2),
              " <b><FONT COLOR= \"#" + TColorToHex(ColPal[1].clZodi[6]) +
                  "\">Libra</FONT></b> <BR>14°30' <font size=-2 color=navy>( 5.20)</font><font size=-2>"
                  "<br><font size=-2>to virgin only<br>");
    Language = 1;
    EXPECT_EQ(WedMoonText(5, 20, 21.456),
              " <b><FONT COLOR= \"#" + TColorToHex(ColPal[1].clZodi[4]) +
                  "\">Лев</FONT></b> <BR>20°00' <font size=-2 color=navy>(21.46)</font><font size=-2>"
                  " принесет обман и измену</font>");
}

// August 2026 in zone +3 begins on a Saturday and fills six rows. Each day
// shows the Moon at local noon as swetest gives it, its age, and the colour
// of its rating; the days of July and September are empty.
TEST_F(WeddingTest, MoonAtLocalNoonOfEveryDay) {
    const std::vector<TDayCell> cells = DayCells(Month(2026, 8));
    ASSERT_EQ(cells.size(), 42u);
    static const std::regex moon("<b><FONT COLOR= \"#[0-9A-F]{6}\">(\\w+)</FONT></b> <BR>(\\d\\d°\\d\\d') "
                                 "<font size=-2 color=navy>\\(([ \\d.]{5})\\)</font>");
    static const char* const signs[13] = {"",      "Aries", "Taurus",  "Gemini",      "Cancer",    "Leo",    "Virgo",
                                          "Libra", "Scorpio", "Sagittarius", "Capricorn", "Aquarius", "Pisces"};
    const double lastNewMoon[2] = {kPhases[11].JD(), kPhases[12].JD()};
    for (int i = 0; i < 42; ++i) {
        const TDayCell& c = cells[i];
        const int day = i - 4;  // the Saturday of the first row is the 1st
        if (day < 1 || day > 31) {
            EXPECT_EQ(c.attrs, "ALIGN= left VALIGN= top") << i;
            EXPECT_EQ(c.text, "") << i;
            continue;
        }
        EXPECT_EQ(c.day, day) << c.text;
        std::smatch m;
        ASSERT_TRUE(std::regex_search(c.text, m, moon)) << c.text;
        const TZodiacal z = ParseZ(kMoonAug2026[day - 1]);
        const double deg = z.deg + z.min / 60.0 + z.sec / 3600;
        char dms[16];
        std::snprintf(dms, sizeof dms, "%.2d°%.2d'", static_cast<int>(Round(deg * 60)) / 60,
                      static_cast<int>(Round(deg * 60)) % 60);
        EXPECT_EQ(m[1], signs[z.sign]) << day;
        EXPECT_EQ(m[2], dms) << day;
        // The age is the elongation from the Sun in mean lunar days; it
        // departs from the time since the last new Moon by up to 0.75 day.
        const double age = std::stod(m[3]);
        EXPECT_NEAR(age, Norm360(z.Lon() - kSunAug2026[day - 1]) / 360 * 29.530589, 0.01) << day;
        const double noon = JulDayHMS(day, 8, 2026, 9, 0, 0);
        EXPECT_NEAR(age, noon - lastNewMoon[noon > lastNewMoon[1] ? 1 : 0], 0.75) << day;
        const int rating = WedLunarDayRating(WedSignRating(z.sign, deg), age);
        EXPECT_EQ(c.attrs, std::string("ALIGN= left VALIGN= top BGCOLOR= ") + WedRatingColors[rating]) << day;
        EXPECT_EQ(c.text.find("<FONT COLOR= \"#FF0000\"><font size= +1>") != std::string::npos, i % 7 == 6)
            << "Sundays red: " << day;
    }
}

// Each phase stands in the cell of its local day, the 1st and the last day
// included, whichever UT month it belongs to: in zone -5 the waxing
// crescent of 00:32 UT on 1 May 2025 is on 30 April; in zone +10 the waning
// gibbous of 20:31 UT on 31 August 2026 is on 1 September.
TEST_F(WeddingTest, PhasesOnTheirLocalDays) {
    for (const double zone : {-5.0, 10.0}) {
        SetZone(zone);
        for (const auto& [year, month] : {std::pair{2025, 4}, std::pair{2026, 9}}) {
            std::map<int, std::vector<int>> expected, shown;
            for (const TPhaseRef& p : kPhases) {
                const double local = p.JD() + zone / 24;
                if (YearOfJD(local) == year && MonthOfJD(local) == month)
                    expected[DayOfJD(local)].push_back(p.phase);
            }
            static const std::regex phase("<BR><img src=\"/site/rpics/moon(\\d)\\.gif\">&nbsp");
            for (const TDayCell& c : DayCells(Month(year, month)))
                for (auto it = std::sregex_iterator(c.text.begin(), c.text.end(), phase); it != std::sregex_iterator();
                     ++it)
                    shown[c.day].push_back(std::stoi((*it)[1]));
            EXPECT_EQ(shown, expected) << year << "-" << month << " zone " << zone;
        }
    }
}

// A void-of-course period from a Sunday to the Monday of the next week row:
// 13 September 2026 17:26 to 14 September 09:43 in zone +3 (the ingress
// into Libra at 06:43:52 UT: swetest -b14.9.2026 -ut6:42 -p1 -fTl -head -n3
// -s1m). The Sunday shows its start, the Monday opens with its end.
TEST_F(WeddingTest, VoidOfCourseCarriedIntoTheNextWeekRow) {
    const std::vector<TDayCell> cells = DayCells(Month(2026, 9));
    // 1 September 2026 is a Tuesday: the 13th ends the second row.
    ASSERT_EQ(cells[13].day, 13);
    ASSERT_EQ(cells[14].day, 14);
    const std::string label = "<font size =-2 color=red> VOC Moon</font><font size =-2><BR>";
    const std::string& sunday = cells[13].text;
    EXPECT_NE(sunday.find(label + "17:26->"), std::string::npos) << sunday;
    const std::string& monday = cells[14].text;
    EXPECT_NE(monday.find(label), std::string::npos) << monday;
    EXPECT_EQ(monday.find(label), monday.find(label + "<-09:43</font>")) << monday;
    // Periods within one day show both times; none runs into October.
    int within = 0;
    for (const TDayCell& c : cells) {
        static const std::regex day(label + "\\d\\d:\\d\\d - \\d\\d:\\d\\d</font>");
        within += std::regex_search(c.text, day);
    }
    EXPECT_GT(within, 5);
    EXPECT_EQ(cells[30].day, 30);
    EXPECT_EQ(cells[31].text, "");
}

// Every day a period overlaps shows it, clipped to the day, at Greenwich:
// 9 December 2026 21:06 to 10 December 03:08, 10 December 19:12 to
// 12 December 16:05 (the Moon square Saturn at 19:12:14, the ingress into
// Aquarius at 16:05:37:
//   swetest -b10.12.2026 -ut19:10 -p16 -fTPl -head -n4 -s1m -edir/usr/share/libswe/ephe
//   swetest -b12.12.2026 -ut16:03 -p1 -fTl -head -n4 -s1m -edir/usr/share/libswe/ephe),
// and the first of a month inside a period that began in the month before:
// 31 January 2026 21:51 to 1 February 00:08 (swetest -b1.2.2026 -ut0:07 -p1
// -fTl -head -n3 -s1m: 120 degrees at 00:08:56).
TEST_F(WeddingTest, VoidOfCourseOnEveryDayItOverlaps) {
    SetZone(0);
    const std::string label = "<font size =-2 color=red> VOC Moon</font><font size =-2><BR>";
    const auto lines = [&](const TDayCell& c) {
        std::vector<std::string> found;
        for (std::size_t at = c.text.find(label); at != std::string::npos; at = c.text.find(label, at + 1)) {
            const std::size_t from = at + label.size();
            // Up to the next line or the aspect pictures.
            const std::size_t end = std::min(c.text.find(label, from), c.text.find("<font size= 1>", from));
            found.push_back(c.text.substr(from, end - from));
        }
        return found;
    };
    std::map<int, std::vector<std::string>> december;
    for (const TDayCell& c : DayCells(Month(2026, 12)))
        if (c.day >= 9 && c.day <= 13) december[c.day] = lines(c);
    const std::map<int, std::vector<std::string>> expected = {
        {9, {"21:06->"}}, {10, {"<-03:08</font>", "19:12->"}}, {11, {"<-->"}}, {12, {"<-16:05</font>"}}, {13, {}}};
    EXPECT_EQ(december, expected);
    const std::vector<TDayCell> february = DayCells(Month(2026, 2));
    // 1 February 2026 is a Sunday: the last cell of the first row.
    ASSERT_EQ(february[6].day, 1);
    EXPECT_EQ(lines(february[6]), std::vector<std::string>{"<-00:08</font>"});
}

// Days far from Greenwich keep their own dates. In zone -8 the void Moon of
// 30 April 2025 19:48 to 23:22 (its ingress at 07:22 UT on 1 May) is not
// shown on 30 May. In zone +14 local noon is 22:00 UT of the day before,
// yet every cell carries its own local date and that day's noon Moon:
// swetest -b31.7.2026 -ut22:00 -p1 -fPZ -head gives 5 pi 6'49.6830 for
// 1 August, swetest -b30.8.2026 -ut22:00 -p1 -fPZ -head 10 ar 45'30.4248
// for the 31st.
TEST_F(WeddingTest, FarZonesKeepTheirOwnDates) {
    SetZone(-8);
    for (const TDayCell& c : DayCells(Month(2025, 5)))
        EXPECT_EQ(c.text.find("19:48 - 23:22"), std::string::npos) << c.text;
    SetZone(14);
    const std::vector<TDayCell> cells = DayCells(Month(2026, 8));
    for (int i = 0; i < 42; ++i) EXPECT_EQ(cells[i].day, i >= 5 && i <= 35 ? i - 4 : 0) << i;
    EXPECT_NE(cells[5].text.find("Pisces</FONT></b> <BR>05°07'"), std::string::npos) << cells[5].text;
    EXPECT_NE(cells[35].text.find("Aries</FONT></b> <BR>10°46'"), std::string::npos) << cells[35].text;
}

// The days with a stop or a run picture are those whose Moon at local noon
// (swetest) lies within the orb of 1 degree ("AspOrbs2") of a hard aspect to
// the native's Sun, Mars, Saturn or Uranus, or of a trine to Venus or
// Jupiter. The nearest of these to an orb's edge is 0.12 degree away.
TEST_F(WeddingTest, AspectPicturesOfTheDaysMoon) {
    std::map<int, std::vector<std::string>> expected, shown;
    for (int day = 1; day <= 31; ++day) {
        const double moon = ParseZ(kMoonAug2026[day - 1]).Lon();
        for (const char* body : {"Sun", "Ven", "Mar", "Jup", "Sat", "Ura"}) {
            const bool trines = std::string(body) == "Ven" || std::string(body) == "Jup";
            const double sep = AngularDistance(moon, kNative.at(body));
            static const std::pair<double, const char*> hard[3] = {{0, "Cnj"}, {180, "Opp"}, {90, "Squ"}};
            if (trines && std::fabs(sep - 120) <= 1) expected[day].push_back(std::string("run Tri ") + body);
            for (const auto& [angle, stem] : hard)
                if (!trines && std::fabs(sep - angle) <= 1)
                    expected[day].push_back(std::string("stop ") + stem + " " + body);
        }
    }
    static const std::regex pictures(
        "<img src=\"/site/rpics/(stop|run)\\.gif\"align= left><img src=\"/site/rpics/moo\\.gif\"align= left>"
        "<img src=\"/site/rpics/(\\w+)\\.gif\"align= left><img src=\"/site/rpics/(\\w+)\\.gif\"align= left><br><br>");
    for (const TDayCell& c : DayCells(Month(2026, 8))) {
        for (auto it = std::sregex_iterator(c.text.begin(), c.text.end(), pictures); it != std::sregex_iterator(); ++it)
            shown[c.day].push_back((*it)[1].str() + " " + (*it)[2].str() + " " + (*it)[3].str());
        const std::size_t rule = c.text.find("<font size= 1><hr noshade color= silver size=1>");
        EXPECT_EQ(rule != std::string::npos, shown.count(c.day) == 1) << c.text;
    }
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(expected.size(), 4u);  // 2, 16, 17 (stop) and 24 (run)
}

// A native the ephemeris does not reach: no aspect pictures, also not those
// of a grid left from an earlier calculation; the days are all there.
// A native the ephemeris cannot take: the library's message in place of the
// month, and no day rated or marked from the uncalculated chart.
TEST_F(WeddingTest, NativeOutsideTheEphemerisIsNamedInPlaceOfTheMonth) {
    charts[0].JD = JulDay(1, 1, 20000, 12);
    for (int i = 1; i <= 10; ++i) AspGrid[2].typ[i][2] = 0;
    const std::string month = Month(2026, 8);
    EXPECT_EQ(month.rfind("<b><CENTER><span style=\"background-color: #FFFF00\">", 0), 0u) << month;
    EXPECT_NE(month.find("CalcPlanet: "), std::string::npos);
    for (const char* absent : {"<table", "<td", ".gif", "August"})
        EXPECT_EQ(month.find(absent), std::string::npos) << absent;
}

// The month loop: the month of the residence's moment in the client's zone;
// no month for a count of 0; a residence zone beyond 14 hours ends the
// request.
TEST_F(WeddingTest, MonthsOfTheLoop) {
    std::string content = "old";
    // 31 August 22:00 UT is 1 September in zone +3.
    charts[1].JD = JulDayHMS(31, 8, 2026, 22, 0, 0);
    WeddingCalendarCGI(charts, 0, content);
    EXPECT_EQ(content, "");
    WeddingCalendarCGI(charts, 2, content);
    EXPECT_NE(content.find("1. Wedding day calendar. <b>Anna &lt;b&gt;, September 2026</b>"), std::string::npos);
    EXPECT_NE(content.find("2. Wedding day calendar. <b>Anna &lt;b&gt;, October 2026</b>"), std::string::npos);
    EXPECT_EQ(content.find("Click to correct"), std::string::npos) << "buttons only for a single month";
    EXPECT_NEAR(charts[1].JD, JulDay(1, 10, 2026, 12), 1e-9);

    for (const double zone : {14.5, -14.5, std::nan("")}) {
        SetZone(zone);
        EXPECT_THROW(WeddingCalendarCGI(charts, 1, content), ERefusedField) << zone;
    }
}

// Whole content of one request as the dispatcher makes it on 10 September
// 2026: the English page shows August, the Russian page September.
TEST_F(WeddingTest, GoldenMonthInBothLanguages) {
    for (Byte lang : {0, 1}) {
        Language = lang;
        charts[1].JD = CGIConfig.JDNowUT = JulDayHMS(10, 9, 2026, 12, 0, 0);
        if (lang == 0) charts[1].JD = ShiftJD(0, 0, -1, 0, charts[1].JD);
        std::string content;
        WeddingCalendarCGI(charts, 1, content);
        ExpectGolden(lang == 0 ? "wedc_en.html" : "wedc_ru.html", content);
    }
}

// Through the real entry: without residence cookies the wrong-place notice
// stands above a grid in zone 0; a residence zone beyond 14 hours is refused
// by the request's place check (status 400).
TEST(WeddingEntry, ResidenceCookies) {
    const std::string native =
        "NAT_NAME=Anna; NAT_DAY=14; NAT_MONTH=6; NAT_YEAR=1990; NAT_HOUR=10; NAT_MINUTE=30; NAT_TZ=3; NAT_DST=1; "
        "NAT_LAT=55.75; NAT_LON=37.62; NAT_PLACE=Moscow";
    const struct {
        const char* what;
        std::string cookies;
        const char* status;
    } cases[] = {
        {"no residence", native, "Status: 200 OK"},
        {"zone 14", native + "; RES_LAT=1.3; RES_LON=-157.4; RES_TZ=14; RES_PLACE=Kiritimati", "Status: 200 OK"},
        {"zone 15", native + "; RES_LAT=1.3; RES_LON=-157.4; RES_TZ=15", "Status: 400 Bad Request"},
        {"zone and saving beyond 14", native + "; RES_LAT=1.3; RES_LON=-157.4; RES_TZ=-14; RES_DST=-1",
         "Status: 400 Bad Request"},
    };
    for (const auto& c : cases) {
        const TDemoSite site("wedc_entry");
        const std::string answer =
            RunProgram(VIREON_EXE, site.Environment({"QUERY_STRING=rep=wedc", "HTTP_COOKIE=" + c.cookies}));
        EXPECT_EQ(StatusLine(answer), c.status) << c.what;
        if (std::string(c.status) != "Status: 200 OK") continue;
        const std::string body = Body(answer);
        EXPECT_EQ(body.find("Set a correct place of residence") != std::string::npos, c.cookies == native) << c.what;
        EXPECT_NE(body.find("<table class= Treb>"), std::string::npos) << c.what;
        const std::string zone = c.cookies == native ? " 00:00" : "+14:00";
        EXPECT_NE(body.find("TZ= <b><b>" + zone + "</b></b>"), std::string::npos) << c.what << body;
    }
}
