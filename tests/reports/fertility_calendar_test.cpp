// The Moon Cycles Fertility Calendar: its periods, the day cells against
// swetest, the natal phase returns, the daylight guess, the pages of one
// fixed request.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>

#include "calc/angles.h"
#include "calc/calendar.h"
#include "calc/swelib.h"
#include "calc/zodiac.h"
#include "reports/fertility_calendar.h"
#include "tests/reports/fertility_fixture.h"
#include "tests/support/golden.h"
#include "tests/support/text.h"
#include "web/charts.h"
#include "web/template.h"

namespace {

// The native: swetest -b15.6.1990 -ut12:00 -p01 -fPl -head -edir/usr/share/libswe/ephe
constexpr double NatalSun = 84.1295554, NatalMoon = 345.3580401;
// The mirror point: the Moon 98.77 degrees behind the Sun, mirrored ahead of it.
constexpr double NatalMirror = NatalSun + (NatalSun + 360 - NatalMoon);

// The Moon at local noon in Moscow (09:00 UT) on the days of both periods:
// swetest -b20.2.2026 -ut9:00 -p1 -fTPlsd -n28 -s1 -head -edir/usr/share/libswe/ephe
// (longitude, daily motion, declination).
struct TNoonMoon {
    int day, month;
    double lon, speed, decl;
};
const TNoonMoon NoonMoons[] = {
    {20, 2, 7.6495985, 13.8036263, 5.3685973},      {21, 2, 21.5339225, 13.9587899, 11.7106521},
    {22, 2, 35.5545654, 14.0762691, 17.5287943},    {23, 2, 49.6740610, 14.1565963, 22.4478055},
    {24, 2, 63.8554834, 14.2000735, 26.0837454},    {25, 2, 78.0615833, 14.2056255, 28.0963585},
    {26, 2, 92.2532002, 14.1705526, 28.2725785},    {27, 2, 106.3879425, 14.0912994, 26.6007364},
    {28, 2, 120.4200653, 13.9650173, 23.2796244},   {1, 3, 134.3021073, 13.7914195, 18.6532647},
    {2, 3, 147.9882671, 13.5743058, 13.1199422},    {3, 3, 161.4389259, 13.3222689, 7.0642440},
    {4, 3, 174.6253643, 13.0483747, 0.8249366},     {5, 3, 187.5336915, 12.7689530, -5.3113714},
    {6, 3, 200.1672744, 12.5018872, -11.1033004},   {7, 3, 212.5473981, 12.2648572, -16.3427051},
    {8, 3, 224.7122989, 12.0738847, -20.8426912},   {9, 3, 236.7149674, 11.9423354, -24.4297607},
    {10, 3, 248.6201738, 11.8803387, -26.9438935},  {11, 3, 260.5010556, 11.8944601, -28.2487607},
    {12, 3, 272.4354201, 11.9874253, -28.2499414},  {13, 3, 284.5017256, 12.1577292, -26.9134163},
    {14, 3, 296.7745788, 12.3990599, -24.2748973},  {15, 3, 309.3195859, 12.6996090, -20.4363606},
    {16, 3, 322.1875573, 13.0415282, -15.5550060},  {17, 3, 335.4084244, 13.4009911, -9.8334392},
    {18, 3, 348.9857631, 13.7494471, -3.5162664},   {19, 3, 2.8933766, 14.0565321, 3.1075187},
};

// The natal phase return of March: at 10 March 2026 14:17:55 UT
//   swetest -bj2461110.0957755 -ut -p01 -fPl -head -edir/usr/share/libswe/ephe
// gives Sun 350.0141433, Moon 251.2425965: Moon - Sun = 261.2285, the
// natal 345.3580401 - 84.1295554 = 261.2285, the Moon behind the Sun in both.
constexpr double ReturnJD = 2461110.0957755;
constexpr double ReturnSun = 350.0141433, ReturnMoon = 251.2425965;

const char* const Signs[13] = {"", "Aries", "Taurus", "Gemini", "Cancer", "Leo", "Virgo",
                               "Libra", "Scorpio", "Sagittarius", "Capricorn", "Aquarius", "Pisces"};

struct TDayCell {
    std::string attrs, text;
    int day = 0;
};
// The day cells of a page: the cells that carry a day heading.
std::vector<TDayCell> DayCells(const std::string& html) {
    std::vector<TDayCell> cells;
    static const std::regex td("<td ([^>]*)>([\\s\\S]*?)</td>");
    static const std::regex head("margin-bottom: 0px\">(\\d+)</h2>");
    for (auto it = std::sregex_iterator(html.begin(), html.end(), td); it != std::sregex_iterator(); ++it) {
        std::smatch m;
        const std::string text = (*it)[2].str();
        if (std::regex_search(text, m, head)) cells.push_back({(*it)[1].str(), text, std::stoi(m[1])});
    }
    return cells;
}

std::string Digits(TDateTime dt) { return FormatDateTimeParts("%.4d%.2d%.2d%.2d%.2d%.2d", dt); }

std::string Template() {
    std::string page;
    LoadTextFile(std::string(VIREON_SOURCE_DIR) + "/site/root/templ/FERT12mon.htm", page);
    return page;
}

}  // namespace

