// The reports that read the request's charts, behind lighttpd, for a native
// the library cannot calculate: born in the year 9000, beyond every
// ephemeris, or born in 1985 with the planet file of that century cut to
// half its length. Each page names the library's message, highlighted and
// escaped, where its content would stand, and shows nothing derived from
// the chart: no picture, no sign of a zero position, none of the report's
// own tables or texts, no template marker left as text.
#include <initializer_list>
#include <set>

#include "tests/support/ephemeris.h"
#include "tests/support/real_entry.h"
#include "tests/support/text.h"

namespace {

std::string Cookies(const char* year) {
    return std::string("NAT_NAME=John Smith; NAT_PLACE=London; NAT_LAT=51.5; NAT_LON=-0.12; NAT_TZ=0; NAT_DST=0; "
                       "NAT_DAY=7; NAT_MONTH=2; NAT_HOUR=9; NAT_MINUTE=30; GENDER=1; RES_PLACE=London; "
                       "RES_LAT=51.5; RES_LON=-0.12; RES_TZ=0; RES_DST=0; NAT_YEAR=") +
           year;
}

// Each report and a piece of what it writes from a calculated chart.
const struct {
    const char* code;
    const char* derived;
} NatalReports[] = {
    {"NATR", "<br>W="},           {"CHLD", "<br>ch.wid="},       {"JCHT", "Natal Moon="},
    {"GEMW", " house"},           {"RELC", "Управитель"},        {"FCST", "Personal Daily Astrological Guide."},
    {"DHOR", "<table"},           {"DIET", "баланс стихий"},     {"FOOD", "Natal Chart"},
    {"FERT", "Natal Sun:"},       {"VFRT", "Your birth Moon"},   {"MHRT", "Ваша Луна рождения"},
    {"WEDC", "BGCOLOR= #"},
};

// The pages of the reports (none given: all of them) name the failure with
// every piece of the message.
void ExpectFailureNamed(const TServedSite& site, const std::string& cookies,
                        std::initializer_list<const char*> message, const std::set<std::string>& codes = {}) {
    for (const auto& r : NatalReports) {
        if (!codes.empty() && !codes.count(r.code)) continue;
        const std::string answer =
            site.FirstAnswer(std::string("/cgi-bin/vireon?rep=") + r.code + "&NoCGILog=1", cookies);
        EXPECT_EQ(StatusLine(answer), "HTTP/1.1 200 OK") << r.code;
        const std::string page = CodePageToUTF8(Body(answer));
        EXPECT_NE(page.find("<font color= black>&nbsp;CalcPlanet: "), std::string::npos) << r.code << "\n" << page;
        for (const char* piece : message) EXPECT_NE(page.find(piece), std::string::npos) << r.code << " " << piece;
        for (const char* absent : {r.derived, ".gif", "Aries"})
            EXPECT_EQ(page.find(absent), std::string::npos) << r.code << " " << absent << "\n" << page;
        EXPECT_EQ(Count(page, "<#"), Count(page, "<!--<#")) << r.code << "\n" << page;
        EXPECT_EQ(GeneratedPart(page).find(site.Root().string()), std::string::npos) << r.code;
    }
}

}  // namespace

TEST(NatalFailures, EveryNatalReportNamesTheLibrarysMessageAndShowsNothingOfTheChart) {
    const TServedSite site("natal_failures");
    ASSERT_TRUE(site.Started());
    // The message of the year 9000 holds an apostrophe, which the page
    // escapes, and keeps a separator before the moment.
    ExpectFailureNamed(site, Cookies("9000"), {"; 02-07-9000 09:30 : Sun", "&#39;"});

    // The site's planet file of 1800..2399 (a link to the installed one)
    // replaced by its first half: the native of 1985 and the present moment
    // both fail, here in the reports that showed such charts as calculated.
    HalvePlanetFile(site.Root() / "site" / "cgi-bin" / "eph");
    ExpectFailureNamed(site, Cookies("1985"), {"sepl_18.se1 is damaged"}, {"RELC", "GEMW", "WEDC", "DHOR", "FCST"});
}

// A year far beyond the calendar of any ephemeris, whose date the pages can
// still write: the library's message, as for the year 9000.
TEST(NatalFailures, BirthYearOfTenMillionIsNamedLikeAnyOther) {
    const TServedSite site("natal_failures_far");
    ASSERT_TRUE(site.Started());
    ExpectFailureNamed(site, Cookies("10000000"), {"02-07-10000000 09:30 : Sun"});
}
