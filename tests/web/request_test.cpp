/*
 * Tests how request fields are looked up and how a chart's birth data is read from the raw Cookie
 * header under a prefix such as NAT_ or RES_. It covers which source wins, the defaults, the
 * reduction of names, and the calendar, clock and globe checks. A refusal names the field and its
 * allowed values in two languages. ExpectRefused runs ReadChart and expects an ERefusedField that
 * carries both texts, so any value that is taken fails the test. The last test checks how
 * InitCharts resets an array of charts.
 */
#include <gtest/gtest.h>

#include "calc/calendar.h"
#include "calc/globals.h"
#include "platform/errors.h"
#include "web/request.h"

namespace {

// Sets only the raw Cookie header. ReadChart reads its keys from this string, not from
// CookieFields, which the GetField test fills instead.
TWebRequest WithCookie(const std::string& cookie) {
    TWebRequest r;
    r.Cookie = cookie;
    return r;
}

// The cookie is refused, naming the field and the values it takes.
void ExpectRefused(const char* cookie, const char* prefix, const TTwoLanguages& field, const TTwoLanguages& range) {
    // A fresh chart for each call, so no value from an earlier case is carried over.
    TAstroChart chart;
    try {
        ReadChart(WithCookie(cookie), chart, prefix);
        // Reached only when ReadChart returns normally. Only ERefusedField is caught, so any other
        // exception also fails the test.
        ADD_FAILURE() << cookie << " was taken";
    } catch (const ERefusedField& e) {
        EXPECT_EQ(e.field, field) << cookie;
        EXPECT_EQ(e.range, range) << cookie;
    }
}

}  // namespace

// The query beats the form, and the form beats the cookie. A query value of only blanks counts as
// missing, so "a" comes from the form, and every value is trimmed.
TEST(RequestFields, FirstNonBlankOfQueryContentCookieTrimmed) {
    TWebRequest r;
    r.QueryFields.Add("a", "  ");
    r.ContentFields.Add("a", " form ");
    r.CookieFields.Add("a", "cookie");
    r.QueryFields.Add("B", " query ");
    r.CookieFields.Add("b", "cookie");
    r.CookieFields.Add("c", "only cookie ");
    EXPECT_EQ(GetField(r, "a"), "form");
    EXPECT_EQ(GetField(r, "b"), "query");  // names without regard to case
    EXPECT_EQ(GetField(r, "c"), "only cookie");
    EXPECT_EQ(GetField(r, "missing"), "");
    // With the third argument true the trimmed value is upper-cased: " query " gives "QUERY".
    EXPECT_EQ(GetQueryField(r, "b", true), "QUERY");
    EXPECT_EQ(GetContentField(r, "a", false), "form");
    EXPECT_EQ(GetCookieField(r, "c"), "only cookie");
    // Coalesce returns its first argument untrimmed unless it is only whitespace, so " \t" falls
    // through to "y".
    EXPECT_EQ(Coalesce(" x ", "y"), " x ");
    EXPECT_EQ(Coalesce(" \t", "y"), "y");
}

// An empty header leaves what InitCharts set: an empty name, JD 0, width 800 and 24 entries in
// ason.
TEST(BirthCookies, NoCookieHeaderLeavesTheChartsAsInitialised) {
    ResetGlobals();
    TAstroChartA charts;
    InitCharts(charts, 2);
    TWebRequest r = WithCookie("");
    ReadChart(r, charts[0], "NAT_");
    EXPECT_EQ(charts[0].name, "");
    EXPECT_EQ(charts[0].JD, 0.0);
    EXPECT_EQ(charts[0].wid, 800);
    EXPECT_EQ(charts[0].ason.size(), 24u);
}

// Unlike an empty header, a cookie without this prefix's keys fills in the defaults. These are "No
// Name", "No Place", gender 2 and 12:00 in 1980, which gives JD 2444240.0.
TEST(BirthCookies, UnrelatedCookieGivesTheDefaults) {
    TAstroChart c;
    ReadChart(WithCookie("session=abc"), c, "NAT_");
    EXPECT_EQ(c.name, "No Name");
    EXPECT_EQ(c.place, "No Place");
    EXPECT_EQ(c.gen, 2);
    EXPECT_EQ(c.year, 1980);
    EXPECT_EQ(c.hour, 12);
    EXPECT_DOUBLE_EQ(c.JD, 2444240.0);
}