TEST(FertilityPeriods, FromTheSameDayOfThePreviousMonthToYesterday) {
    struct Case {
        int y, m, d;  // the request's local date (12:34)
        const char *start1, *end1, *start2, *end2;
    } cases[] = {
        // Each period ends at the midnight after its last day.
        {2026, 3, 20, "20260220000000", "20260301000000", "20260301000000", "20260320000000"},
        // On the 1st: the whole previous month; period 2 ends where it starts.
        {2026, 4, 1, "20260301000000", "20260401000000", "20260401000000", "20260401000000"},
        // On the 31st after a 30-day month: D is the 30th, period 2 ends on the 29th.
        {2026, 5, 31, "20260430000000", "20260501000000", "20260501000000", "20260530000000"},
        {2026, 3, 31, "20260228000000", "20260301000000", "20260301000000", "20260328000000"},
        {2026, 1, 15, "20251215000000", "20260101000000", "20260101000000", "20260115000000"},
    };
    for (const Case& c : cases) {
        TDateTime s1, e1, s2, e2;
        FertilityPeriods(JDToDateTime(JulDayHMS(c.d, c.m, c.y, 12, 34, 0)), s1, e1, s2, e2);
        EXPECT_EQ(Digits(s1), c.start1) << c.d << "." << c.m;
        EXPECT_EQ(Digits(e1), c.end1) << c.d << "." << c.m;
        EXPECT_EQ(Digits(s2), c.start2) << c.d << "." << c.m;
        EXPECT_EQ(Digits(e2), c.end2) << c.d << "." << c.m;
    }
}

TEST_F(FertilityTest, DayMoonAgreesWithSwetest) {
    for (const TNoonMoon& r : NoonMoons) {
        const double JD = JulDay(r.day, r.month, 2026, 9);
        std::string err;
        const TDayMoon moon = DayMoon(charts[1], JD, SweEpsiln(JD) * 57.29577951308232, err);
        EXPECT_EQ(err, "");
        EXPECT_EQ(charts[1].JD, JD);
        EXPECT_NEAR(moon.lon, r.lon, 0.001) << r.day << "." << r.month;
        EXPECT_NEAR(moon.speed, r.speed, 0.001) << r.day << "." << r.month;
        // Mean obliquity and the ecliptic of date: within 0.01 degree of
        // swetest's true equator of date.
        EXPECT_NEAR(moon.decl, r.decl, 0.01) << r.day << "." << r.month;
    }
}

