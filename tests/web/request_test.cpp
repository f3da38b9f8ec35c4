#include <gtest/gtest.h>

#include "calc/globals.h"
#include "platform/errors.h"
#include "web/request.h"

namespace {

TWebRequest WithCookie(const std::string& cookie) {
    TWebRequest r;
    r.Cookie = cookie;
    return r;
}

// The cookie is refused, naming the field and the values it takes.
void ExpectRefused(const char* cookie, const char* prefix, const TTwoLanguages& field, const TTwoLanguages& range) {
    TAstroChart chart;
    try {
        ReadChart(WithCookie(cookie), chart, prefix);
        ADD_FAILURE() << cookie << " was taken";
    } catch (const ERefusedField& e) {
        EXPECT_EQ(e.field, field) << cookie;
        EXPECT_EQ(e.range, range) << cookie;
    }
}

}  // namespace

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
    EXPECT_EQ(GetQueryField(r, "b", true), "QUERY");
    EXPECT_EQ(GetContentField(r, "a", false), "form");
    EXPECT_EQ(GetCookieField(r, "c"), "only cookie");
    EXPECT_EQ(Coalesce(" x ", "y"), " x ");
    EXPECT_EQ(Coalesce(" \t", "y"), "y");
}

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
    ReadChart(WithCookie("NAT_NAME=" + std::string(300, 'x')), c, "NAT_");
    EXPECT_EQ(c.name.size(), 255u);
}

TEST(BirthCookies, ByteFieldsOutOfRangeAreRefusedByName) {
    const struct {
        const char* cookie;
        const char* prefix;
        TTwoLanguages field;
    } cases[] = {
        {"GENDER=300", "NAT_", {"gender", "пол"}},
        {"GENDER=-1", "RES_", {"gender", "пол"}},
        {"NAT_DAY=-1", "NAT_", {"day (birth data)", "день (данные рождения)"}},
        {"NAT_MONTH=256", "NAT_", {"month (birth data)", "месяц (данные рождения)"}},
        {"RES_HOUR=999", "RES_", {"hour (residence)", "час (место жительства)"}},
        {"NAT_MINUTE=-5", "NAT_", {"minute (birth data)", "минута (данные рождения)"}},
    };
    for (const auto& c : cases) ExpectRefused(c.cookie, c.prefix, c.field, Between(0, 255));
    TAstroChart c;
    ReadChart(WithCookie("NAT_DAY=40; NAT_MONTH=13; NAT_LAT=abc"), c, "NAT_");  // kept, not refused
    EXPECT_EQ(c.day, 40);
    EXPECT_EQ(c.month, 13);
    EXPECT_EQ(c.lat, 0.0);
}

// A gender the reports do not know is read as the default, female (2).
TEST(BirthCookies, GenderBeyondTwoReadsAsTheDefault) {
    for (const auto& [cookie, gender] : {std::pair{"GENDER=0", 0}, {"GENDER=1", 1}, {"GENDER=x", 2}, {"GENDER=3", 2},
                                         {"GENDER=255", 2}}) {
        TAstroChart c;
        ReadChart(WithCookie(cookie), c, "NAT_");
        EXPECT_EQ(c.gen, gender) << cookie;
    }
}

TEST(BirthCookies, PlacesBeyondTheGlobeOrTheClockAreRefusedByName) {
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
    };
    for (const auto& c : cases) ExpectRefused(c.cookie, c.prefix, c.field, c.range);
    TAstroChart c;
    ReadChart(WithCookie("NAT_LAT=-90; NAT_LON=180; NAT_TZ=13; NAT_DST=1"), c, "NAT_");  // the edges are kept
    EXPECT_EQ(c.lat, -90.0);
    EXPECT_EQ(c.lon, 180.0);
    ReadChart(WithCookie("RES_TZ=100"), c, "NAT_");  // another prefix's zone is not this chart's
    EXPECT_EQ(c.zon, 0.0);
    c.lat = 91;
    EXPECT_THROW(CheckPlace(c), ERefusedField);  // a report's check of its residence
}

TEST(BirthCookies, ControlCharactersAreDropped) {
    TAstroChart c;
    ReadChart(WithCookie(std::string("NAT_NAME=An\x01na\x7F; NAT_PLACE=Mos\x1B[31mcow\tX; NAT_LAT=5") + '\0' + "2.5"),
              c, "NAT_");
    EXPECT_EQ(c.name, "Anna");
    EXPECT_EQ(c.place, "Mos[31mcow\tX");
    EXPECT_EQ(c.lat, 52.5);
}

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
    ResetGlobals();
}