TEST(BirthCookies, ValuesZoneAndPlace) {
    TAstroChart c;
    // Keys match without regard to case (nat_day). RES_NAME is ignored under the NAT_ prefix, and
    // GENDER takes no prefix.
    ReadChart(WithCookie("NAT_NAME=Anna Ivanova; RES_NAME=x; nat_day=14; NAT_MONTH=7; NAT_YEAR=1985; NAT_HOUR=23; "
                         "NAT_MINUTE=30; NAT_TZ=-5; NAT_DST=1; NAT_LAT=40.5; NAT_LON=-73.25; "
                         "NAT_PLACE=New+York+City; GENDER=1"),
              c, "NAT_");
    EXPECT_EQ(c.name, "Anna Ivanova");
    EXPECT_EQ(c.place, "New York+City");  // only the first "+" becomes a blank
    EXPECT_EQ(c.gen, 1);
    EXPECT_DOUBLE_EQ(c.lat, 40.5);
    EXPECT_DOUBLE_EQ(c.lon, -73.25);
    // 23:30 local at -5 + 1 hours is 03:30 UT of the next day.
    EXPECT_NEAR(c.JD, 2446261.5 + 3.5 / 24, 1e-9);
    // The stored day stays the local 14, although JD falls on the next day in UT.
    EXPECT_EQ(c.day, 14);
    // A piece without "=" names no key: the later NAT_NAME=... is read.
    ReadChart(WithCookie("NAT_NAME; NAT_NAME=Bob"), c, "NAT_");
    EXPECT_EQ(c.name, "Bob");
}

TEST(BirthCookies, NamesInUTF8OrTheSiteCodePage) {
    TAstroChart c;
    ReadChart(WithCookie("NAT_NAME=\xD0\x90\xD0\xBD\xD0\xBD\xD0\xB0; NAT_PLACE=\xCC\xEE\xF1\xEA\xE2\xE0"), c, "NAT_");
    EXPECT_EQ(c.name, "Анна");
    EXPECT_EQ(c.place, "Москва");  // windows-1251 bytes
    // A 300-byte name is cut to 255 bytes.
    ReadChart(WithCookie("NAT_NAME=" + std::string(300, 'x')), c, "NAT_");
    EXPECT_EQ(c.name.size(), 255u);
}

// Dates that do not exist in the calendar they are read in (Julian before
// 15 October 1582), times beyond the clock and years beyond the chart's
// range are refused, naming the values the field takes.
TEST(BirthCookies, DatesThatDoNotExistAreRefusedByName) {
    // Field names add "(birth data)" under NAT_ and "(residence)" under RES_. The range texts come
    // from Between or name the two calendar stretches of October 1582.
    const TTwoLanguages day = {"day (birth data)", "день (данные рождения)"};
    const TTwoLanguages switchDays = {"from 1 to 4 or from 15 to 31", "от 1 до 4 или от 15 до 31"};
    const TTwoLanguages year = {"year (birth data)", "год (данные рождения)"};
    // Years are kept to ±100000000. 2147483647 at 23:00 with zone -12 is refused as a year and not
    // carried into the next one.
    const TTwoLanguages years = Between(-100000000, 100000000);
    const struct {
        const char* cookie;
        const char* prefix;
        TTwoLanguages field, range;
    } cases[] = {
        {"GENDER=300", "NAT_", {"gender", "пол"}, Between(0, 255)},
        {"GENDER=-1", "RES_", {"gender", "пол"}, Between(0, 255)},
        {"NAT_DAY=-1", "NAT_", day, Between(1, 31)},
        {"NAT_DAY=0; NAT_MONTH=3", "NAT_", day, Between(1, 31)},
        {"NAT_DAY=31; NAT_MONTH=2; NAT_YEAR=1984", "NAT_", day, Between(1, 29)},
        {"NAT_DAY=29; NAT_MONTH=2; NAT_YEAR=1985", "NAT_", day, Between(1, 28)},
        {"NAT_DAY=29; NAT_MONTH=2; NAT_YEAR=1700", "NAT_", day, Between(1, 28)},  // Gregorian
        {"NAT_DAY=30; NAT_MONTH=2; NAT_YEAR=1500", "NAT_", day, Between(1, 29)},  // Julian
        {"NAT_DAY=31; NAT_MONTH=4", "NAT_", day, Between(1, 30)},
        {"NAT_DAY=5; NAT_MONTH=10; NAT_YEAR=1582", "NAT_", day, switchDays},
        {"RES_DAY=14; RES_MONTH=10; RES_YEAR=1582", "RES_", {"day (residence)", "день (место жительства)"},
         switchDays},
        {"NAT_DAY=32; NAT_MONTH=10; NAT_YEAR=1582", "NAT_", day, switchDays},
        {"NAT_MONTH=13", "NAT_", {"month (birth data)", "месяц (данные рождения)"}, Between(1, 12)},
        {"NAT_MONTH=0; NAT_DAY=40", "NAT_", {"month (birth data)", "месяц (данные рождения)"}, Between(1, 12)},
        {"RES_HOUR=24", "RES_", {"hour (residence)", "час (место жительства)"}, Between(0, 23)},
        {"NAT_HOUR=-1", "NAT_", {"hour (birth data)", "час (данные рождения)"}, Between(0, 23)},
        {"NAT_MINUTE=60", "NAT_", {"minute (birth data)", "минута (данные рождения)"}, Between(0, 59)},
        {"NAT_MINUTE=-5", "NAT_", {"minute (birth data)", "минута (данные рождения)"}, Between(0, 59)},
        {"NAT_YEAR=2147483647; NAT_MONTH=12; NAT_DAY=31; NAT_HOUR=23; NAT_TZ=-12", "NAT_", year, years},
        {"NAT_YEAR=-2147483648", "NAT_", year, years},
        {"NAT_YEAR=100000001", "NAT_", year, years},
        {"RES_YEAR=-100000001", "RES_", {"year (residence)", "год (место жительства)"}, years},
    };
    // Each row is read on its own. "NAT_MONTH=0; NAT_DAY=40" names the month, so the month is
    // judged before a day that is also out of range. A day of 0 in March gets 1 to 31, the month's
    // own length.
    for (const auto& c : cases) ExpectRefused(c.cookie, c.prefix, c.field, c.range);
}