TEST_F(FertilityTest, DayCellsAgreeWithSwetest) {
    std::string page = Template(), copy;
    FertilityCalendarCGI(page, charts, 0, copy, 0);
    EXPECT_EQ(copy, page);
    const std::vector<TDayCell> cells = DayCells(page);
    ASSERT_EQ(cells.size(), std::size(NoonMoons));
    static const std::regex body("</h2> <b><FONT COLOR= \"#[0-9A-F]{6}\">(\\w+)</FONT></b> (\\d\\d)° ");
    static const std::regex note("<font color= \"(\\w+)\"><br>(-?)(\\d\\d)°(\\d\\d)' - (Boy|Girl)</font>");
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const TNoonMoon& r = NoonMoons[i];
        const TDayCell& c = cells[i];
        SCOPED_TRACE(std::to_string(r.day) + "." + std::to_string(r.month));
        EXPECT_EQ(c.day, r.day);
        std::smatch m;
        ASSERT_TRUE(std::regex_search(c.text, m, body)) << c.text;
        const int sign = SignOf(r.lon);
        EXPECT_EQ(m[1].str(), Signs[sign]);
        EXPECT_NEAR(std::stoi(m[2]), DegInSign(r.lon), 0.5 + 0.01);
        // The sex note: a boy for a northern Moon in an odd sign, a girl for
        // a southern one in an even sign, the declination to the minute.
        const int kind = r.decl > 0 && sign % 2 == 1 ? 1 : r.decl < 0 && sign % 2 == 0 ? 2 : 0;
        if (kind == 0) {
            EXPECT_FALSE(std::regex_search(c.text, m, note)) << c.text;
        } else {
            ASSERT_TRUE(std::regex_search(c.text, m, note)) << c.text;
            EXPECT_EQ(m[1].str(), kind == 1 ? "blue" : "maroon");
            EXPECT_EQ(m[5].str(), kind == 1 ? "Boy" : "Girl");
            const double shown = (m[2] == "-" ? -1 : 1) * (std::stoi(m[3]) + std::stoi(m[4]) / 60.0);
            EXPECT_NEAR(shown, r.decl, 0.5 / 60 + 0.01);
        }
        // Lunar and Mirror Lunar: the Moon within half its daily motion of
        // the natal Moon, or of its mirror point.
        const bool lunar = AngularDistance(NatalMoon, r.lon) < r.speed / 2;
        const bool mirror = !lunar && AngularDistance(Norm360(NatalMirror), r.lon) < r.speed / 2;
        EXPECT_EQ(c.text.find("<br>Lunar - High fertility") != std::string::npos, lunar);
        EXPECT_EQ(c.text.find("<br>Mirror Lunar - High fertility") != std::string::npos, mirror);
        // The return day and the two days before it carry the coitus picture.
        const bool returnDay = r.day == 10 && r.month == 3;
        const bool coitus = lunar || mirror || (r.month == 3 && r.day >= 8 && r.day <= 10);
        EXPECT_EQ(c.text.starts_with("<img src= \"/rpics/coitus.gif\" align= right><h2"), coitus) << c.text;
        EXPECT_EQ(c.text.starts_with("<!--P--><h2"), !coitus);
        const std::string attrs = returnDay ? " bgcolor= #D0FFD0 style= \"border-width:3px\""
                                  : lunar   ? " bgcolor= #FFFFFF style= \"border-width:2px\""
                                  : mirror  ? " bgcolor= #FFFFD0 style= \"border-width:2px\""
                                            : "";
        EXPECT_EQ(c.attrs, attrs);
    }
    // Exactly the days of the table: both periods' weeks, nothing of the
    // days before 20 February or after 19 March.
    EXPECT_EQ(cells.front().day, 20);
    EXPECT_EQ(cells.back().day, 19);

    // The return: local time (+3) of the moment at which swetest puts the
    // Moon at the natal angle from the Sun.
    ASSERT_NEAR(Norm360(ReturnMoon - ReturnSun), Norm360(NatalMoon - NatalSun), 0.01);
    static const std::regex jonas("<br>Jonas method - High fertility, (\\d\\d):(\\d\\d):(\\d\\d)<br>");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(cells[18].text, m, jonas)) << cells[18].text;
    const double shown = JulDay(10, 3, 2026, std::stoi(m[1]) + std::stoi(m[2]) / 60.0 + std::stoi(m[3]) / 3600.0) - 3 / 24.0;
    EXPECT_NEAR(shown, ReturnJD, 60 / 86400.0);
    EXPECT_EQ(Count(page, "Jonas method"), 1);
    EXPECT_EQ(page.find("*No Moon natal phase return found"), std::string::npos);
}

TEST_F(FertilityTest, GoldenPagesInBothLanguages) {
    for (Byte lang : {0, 1}) {
        Language = lang;
        TAstroChartA request = charts;
        std::string page = Template(), copy;
        FertilityCalendarCGI(page, request, 0, copy, 0);
        ExpectGolden(lang == 0 ? "fertility_calendar_en.htm" : "fertility_calendar_ru.htm", page);
    }
}