// The days that do exist, at the ends of their months and of the range.
TEST(BirthCookies, RealDatesAreTaken) {
    const struct {
        const char* cookie;
        double JD;
    } cases[] = {
        {"NAT_DAY=29; NAT_MONTH=2; NAT_YEAR=1984; NAT_HOUR=0", 2445759.5},
        {"NAT_DAY=29; NAT_MONTH=2; NAT_YEAR=1500; NAT_HOUR=0", 2268991.5},  // the day before 1 March
        {"NAT_DAY=4; NAT_MONTH=10; NAT_YEAR=1582; NAT_HOUR=0", 2299159.5},
        {"NAT_DAY=15; NAT_MONTH=10; NAT_YEAR=1582; NAT_HOUR=0", 2299160.5},
        {"NAT_DAY=31; NAT_MONTH=12; NAT_YEAR=1999; NAT_HOUR=23; NAT_MINUTE=59; NAT_TZ=", 2451543.5 + 1439 / 1440.0},
        {"NAT_DAY=1; NAT_MONTH=1; NAT_YEAR=100000000; NAT_HOUR=0", JulDay(1, 1, 100000000, 0)},
        {"NAT_DAY=1; NAT_MONTH=1; NAT_YEAR=-100000000; NAT_HOUR=0", JulDay(1, 1, -100000000, 0)},
    };
    // JD is compared within 1e-6 days, about 0.09 s. 29 February 1500 exists under the Julian
    // rule, and 4 and 15 October 1582 are consecutive days, 2299159.5 and 2299160.5. A blank
    // NAT_TZ reads as zone 0, so 23:59 local stays 23:59 UT.
    for (const auto& c : cases) {
        TAstroChart chart;
        ReadChart(WithCookie(c.cookie), chart, "NAT_");
        EXPECT_NEAR(chart.JD, c.JD, 1e-6) << c.cookie;
    }
}

// A gender the reports do not know is read as the default, female (2).
TEST(BirthCookies, GenderBeyondTwoReadsAsTheDefault) {
    // Values from 0 to 255 are read. Above 2 they become 2, and a non-number also gives 2. Values
    // outside 0 to 255 are refused, as the rows for 300 and -1 above show.
    for (const auto& [cookie, gender] : {std::pair{"GENDER=0", 0}, {"GENDER=1", 1}, {"GENDER=x", 2}, {"GENDER=3", 2},
                                         {"GENDER=255", 2}}) {
        TAstroChart c;
        ReadChart(WithCookie(cookie), c, "NAT_");
        EXPECT_EQ(c.gen, gender) << cookie;
    }
}

TEST(BirthCookies, PlacesBeyondTheGlobeOrTheClockOrNoNumberAreRefusedByName) {
    // Zone and daylight saving are checked as a sum. -12 + -3 = -15 and 13 + 1.5 = 14.5 are
    // refused, while 13 + 1 = 14 below is kept.
    const TTwoLanguages zone = {"from -14 to 14 hours, daylight saving included",
                                "от -14 до 14 часов вместе с летним временем"};
    const struct {
        const char* cookie;
        const char* prefix;
        TTwoLanguages field, range;
    } cases[] = {
        {"NAT_LAT=90.01", "NAT_", {"latitude (birth data)", "широта (данные рождения)"}, Between(-90, 90)},
        {"RES_LAT=-95", "RES_", {"latitude (residence)", "широта (место жительства)"}, Between(-90, 90)},
        {"NAT_LON=180.5", "NAT_", {"longitude (birth data)", "долгота (данные рождения)"}, Between(-180, 180)},
        {"RES_LON=-181", "RES_", {"longitude (residence)", "долгота (место жительства)"}, Between(-180, 180)},
        {"NAT_TZ=14.5", "NAT_", {"zone (birth data)", "часовой пояс (данные рождения)"}, zone},
        {"NAT_TZ=-12; NAT_DST=-3", "NAT_", {"zone (birth data)", "часовой пояс (данные рождения)"}, zone},
        {"RES_TZ=13; RES_DST=1.5", "RES_", {"zone (residence)", "часовой пояс (место жительства)"}, zone},
        {"NAT_TZ=100", "NAT_", {"zone (birth data)", "часовой пояс (данные рождения)"}, zone},
        // Given, but no number.
        {"NAT_LAT=abc", "NAT_", {"latitude (birth data)", "широта (данные рождения)"}, Between(-90, 90)},
        {"RES_LON=nan", "RES_", {"longitude (residence)", "долгота (место жительства)"}, Between(-180, 180)},
        {"NAT_TZ=inf", "NAT_", {"zone (birth data)", "часовой пояс (данные рождения)"}, zone},
        {"RES_DST=1,5", "RES_", {"daylight saving (residence)", "летнее время (место жительства)"},
         {"from -14 to 14 hours, zone included", "от -14 до 14 часов вместе с часовым поясом"}},
        {"NAT_LAT=1e999", "NAT_", {"latitude (birth data)", "широта (данные рождения)"}, Between(-90, 90)},
    };
    // Values that are no number ("abc", "nan", "inf", "1e999", and "1,5" with its comma) are
    // refused with the same range as values out of range.
    for (const auto& c : cases) ExpectRefused(c.cookie, c.prefix, c.field, c.range);
    TAstroChart c;
    ReadChart(WithCookie("NAT_LAT=-90; NAT_LON=180; NAT_TZ=13; NAT_DST=1"), c, "NAT_");  // the edges are kept
    EXPECT_EQ(c.lat, -90.0);
    EXPECT_EQ(c.lon, 180.0);
    ReadChart(WithCookie("RES_TZ=100"), c, "NAT_");  // another prefix's zone is not this chart's
    EXPECT_EQ(c.zon, 0.0);
    ReadChart(WithCookie("NAT_LAT=  ; NAT_LON=; NAT_TZ=2"), c, "NAT_");  // blank: the default
    EXPECT_EQ(c.lat, 0.0);
    EXPECT_EQ(c.lon, 0.0);
    // CheckPlace judges an already-filled chart, so a latitude set directly is refused too.
    c.lat = 91;
    EXPECT_THROW(CheckPlace(c), ERefusedField);  // a report's check of its residence
}

// Bytes below blank and 0x7F are dropped, but a tab is kept. The escape byte goes and leaves
// "[31m", and the NUL inside the latitude goes, so "5" and "2.5" read as 52.5.
TEST(BirthCookies, ControlCharactersAreDropped) {
    TAstroChart c;
    ReadChart(WithCookie(std::string("NAT_NAME=An\x01na\x7F; NAT_PLACE=Mos\x1B[31mcow\tX; NAT_LAT=5") + '\0' + "2.5"),
              c, "NAT_");
    EXPECT_EQ(c.name, "Anna");
    EXPECT_EQ(c.place, "Mos[31mcow\tX");
    EXPECT_EQ(c.lat, 52.5);
}

// On an array of three, InitCharts(charts, 2) keeps the size. It resets harm to 1 and hsys to
// DefaultHouseSystem in the third chart as well, leaves its name, and gives each chart pton
// storage of its own.
TEST(BirthCookies, InitChartsKeepsALongerArrayAndResetsEveryChart) {
    ResetGlobals();
    DefaultHouseSystem = 4;
    TAstroChartA charts(3);
    charts[2].harm = 9;
    charts[2].name = "kept";
    InitCharts(charts, 2);
    ASSERT_EQ(charts.size(), 3u);
    EXPECT_EQ(charts[2].harm, 1);
    EXPECT_EQ(charts[2].hsys, 4);
    EXPECT_EQ(charts[2].name, "kept");
    EXPECT_FALSE(charts[0].pton.SharesWith(charts[1].pton));
    // Undoes DefaultHouseSystem = 4 so later tests start from the defaults.
    ResetGlobals();
}