TEST_F(FertilityTest, RequestOnTheFirstGivesASecondPeriodWithoutDays) {
    clock.Move(UnixUT(2026, 4, 1, 8, 0));
    std::string page = Template(), copy;
    FertilityCalendarCGI(page, charts, 0, copy, 0);
    const std::size_t second = page.find("2. Moon Cycles Fertility Calendar");
    ASSERT_NE(second, std::string::npos);
    const std::string grid2 = page.substr(second);
    // The whole of March in the first grid; the second has its header, the
    // weekday row and no week, and no information line.
    EXPECT_EQ(DayCells(page.substr(0, second)).size(), 31u);
    EXPECT_TRUE(DayCells(grid2).empty());
    EXPECT_NE(grid2.find("<b>Sunday</b></FONT></td>\r\n</tr>\r\n</table>\r\n\r\n<br><br></div>"), std::string::npos)
        << grid2;
    EXPECT_EQ(grid2.find("Natal Sun"), std::string::npos);
    EXPECT_EQ(Count(page, "Natal Sun: <b>24°08'  Gemini</b>, Natal Moon: <b>15°21'  Pisces</b>"), 1);
}

TEST_F(FertilityTest, DaylightGuessByHemisphereAndMonth) {
    std::string err;
    CalcCharts(charts, AspGrid, 0, 0, err);
    const struct {
        double lat;
        int month;
        const char* dst;
    } cases[] = {
        {55.75, 7, "+01:00"}, {55.75, 1, " 00:00"},  {0, 7, " 00:00"},
        {0, 1, " 00:00"},     {-33.9, 1, "+01:00"}, {-33.9, 7, " 00:00"},
    };
    for (const auto& c : cases) {
        charts[1].lat = c.lat;
        const TDateTime start = JDToDateTime(JulDay(1, c.month, 2026, 0));
        std::string res;
        CalcMoonFertilityCalendar(charts, 1, false, start, start + 0.5, res);
        EXPECT_NE(res.find(std::string("DST= <b><b>") + c.dst + "</b></b><br><br></div>"), std::string::npos)
            << c.lat << " " << c.month;
        EXPECT_EQ(charts[1].JD, DateTimeToJD(start));
    }
}

TEST_F(FertilityTest, AReturnOfTheNextMonthMarksNoDayOfThisMonth) {
    // Auckland in February: zone +12 with the guessed hour of saving. A
    // natal pair whose return falls on 9 March 2026 11:30 UT, which is
    // 10 March 00:30 there:
    //   swetest -bj2461108.9791667 -ut -p01 -fPl -head -edir/usr/share/libswe/ephe
    // The scan of the grid from 10 February reaches 9 March 12:00 UT and
    // finds this return only (the one before it lies before the scan). Its
    // day of the month is the 10th, but 10 February is no return day.
    std::string err;
    CalcCharts(charts, AspGrid, 0, 0, err);
    charts[0].plon[1] = 348.8982888;
    charts[0].plon[2] = 237.9584408;
    charts[1].lat = -36.85;
    charts[1].lon = 174.76;
    charts[1].zon = 12;
    const TDateTime start = JDToDateTime(JulDay(10, 2, 2026, 0));
    std::string res;
    CalcMoonFertilityCalendar(charts, 1, false, start, JDToDateTime(JulDay(28, 2, 2026, 24)) - 1 / 86400.0, res);
    EXPECT_EQ(res.find("#D0FFD0"), std::string::npos) << res;
    EXPECT_EQ(res.find("Jonas"), std::string::npos);
    EXPECT_EQ(DayCells(res).size(), 19u);
    EXPECT_EQ(res.find("*No Moon natal phase return found"), std::string::npos);
}

TEST_F(FertilityTest, ACalculationErrorIsTheContent) {
    charts[0].JD = JulDay(1, 1, 99999, 0);
    std::string page = Template(), copy;
    FertilityCalendarCGI(page, charts, 0, copy, 0);
    EXPECT_NE(page.find("outside Moshier planet range"), std::string::npos) << page;
    EXPECT_NE(copy.find("outside Moshier planet range"), std::string::npos);
    EXPECT_NE(page.find(copy), std::string::npos);
    EXPECT_EQ(page.find("<!--#CONTENT-->"), std::string::npos);
    EXPECT_NE(page.find("<!--#PART2_TEXT-->"), std::string::npos);
}
